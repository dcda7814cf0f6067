// The main window's command vocabulary: its file-name and text statics, the
// menu bar and the static event table.
#include "app/MainApp.h"
#include "app/MainFrame.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>

// Looked for in the program folder by LoadHiresMap and decoded as JPEG; when it is absent,
// LoadHiresMap only notifies and leaves no high-resolution picture.
const wxString MainFrame::HiresMapFile = "map2048.jpg";
// Looked for in the program folder by OnCity, which reports the full path when the file is absent.
const wxString MainFrame::MajorCitiesFile = "majorcities.txt";
// Uses wxWidgets filter syntax: each format is a description and a pattern separated by '|', and
// the pairs follow one another.
const wxString MainFrame::ReportFileFilter =
    "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm|Comma Separated (*.csv)|*.csv|Plain Text (*.txt)|*.txt||";
// Indexed by the selected notebook page in ReportValues, so entry i must describe page i; only
// indexes 0 to 3 are read.
const wxString MainFrame::PageDescription[4] = {
    "GREAT CIRCLE DISTANCE : Find the shortest distance between two given points.",
    "GREAT CIRCLE END POINT : Find the end point, given a start point, direction and distance.",
    "RHUMB LINE : Find the distance between two given points along a line of constant (True) bearing.",
    "COVERAGE AREA : Find a circular coverage area, given a central start point and the radius.",
};

// Maps command and button ids to handlers. The range entries match by numeric id: every id from
// ID_INVERSE_PANEL to ID_COVERAGE_PANEL goes to OnCalc, and OnUpdateUI sees every id from
// ID_SAVE_IMAGE to ID_CHECK_UPDATES, so a new item that needs either handler must have its id
// inside that range. The dialog-style buttons are wired too: a wxID_OK button calculates and a
// wxID_CANCEL button exits.
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(ID_SAVE_IMAGE, MainFrame::OnSaveImage)
    EVT_MENU(ID_SAVE_PATH, MainFrame::OnSavePath)
    EVT_MENU(ID_SAVE_REPORT, MainFrame::OnSaveReport)
    EVT_MENU(ID_BATCH_REPORT, MainFrame::OnBatch)
    EVT_MENU(wxID_EXIT, MainFrame::OnExit)
    EVT_MENU(ID_WGS84, MainFrame::OnWGS84)
    EVT_MENU(ID_SPHERICAL, MainFrame::OnSpherical)
    EVT_MENU(ID_LINED_COVERAGE, MainFrame::OnLinedCoverage)
    EVT_MENU(ID_SHADED_COVERAGE, MainFrame::OnShadedCoverage)
    EVT_MENU(ID_RECTANGULAR_MAP, MainFrame::OnRectangularMap)
    EVT_MENU(ID_MERCATOR, MainFrame::OnMercator)
    EVT_MENU(ID_GLOBE_VIEW, MainFrame::OnGlobeView)
    EVT_MENU(ID_LATLONG_GRID, MainFrame::OnGrid)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_MENU(ID_MAJOR_CITY, MainFrame::OnCity)
    EVT_MENU(ID_USER_SITE, MainFrame::OnUserCity)
    EVT_MENU(ID_AMG_ENTRY, MainFrame::OnAMGEntry)
    EVT_MENU(ID_MAGNETIC_AZIMUTH, MainFrame::OnMagneticAzimuth)
    EVT_MENU(wxID_HELP, MainFrame::OnHelp)
    EVT_MENU(ID_LICENCE, MainFrame::OnLicence)
    EVT_MENU(wxID_HELP_CONTEXT, MainFrame::OnHelpContext)
    EVT_MENU(ID_CHECK_UPDATES, MainFrame::OnCheckUpdate)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_MENU_RANGE(ID_INVERSE_PANEL, ID_COVERAGE_PANEL, MainFrame::OnCalc)
    EVT_BUTTON(wxID_CANCEL, MainFrame::OnExit)
    EVT_BUTTON(wxID_OK, MainFrame::OnCalc)
    EVT_BUTTON(ID_ZOOM_IN, MainFrame::OnZoomIn)
    EVT_BUTTON(ID_ZOOM_OUT, MainFrame::OnZoomOut)
    EVT_BUTTON(ID_PAN_DOWN, MainFrame::OnPanDown)
    EVT_BUTTON(ID_PAN_LEFT, MainFrame::OnPanLeft)
    EVT_BUTTON(ID_PAN_RIGHT, MainFrame::OnPanRight)
    EVT_BUTTON(ID_PAN_UP, MainFrame::OnPanUp)
    EVT_UPDATE_UI_RANGE(ID_SAVE_IMAGE, ID_CHECK_UPDATES, MainFrame::OnUpdateUI)
    EVT_MENU(wxID_REFRESH, MainFrame::OnRefresh)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_NOTEBOOK, MainFrame::OnPageChanged)
    EVT_CHAR_HOOK(MainFrame::OnCharHook)
    EVT_SHOW(MainFrame::OnShow)
    EVT_CHILD_FOCUS(MainFrame::OnChildFocus)
