#include "app/MainFrame.h"

#include "app/MainApp.h"
#include "app/MaximisableWindow.h"
#include "pages/AboutDialog.h"
#include "pages/CoveragePanel.h"
#include "pages/DirectPanel.h"
#include "pages/InversePanel.h"
#include "pages/ProgramIcon.h"
#include "pages/RhumbPanel.h"
#include "resources/Resource.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/notifmsg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>

#include <algorithm>

namespace {

// The map's size before the window is measured, and its smallest usual
// width; only a screen too low for the window makes the map smaller.
const int MapWidth = 644;
const int MapHeight = 324;
// Space round the map and the notebook, pixels.
const int Margin = 10;

// The largest map within width x maxHeight (pixels, border included) whose
// drawing area is twice as wide as high, as the world picture is (360 by 180
// degrees): the picture then fills it to the last row and column.
wxSize MapSizeWithin(int width, int maxHeight, const wxSize& border)
{
    const int height = std::min((width - border.x) / 2, maxHeight - border.y);
    return wxSize(2 * height + border.x, height + border.y);
}

void InvalidateBestSizes(wxWindow* window)
{
    window->InvalidateBestSize();
    for (wxWindow* child : window->GetChildren())
        InvalidateBestSizes(child);
}

} // namespace

MainFrame::MainFrame()
{
    lastPath = wxStandardPaths::Get().GetAppDocumentsDir();
    inputPath = lastPath;
    LoadPreferences();
    // Made before any control, so the set-up of the controls can already notify.
    notification = new wxNotificationMessage(wxGetApp().appName, "message", this, wxICON_INFORMATION);
    if (!Create())
        return;
    SetIcons(ProgramIcon());
    SetTitle(wxGetApp().appName);

    ellipsoid = true;
    optionsMenu->Check(ID_WGS84, true);
    coverageMode = rhumbMode = zoomed = false;
    shadedCoverage = true;
    optionsMenu->Check(ID_SHADED_COVERAGE, true);
    showGrid = false;
    optionsMenu->Check(ID_LATLONG_GRID, false);
    mapMode = MapRectangular;
    optionsMenu->Check(ID_RECTANGULAR_MAP, true);

    name1.clear();
    name2.clear();
    viewCentreLon = (lon2 + lon1) * 0.5;
    viewCentreLat = (lat2 + lat1) * 0.5;
    SyncPages(false);
    TransferDataFromWindow();
    currentPage = notebook->GetSelection();
    CalculatePage(currentPage);
    CopyPageResults();
    SyncPages(true);
    // Unzoomed, the flat map shows the whole world and writes the centre back as 0, 0.
    flatMap->SetView(zoomed, viewCentreLat, viewCentreLon);
    SetWGS84(true);
    SetPageHelpTopic();
    if (directXAvailable) {
        // Under the splash, while the OpenGL view is hidden: its first frames
        // are drawn unseen, so the first switch to the globe or the Mercator
        // map draws as fast as any later frame.
        SyncView();
        dxMaps->prepareFrames();
    }
}

MainFrame::~MainFrame()
{
    if (flatMap)
        flatMap->hiResMap = nullptr;
    delete hiresBitmap;
    if (notification) {
        // GTK refuses to close a notification that was never shown.
        if (notificationShown)
            notification->Close();
        delete notification;
        notification = nullptr;
    }
}

bool MainFrame::Create()
{
    // The final style from the start: a GTK window made resizable stays so.
    const long style = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN | wxTAB_TRAVERSAL;
    if (!wxFrame::Create(nullptr, wxID_ANY, wxGetApp().appName, wxDefaultPosition, wxDefaultSize, style, "frame"))
        return false;
    CreateControls();
    return true;
}

