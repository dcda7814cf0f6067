// The program's only top-level window: the notebook with the four calculation
// pages, the map buttons, Re-Calculate and Exit, the flat map, and the state
// that the calculation cycle, the map commands and the reports share (the two
// points and their names, the current results and the option flags).
//
// Handlers are split by job: MainFrame.cpp (construction and the window's
// life), MainFrameMenus.cpp (ids, menus, event table), MainFrameCalc.cpp
// (calculation cycle and page synchronisation), MainFrameMap.cpp (map modes,
// zoom, pan and clicks), MainFramePointCommands.cpp (cities, sites, grid
// entry, magnetic azimuths), MainFrameExport.cpp (image and path),
// MainFrameReports.cpp (calculation reports), MainFrameBatch.cpp (batch
// reports), MainFrameHelp.cpp, MainFramePreferences.cpp and
// MainFrameCheckUpdate.cpp.
#pragma once

#include "reports/CalculationValues.h"

#include <wx/frame.h>
#include <wx/image.h>

class wxBookCtrlEvent;
class wxButton;
class wxNotebook;
class wxNotificationMessage;
class wxPanel;
class wxStdDialogButtonSizer;
class InversePanel;
class DirectPanel;
class RhumbPanel;
class CoveragePanel;
class FlatMap;
class DxMaps;
class CitySelectDlg;
class MapList;

// Notebook order of the calculation pages.
enum PageIndex { PageInverse = 0, PageDirect = 1, PageRhumb = 2, PageCoverage = 3 };

// The map shown: the flat map, or the OpenGL view as a Mercator map or a globe.
enum MapMode { MapRectangular = 0, MapMercator = 1, MapGlobe = 2 };

class MainFrame : public wxFrame
{
public:
    // Window and command ids, consecutive in this order: one event-table row
    // covers the four page ids, one the menu ids from ID_SAVE_IMAGE to ID_CHECK_UPDATES.
    enum
    {
        ID_SAVE_IMAGE = wxID_HIGHEST + 1,
        ID_SAVE_PATH,
        ID_SAVE_REPORT,
        ID_BATCH_REPORT,
        ID_MAGNETIC_AZIMUTH,
        ID_MAJOR_CITY,
        ID_USER_SITE,
        ID_AMG_ENTRY,
        ID_SPHERICAL,
        ID_WGS84,
        ID_LINED_COVERAGE,
        ID_SHADED_COVERAGE,
        ID_RECTANGULAR_MAP,
        ID_MERCATOR,
        ID_GLOBE_VIEW,
        ID_LATLONG_GRID,
        ID_LICENCE,
        ID_CHECK_UPDATES,
        ID_NOTEBOOK,
        ID_ZOOM_IN,
        ID_ZOOM_OUT,
        ID_PAN_LEFT,
        ID_PAN_UP,
        ID_PAN_DOWN,
        ID_PAN_RIGHT,
        ID_INVERSE_PANEL,
        ID_DIRECT_PANEL,
        ID_RHUMB_PANEL,
        ID_COVERAGE_PANEL,
        ID_LAST
    };

    static const wxString HiresMapFile;      // "map2048.jpg", in the data folder
    static const wxString MajorCitiesFile;   // "majorcities.txt", in the data folder
    static const wxString ReportFileFilter;  // report and batch save dialogs
    static const wxString PageDescription[4]; // by PageIndex, under report headings

    MainFrame();
    ~MainFrame() override;

    bool Create();
    void CreateControls();

    wxMenuBar* CreateMenuBar();
    wxMenu* CreateFileMenu();
    wxMenu* CreateToolsMenu();
    wxMenu* CreateOptionsMenu();
    wxMenu* CreateHelpMenu();