wxEND_EVENT_TABLE()

namespace {

// Appends an item whose label and help text pass through the translation lookup.
void AddItem(wxMenu* menu, int id, const char* label, const char* help, wxItemKind kind = wxITEM_NORMAL)
{
    // The menu owns the new item once it is appended.
    menu->Append(new wxMenuItem(menu, id, wxGetTranslation(label), wxGetTranslation(help), kind));
}

} // namespace

// Builds the four menus in bar order, left to right. The File, Tools and Options menus are also
// kept in members; the Help menu is reached only through the bar, which owns all four.
wxMenuBar* MainFrame::CreateMenuBar()
{
    auto* bar = new wxMenuBar(0);
    fileMenu = CreateFileMenu();
    toolsMenu = CreateToolsMenu();
    optionsMenu = CreateOptionsMenu();
    bar->Append(fileMenu, _("&File"));
    bar->Append(toolsMenu, _("&Tools"));
    bar->Append(optionsMenu, _("&Options"));
    bar->Append(CreateHelpMenu(), _("&Help"));
    return bar;
}

wxMenu* MainFrame::CreateFileMenu()
{
    auto* menu = new wxMenu(0);
    AddItem(menu, ID_SAVE_IMAGE, "Save &Image...", "Save map image to file");
    AddItem(menu, ID_SAVE_PATH, "Save P&ath...", "Save a list of points for the calculated path");
    AddItem(menu, ID_SAVE_REPORT, "Save &Report...", "Save a report to file");
    menu->AppendSeparator();
    AddItem(menu, ID_BATCH_REPORT, "&Batch Report", "Produce a report from a Batch input file");
    menu->AppendSeparator();
    // Exit is appended directly because it has no help text; the text after the tab is the
    // wxWidgets accelerator, and it passes through the translation lookup together with the label.
    menu->Append(new wxMenuItem(menu, wxID_EXIT, wxGetTranslation("E&xit\tAlt+F4"), wxString()));
    return menu;
}

wxMenu* MainFrame::CreateToolsMenu()
{
    auto* menu = new wxMenu(0);
    AddItem(menu, ID_MAGNETIC_AZIMUTH, "&Magnetic Azimuth", "Calculate Magnetic Azimuths");
    menu->AppendSeparator();
    AddItem(menu, ID_MAJOR_CITY, "Major &City Selection", "Choose locations from a list of Major Cities.");
    AddItem(menu, ID_USER_SITE, "&User Site Selection", "Select locations from user supplied file.");
    menu->AppendSeparator();
    AddItem(menu, ID_AMG_ENTRY, "Enter &AMG Coordinates", "Australian Map Grid Coordinates");
    return menu;
}

// Consecutive radio items form one wxWidgets radio group and a separator ends it, so this menu has
// three groups (earth model, coverage style and map kind), each with only one item checked; the
// grid item is an independent check.
wxMenu* MainFrame::CreateOptionsMenu()
{
    auto* menu = new wxMenu(0);
    AddItem(menu, ID_SPHERICAL, "&Spherical Earth", "Assume Earth as a Sphere", wxITEM_RADIO);
    AddItem(menu, ID_WGS84, "&WGS84 Ellipsoid", "Assume flattened Ellipsoid Earth", wxITEM_RADIO);
    menu->AppendSeparator();
    AddItem(menu, ID_LINED_COVERAGE, "&Lined Coverage", "Coverage Lines on Coverage map", wxITEM_RADIO);
    AddItem(menu, ID_SHADED_COVERAGE, "Shaded &Coverage", "Standard Shading on Coverage map", wxITEM_RADIO);
    menu->AppendSeparator();
    AddItem(menu, ID_RECTANGULAR_MAP, "&Rectangular Map", "Equidistant Rectangular Map style (default)", wxITEM_RADIO);
    AddItem(menu, ID_MERCATOR, "&Mercator Projection", "Mercator Projection Map style (requires OpenGL)", wxITEM_RADIO);
    AddItem(menu, ID_GLOBE_VIEW, "Globe World &View", "Global World View (requires OpenGL)", wxITEM_RADIO);
    menu->AppendSeparator();
    AddItem(menu, ID_LATLONG_GRID, "Show LatLong &Grid", "Show latitude and longitude grid on map.", wxITEM_CHECK);
    return menu;
}

wxMenu* MainFrame::CreateHelpMenu()
{
    auto* menu = new wxMenu(0);
    // Ctrl+F1 is this item's accelerator; wxID_HELP is routed to OnHelp.
    AddItem(menu, wxID_HELP, "&View Help\tCtrl+F1", "Open help file");
    menu->AppendSeparator();
    AddItem(menu, ID_LICENCE, "&Licence", "View software licence information");
    AddItem(menu, ID_CHECK_UPDATES, "&Check for Updates...", "Check online for program updates");
    menu->AppendSeparator();
    // The About label is built from appName at run time and does not pass through the translation
    // lookup.
    menu->Append(new wxMenuItem(menu, wxID_ABOUT, "&About " + wxGetApp().appName + "...", wxString()));
    return menu;
}