void MainFrame::CreateControls()
{
    SetMenuBar(CreateMenuBar());
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    SetExtraStyle(0);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_SIMPLE, "panel");
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);

    // A size of its own until the sizers place it: the OpenGL view realises
    // the window before the layout, and GTK warns of a notebook allocated
    // narrower than its tabs.
    notebook = new wxNotebook(panel, ID_NOTEBOOK, wxDefaultPosition, wxSize(MapWidth, MapHeight), 0, "notebook");
    notebook->SetMinSize(wxDefaultSize); // the pages decide its size
    notebook->SetBackgroundColour(panel->GetBackgroundColour());
    inversePanel = new InversePanel(notebook, ID_INVERSE_PANEL);
    directPanel = new DirectPanel(notebook, ID_DIRECT_PANEL);
    rhumbPanel = new RhumbPanel(notebook, ID_RHUMB_PANEL);
    coveragePanel = new CoveragePanel(notebook, ID_COVERAGE_PANEL);
    notebook->AddPage(inversePanel, "Great Circle Distance", true);
    notebook->AddPage(directPanel, "Great Circle End Point", false);
    notebook->AddPage(rhumbPanel, "Rhumb Line", false);
    notebook->AddPage(coveragePanel, "Coverage Area", false);
    notebook->SetFont(notebook->GetFont().Bold());
    panelSizer->Add(notebook, 1, wxEXPAND | wxALL, Margin);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    auto* mapButtons = new wxBoxSizer(wxHORIZONTAL);
    auto mapButton = [&](wxWindowID id, const wxString& label, int flags, int border) {
        auto* button = new wxButton(panel, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        mapButtons->Add(button, 0, flags, border);
        return button;
    };
    zoomInButton = mapButton(ID_ZOOM_IN, "+", 0, 0);
    zoomOutButton = mapButton(ID_ZOOM_OUT, "-", wxRIGHT, 10);
    panLeftButton = mapButton(ID_PAN_LEFT, wxString(), 0, 0);
    panUpButton = mapButton(ID_PAN_UP, wxString(), 0, 0);
    panDownButton = mapButton(ID_PAN_DOWN, wxString(), 0, 0);
    panRightButton = mapButton(ID_PAN_RIGHT, wxString(), 0, 0);
    buttonRow->Add(mapButtons, 1, wxALIGN_BOTTOM | wxBOTTOM, 1);

    buttonSizer = new wxStdDialogButtonSizer;
    recalcButton = new wxButton(panel, wxID_OK, "Re-Calculate");
    recalcButton->SetFont(recalcButton->GetFont().Bold());
    exitButton = new wxButton(panel, wxID_CANCEL, "Exit");
    exitButton->SetFont(exitButton->GetFont().Bold());
    buttonSizer->AddButton(recalcButton);
    buttonSizer->AddButton(exitButton);
    buttonSizer->Realize();
    buttonRow->Add(buttonSizer, 1, wxEXPAND | wxBOTTOM, 5);
    panelSizer->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT, Margin);

    flatMap = new FlatMap(panel);
    flatMap->SetWindowStyle(wxBORDER_SUNKEN);
    flatMap->SetMinSize(wxSize(MapWidth, MapHeight));
    flatMap->Show();
    // Centred at its own size: a map narrower than the pages keeps its proportion.
    const int mapFlags = wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM;
    panelSizer->Add(flatMap, 0, mapFlags, Margin);

    dxMaps = new DxMaps(panel);
    if (!dxMaps->initialised) {
        // Without OpenGL the flat map is the only map (Mercator and Globe stay disabled).
        DoNotify("Failed to set up OpenGL.");
        dxMaps->Hide();
    } else {
        directXAvailable = true;
        const wxString hires = wxFileName(wxGetApp().programFolder, HiresMapFile).GetFullPath();
        if (!wxFileExists(hires) || !dxMaps->loadMapTexture(hires)) {
            dxMaps->loadDefaultTexture();
            DoNotify("Hires map not found, using lores map.");
        }
        dxMaps->SetWindowStyle(wxBORDER_SUNKEN);
        dxMaps->SetMinSize(wxSize(MapWidth, MapHeight));
        panelSizer->Add(dxMaps, 0, mapFlags, Margin);
        dxMaps->Hide(); // the flat map is the visible map at start
    }

    panel->SetSizer(panelSizer);
    panel->Layout();
    panelSizer->Fit(panel);
    frameSizer->Add(panel, 0, wxEXPAND | wxALL, 0);

    const wxFont zoomFont = zoomInButton->GetFont().Bold();
    zoomInButton->SetFont(zoomFont);
    zoomOutButton->SetFont(zoomFont);
    panLeftButton->SetBitmap(wxBitmap(GetResourceImage("left.png")));
    panUpButton->SetBitmap(wxBitmap(GetResourceImage("up.png")));
    panDownButton->SetBitmap(wxBitmap(GetResourceImage("down.png")));
    panRightButton->SetBitmap(wxBitmap(GetResourceImage("right.png")));
    // At least 15 x 15, and never below what the GTK button needs for its label or arrow.
    for (wxButton* button : {zoomInButton, zoomOutButton, panLeftButton, panUpButton, panDownButton, panRightButton}) {
        wxSize size = button->GetBestSize();
        size.IncTo(wxSize(15, 15));
        button->SetMinSize(size);
    }

    SetSizer(frameSizer);
    FitToRealizedPages();
    ShowPanButtons(false);

    flatMap->Bind(wxEVT_LEFT_DOWN, &MainFrame::OnMapClick, this);
    flatMap->Bind(wxEVT_RIGHT_DOWN, &MainFrame::OnMapClick, this);
    dxMaps->Bind(wxEVT_LEFT_DOWN, &MainFrame::OnMapClick, this);
    dxMaps->Bind(wxEVT_RIGHT_DOWN, &MainFrame::OnMapClick, this);
    Bind(wxEVT_SIZE, &MainFrame::OnFrameSize, this);
}