    // The calculation cycle.
    void CalculatePage(int page);
    void CopyPageResults();
    void SyncPages(bool skipCurrent);
    void UpdateMaps();
    // Transfer the controls, take the notebook's page, calculate it and copy its results.
    void Recalculate();
    // The same for the given page, which GTK may have left already.
    void Recalculate(int page);
    void CopyPageResults(int page);
    void SyncPages(int page, bool skipCurrent);
    // What was typed on the page and not yet entered is taken as Enter takes it.
    void TakeTypedInput(int page);
    // The earth model of the frame and every page: the WGS84 ellipsoid, or the sphere.
    void SetWGS84(bool on);

    void LoadHiresMap();
    void SetPageHelpTopic();
    // The help book at a topic: 0 its contents, 1-12 a context section. While
    // a modal dialog runs, the page opens in a modal window over it.
    void ShowHelpTopic(int topic);

    // The folders of the file dialogs, from the preferences file and back.
    void LoadPreferences();
    // False, after saying so, when the file was not written.
    bool SavePreferences();
    // "INIT/MAX": the window opens maximised.
    bool MaximisePreference();

    // The location chooser on a map data file; its choice becomes the points.
    void ChooseLocation(const wxString& path, bool cityMode);
    // Takes the chosen points, their names swapped out of the dialog.
    void TakeLocationChoice(CitySelectDlg& dialog);
    // A short warning as a desktop notification, or in the log when none can be shown.
    void DoNotify(const wxString& message);

    // Three-decimal rounding, halves up: what the main window hands to other pages.
    static double RoundThousandths(double value);

    // The descriptive name the image, path and report save dialogs propose,
    // without prefix or extension, e.g. "GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W)".
    wxString MakeDefaultFileName();
    // The current calculation as the reports and the path export print it.
    CalculationValues ReportValues();

    // The calculation reports of the current page; false, after their own
    // message, when the file was not written whole.
    bool OutCSVFile(const wxString& path);
    bool OutHTMLFile(const wxString& path);
    bool OutPDFFile(const wxString& path);
    // The batch reports of a site list; false, after their own message, when
    // the file was not written whole. A list without pairs gives a whole report.
    bool BatchOutCSVFile(const wxString& path, MapList& sites);
    bool BatchOutHTMLFile(const wxString& path, MapList& sites);
    bool BatchOutPDFFile(const wxString& path, MapList& sites);