void MainFrame::FitToRealizedPages()
{
    // GTK knows the height of its entries and group boxes only once they are
    // shown: every control of every page is measured again (not only those
    // of the page shown, or the fields would change height between pages)
    // and the notebook takes what the tallest page needs.
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        InvalidateBestSizes(notebook->GetPage(i));
    notebook->InvalidateBestSize();
    panel->InvalidateBestSize();
    // The window around a map of the smallest usual size decides the width
    // the map may take and the height the screen leaves it.
    const wxSize border = flatMap->GetSize() - flatMap->GetClientSize();
    const wxSize smallest = MapSizeWithin(MapWidth, MapWidth, border);
    SetMapSize(smallest);
    panel->GetSizer()->SetSizeHints(panel);
    if (IsMaximized()) {
        FillMaximisedWindow(smallest, border);
        return;
    }
    if (mapFillsWindow) {
        // Restored from maximised: the window is of fixed size again.
        mapFillsWindow = false;
        AllowMaximise(*this, false);
    }
    GetSizer()->SetSizeHints(this);
    const wxRect screen = wxDisplay(this).GetClientArea();
    const int width = panel->GetClientSize().x - 2 * Margin;
    // What the window needs, not what it has: a window manager may have
    // squeezed it into the screen already.
    fittedFrameHeight = GetSize().y - GetClientSize().y;
    const int needed = GetSizer()->CalcMin().y + fittedFrameHeight;
    // On a screen too low even for the whole window, half the height is still a map.
    const int maxHeight = std::max(smallest.y + screen.height - needed, smallest.y / 2);
    SetMapSize(MapSizeWithin(width, maxHeight, border));
    panel->GetSizer()->SetSizeHints(panel);
    GetSizer()->SetSizeHints(this);
    Layout();
    Centre(wxBOTH);
}

void MainFrame::FillMaximisedWindow(const wxSize& smallest, const wxSize& border)
{
    // The window manager has given the window its size: the pages and the
    // buttons take the window's width, the map the largest size of the
    // picture's proportion in the room they leave. Measured before the
    // layout, which would squeeze the notebook on a low screen.
    mapFillsWindow = true;
    fittedClientSize = GetClientSize();
    const int panelBorder = panel->GetSize().x - panel->GetClientSize().x;
    const int width = fittedClientSize.x - panelBorder - 2 * Margin;
    const int room = fittedClientSize.y - GetSizer()->CalcMin().y;
    SetMapSize(MapSizeWithin(width, smallest.y + room, border));
    panel->GetSizer()->SetSizeHints(panel);
    Layout();
}

void MainFrame::OnFrameSize(wxSizeEvent& event)
{
    event.Skip();
    if (!shown)
        return;
    // wx learns the decorations from the window manager after the first
    // show; a maximised window has the size the window manager gives it.
    const bool refit = IsMaximized() ? GetClientSize() != fittedClientSize || !mapFillsWindow
                                     : mapFillsWindow || GetSize().y - GetClientSize().y != fittedFrameHeight;
    if (refit)
        CallAfter(&MainFrame::FitToRealizedPages);
}

void MainFrame::SetMapSize(const wxSize& size)
{
    flatMap->SetMinSize(size);
    // The OpenGL view takes the flat map's place at the same size.
    if (directXAvailable)
        dxMaps->SetMinSize(size);
}

void MainFrame::ShowPanButtons(bool show)
{
    for (wxButton* button : {panLeftButton, panUpButton, panDownButton, panRightButton})
        button->Show(show);
    panel->Layout();
}

void MainFrame::DoNotify(const wxString& message)
{
    notification->SetMessage(message);
    notification->SetFlags(wxICON_WARNING);
    // Without a notification service nothing is shown: the log keeps the notice.
    if (notification->Show(5))
        notificationShown = true;
    else
        wxLogWarning("%s", message);
}

void MainFrame::SetPageHelpTopic()
{
    currentPage = notebook->GetSelection();
    // Help topics 4 to 7 are the four pages in notebook order.
    helpTopic = (currentPage >= PageDirect && currentPage <= PageCoverage) ? 4 + currentPage : 4;
}

void MainFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    const MainApp& app = wxGetApp();
    AboutDialog about(this, app.appName, app.title, app.copyright, app.buildSuffix, app.aboutNote);
    about.ShowModal();
}