    // Command and window handlers.
    void OnSaveImage(wxCommandEvent& event);
    void OnSavePath(wxCommandEvent& event);
    void OnSaveReport(wxCommandEvent& event);
    void OnBatch(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnCalc(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnShow(wxShowEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnWGS84(wxCommandEvent& event);
    void OnSpherical(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnRectangularMap(wxCommandEvent& event);
    void OnMercator(wxCommandEvent& event);
    void OnGlobeView(wxCommandEvent& event);
    void OnLinedCoverage(wxCommandEvent& event);
    void OnShadedCoverage(wxCommandEvent& event);
    // Lined or shaded coverage, taken only while the Coverage Area page is shown.
    void SetCoverageStyle(bool shaded);
    void OnGrid(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnPanUp(wxCommandEvent& event);
    void OnPanDown(wxCommandEvent& event);
    void OnPanLeft(wxCommandEvent& event);
    void OnPanRight(wxCommandEvent& event);
    void OnMapClick(wxMouseEvent& event);
    void OnCity(wxCommandEvent& event);
    void OnUserCity(wxCommandEvent& event);
    void OnAMGEntry(wxCommandEvent& event);
    void OnMagneticAzimuth(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnLicence(wxCommandEvent& event);
    void OnHelpContext(wxCommandEvent& event);
    void OnCheckUpdate(wxCommandEvent& event);

    wxString lastPath;  // save dialogs start here
    wxString inputPath; // open dialogs start here
    wxPanel* panel = nullptr;
    wxNotebook* notebook = nullptr;
    wxButton* zoomInButton = nullptr;
    wxButton* zoomOutButton = nullptr;
    wxButton* panLeftButton = nullptr;
    wxButton* panUpButton = nullptr;
    wxButton* panDownButton = nullptr;
    wxButton* panRightButton = nullptr;
    wxStdDialogButtonSizer* buttonSizer = nullptr;
    wxButton* recalcButton = nullptr;
    wxButton* exitButton = nullptr;
    InversePanel* inversePanel = nullptr;
    DirectPanel* directPanel = nullptr;
    RhumbPanel* rhumbPanel = nullptr;
    CoveragePanel* coveragePanel = nullptr;
    wxMenu* fileMenu = nullptr;
    wxMenu* toolsMenu = nullptr;
    wxMenu* optionsMenu = nullptr;
    int helpTopic = 0;
    wxNotificationMessage* notification = nullptr; // owned
    FlatMap* flatMap = nullptr;
    DxMaps* dxMaps = nullptr;
    wxBitmap* hiresBitmap = nullptr; // owned; the zoomed flat map's picture
    int currentPage = PageInverse;   // the page whose results the members hold
    bool shown = false;              // the first show event has come
    bool zoomed = false;
    bool directXAvailable = false;   // the OpenGL view was set up
    bool dxViewActive = false;       // the OpenGL view, not the flat map, is shown
    int mapMode = MapRectangular;
    bool coverageMode = false;       // the current page is Coverage Area
    bool rhumbMode = false;          // the current page is Rhumb Line
    bool shadedCoverage = true;
    bool showGrid = false;
    double lat1 = -33.73; // point 1, decimal degrees, north and east positive
    double lon1 = 151.25;
    double lat2 = 51.5;   // point 2
    double lon2 = -0.45;
    // Empty: unnamed. Whole here, for files and reports; the pages, dialogs
    // and views, which only show a name, are given it as shown (ShownName).
    wxString name1;
    wxString name2;
    double viewCentreLat = 0; // map view centre, degrees
    double viewCentreLon = 0;
    double distance = 0;      // km; on End Point the given distance, on Coverage the radius
    double rhumbDistance = 0; // km
    bool ellipsoid = true;    // WGS84 ellipsoid, else the sphere
    wxString forwardMagneticText;
    wxString reverseMagneticText;
    double forwardAzimuth = 0; // degrees
    double rhumbBearing = 0;
    double reverseAzimuth = 0;
    bool syncSuppressed = true; // copying results does not push points to the other pages

protected:
    bool TryBefore(wxEvent& event) override;

private:
    bool notificationShown = false; // the desktop has shown the notification
    // The notebook shows a page whose change has not been reported yet.
    bool PageChangePending() const;
    // Lays the window out again once GTK has measured the pages, with the
    // largest map that the width of the pages and the screen's height allow.
    void FitToRealizedPages();
    // Fits again once the window manager has said how high the title bar is.
    void OnFrameSize(wxSizeEvent& event);
    int fittedFrameHeight = -1; // title bar, frame and menu bar at the last fit, pixels
    // Maximised, the map takes the room the pages and buttons leave in the window.
    void FillMaximisedWindow(const wxSize& smallest, const wxSize& border);
    bool mapFillsWindow = false; // laid out for the maximised window
    wxSize fittedClientSize;     // the maximised window's client area at that layout
    // The flat map's and the OpenGL view's size in the layout (both the same).
    void SetMapSize(const wxSize& size);
    void OnFirstIdle(wxIdleEvent& event);
    // The four arrow buttons, shown or hidden, with the button row laid out again.
    void ShowPanButtons(bool show);
    // The OpenGL view's points, names, distance, path kind and earth model from the window's.
    void SyncView();
    // Hides the flat map and puts the OpenGL view in its place (not yet shown).
    void PlaceViewOverFlatMap();
    // Moves the view centre by a step in degrees and redraws.
    void Pan(double dLat, double dLon);
    // Before a report: the current page, and on the rhumb-line page the great
    // circle between the shared points recalculated beside it.
    void PrepareReport();
    // The map as shown, for the PDF report; not ok when there is none.
    wxImage MapPicture();
    // The batch command once the input file is chosen: load, ask for the
    // report file, write it and open it.
    void RunBatch(const wxString& input, MapList& sites);

    wxDECLARE_EVENT_TABLE();
};
