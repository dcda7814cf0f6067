// The calculation cycle: a page calculates, its points and results are copied
// into the main window, the other pages are brought in step, and the map redraws.
#include "app/MainFrame.h"
#include "app/MaximisableWindow.h"

#include "fileio/TextEscapes.h"
#include "geodesy/NumericFunctions.h"
#include "pages/CalculationPage.h"
#include "pages/CoveragePanel.h"
#include "pages/DirectPanel.h"
#include "pages/InversePanel.h"
#include "pages/RhumbPanel.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include <cmath>

namespace {

// A shared point's name survives a calculation only while the point moves no
// further than this, in latitude and in longitude (degrees).
const double NameKeepingTolerance = 1.5e-4;

bool Moved(double oldLat, double oldLon, double lat, double lon)
{
    return std::fabs(oldLat - lat) > NameKeepingTolerance || std::fabs(oldLon - lon) > NameKeepingTolerance;
}

// 1 for a key that turns to the next page (Ctrl+Tab, Ctrl+PgDn), -1 for one
// that turns to the previous page (Ctrl+Shift+Tab, Ctrl+PgUp), else 0.
int PageStep(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool pageDown = key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN;
    const bool pageUp = key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEUP;
    switch (event.GetModifiers()) {
    case wxMOD_CONTROL:
        return key == WXK_TAB || pageDown ? 1 : pageUp ? -1 : 0;
    case wxMOD_CONTROL | wxMOD_SHIFT:
        return key == WXK_TAB ? -1 : 0;
    default:
        return 0;
    }
}

} // namespace

double MainFrame::RoundThousandths(double value)
{
    const double scale = IntPower(10, 3);
    // Thousandths are counted in a double (a typed 100,000,000 km is 10^11 of
    // them, past any int); from 2^52 of them on there is no fraction to round.
    if (!(std::fabs(value) < 0x1p52 / scale))
        return value;
    const double v = scale * value;
    const double f = std::floor(v);
    return (v - f >= 0.5 ? f + 1 : f) / scale;
}

void MainFrame::Recalculate()
{
    Recalculate(notebook->GetSelection());
}

void MainFrame::Recalculate(int page)
{
    TransferDataFromWindow();
    currentPage = page;
    CalculatePage(page);
    CopyPageResults(page);
}

void MainFrame::TakeTypedInput(int page)
{
    auto* typedOn = dynamic_cast<CalculationPage*>(notebook->GetPage(page));
    if (!typedOn || !typedOn->HasTypedInput())
        return;
    syncSuppressed = false;
    Recalculate(page);
}

bool MainFrame::TryBefore(wxEvent& event)
{
    // Every command that reads the points, from a menu, its key or a map
    // button, first takes what was typed and not yet entered.
    const int id = event.GetId();
    const bool readsPoints = (event.GetEventType() == wxEVT_MENU && id >= ID_SAVE_IMAGE && id <= ID_LATLONG_GRID) ||
                             (event.GetEventType() == wxEVT_BUTTON && id >= ID_ZOOM_IN && id <= ID_PAN_RIGHT);
    if (readsPoints && notebook && shown)
        TakeTypedInput(notebook->GetSelection());
    return wxFrame::TryBefore(event);
}

void MainFrame::CalculatePage(int page)
{
    const double oldLat1 = lat1, oldLon1 = lon1, oldLat2 = lat2, oldLon2 = lon2;
    auto takeBothPoints = [this](const auto* p) {
        lat1 = p->lat1;
        lat2 = p->lat2;
        lon1 = p->lon1;
        lon2 = p->lon2;
    };
    switch (page) {
    case PageDirect:
        directPanel->Calculate();
        takeBothPoints(directPanel);
        name2.clear();
        coverageMode = rhumbMode = false;
        break;
    case PageRhumb:
        rhumbPanel->Calculate();
        takeBothPoints(rhumbPanel);
        coverageMode = false;
        rhumbMode = true;
        break;
    case PageCoverage:
        coveragePanel->Calculate();
        lat1 = coveragePanel->lat1;
        lon1 = coveragePanel->lon1;
        name2.clear();
        coverageMode = true;
        rhumbMode = false;
        break;
    default:
        inversePanel->Calculate();
        takeBothPoints(inversePanel);
        coverageMode = rhumbMode = false;
        break;
    }
    if (Moved(oldLat1, oldLon1, lat1, lon1))
        name1.clear();
    if (Moved(oldLat2, oldLon2, lat2, lon2))
        name2.clear();

    switch (page) {
    case PageDirect:
        directPanel->name1 = ShownName(name1);
        directPanel->UpdatePointLabels();
        break;
    case PageRhumb:
        rhumbPanel->name1 = ShownName(name1);
        rhumbPanel->name2 = ShownName(name2);
        rhumbPanel->UpdatePointLabels();
        break;
    case PageCoverage:
        coveragePanel->name1 = ShownName(name1);
        coveragePanel->UpdatePointLabels();
        break;
    default:
        inversePanel->name1 = ShownName(name1);
        inversePanel->name2 = ShownName(name2);
        inversePanel->UpdatePointLabels();
        break;
    }
}

void MainFrame::CopyPageResults()
{
    CopyPageResults(notebook->GetSelection());
}

void MainFrame::CopyPageResults(int page)
{
    currentPage = page;
    switch (currentPage) {
    case PageDirect:
        lat1 = directPanel->lat1;
        lat2 = directPanel->lat2;
        lon1 = directPanel->lon1;
        lon2 = directPanel->lon2;
        distance = directPanel->UsedDistance();
        forwardAzimuth = directPanel->UsedAzimuth();
        reverseAzimuth = directPanel->reverseAzimuth;
        forwardMagneticText = directPanel->magAzimuthText;
        reverseMagneticText = directPanel->magReverseAzimuthText;
        coverageMode = rhumbMode = false;
        break;
    case PageRhumb:
        // The great-circle distance and azimuth keep their values.
        lat1 = rhumbPanel->lat1;
        lat2 = rhumbPanel->lat2;
        lon1 = rhumbPanel->lon1;
        lon2 = rhumbPanel->lon2;
        rhumbDistance = rhumbPanel->distance;
        rhumbBearing = rhumbPanel->forwardBearing;
        reverseAzimuth = rhumbPanel->reverseBearing;
        forwardMagneticText = rhumbPanel->magneticForwardText;
        reverseMagneticText = rhumbPanel->magneticReverseText;
        coverageMode = false;
        rhumbMode = true;
        break;
    case PageCoverage:
        coverageMode = true;
        rhumbMode = false;
        lat1 = coveragePanel->lat1;
        lon1 = coveragePanel->lon1;
        distance = coveragePanel->UsedRadius();
        break;
    default:
        lat1 = inversePanel->lat1;
        lat2 = inversePanel->lat2;
        lon1 = inversePanel->lon1;
        lon2 = inversePanel->lon2;
        distance = inversePanel->distance;
        forwardAzimuth = inversePanel->azimuth;
        reverseAzimuth = inversePanel->reverseAzimuth;
        forwardMagneticText = inversePanel->magAzimuthText;
        reverseMagneticText = inversePanel->magReverseAzimuthText;
        coverageMode = rhumbMode = false;
        break;
    }
    if (!syncSuppressed)
        SyncPages(currentPage, true);
    UpdateMaps();
}

void MainFrame::SyncPages(bool skipCurrent)
{
    SyncPages(notebook->GetSelection(), skipCurrent);
}

void MainFrame::SyncPages(int page, bool skipCurrent)
{
    // The main window holds rhumb-line values after a calculation there: its
    // distance and azimuth are not great-circle values of its points. True
    // on the Rhumb Line page, and on the page reached from it until that page
    // is calculated.
    const bool leftRhumb = rhumbMode && page != PageRhumb;
    currentPage = page;
    auto writeInverse = [this] {
        inversePanel->lat1 = lat1;
        inversePanel->lon1 = lon1;
        inversePanel->lat2 = lat2;
        inversePanel->lon2 = lon2;
        inversePanel->name1 = ShownName(name1);
        inversePanel->name2 = ShownName(name2);
        inversePanel->DecimalToDMS();
    };
    auto writeDirectStart = [this] {
        directPanel->lat1 = lat1;
        directPanel->lon1 = lon1;
        directPanel->name1 = ShownName(name1);
    };
    // The pages show azimuths and distances rounded, with the exact values behind.
    auto given = [](double exact) { return CalculationPage::GivenNumber{exact, RoundThousandths(exact)}; };
    auto writeDirection = [&](double azimuth, double km) { directPanel->SetDirection(given(azimuth), given(km)); };
    // What the End Point and Coverage pages are given.
    double gcAzimuth = forwardAzimuth, gcDistance = distance;
    auto writeDirect = [&] {
        writeDirectStart();
        writeDirection(gcAzimuth, gcDistance);
        directPanel->DecimalToDMS();
    };
    auto writeCoverage = [&](double radius) {
        coveragePanel->lat1 = lat1;
        coveragePanel->lon1 = lon1;
        coveragePanel->name1 = ShownName(name1);
        coveragePanel->SetRadius(given(radius));
        coveragePanel->DecimalToDMS();
    };
    auto writeRhumb = [this] {
        rhumbPanel->lat1 = lat1;
        rhumbPanel->lon1 = lon1;
        rhumbPanel->lat2 = lat2;
        rhumbPanel->lon2 = lon2;
        rhumbPanel->name1 = ShownName(name1);
        rhumbPanel->name2 = ShownName(name2);
        rhumbPanel->DecimalToDMS();
    };
    const bool writeCurrent = !skipCurrent;
    if (leftRhumb) {
        // The great circle of the points, as the Rhumb Line page's own row gives it.
        writeInverse();
        inversePanel->Calculate();
        gcAzimuth = inversePanel->azimuth;
        gcDistance = inversePanel->distance;
    }

    switch (currentPage) {
    case PageDirect:
        if (writeCurrent)
            writeDirect();
        writeInverse();
        writeCoverage(gcDistance);
        writeRhumb();
        coverageMode = rhumbMode = false;
        break;
    case PageRhumb:
        if (writeCurrent)
            writeRhumb();
        writeInverse();
        // The main window holds rhumb values here: the End Point and Coverage
        // pages get the great-circle azimuth and distance of the two points.
        writeDirectStart();
        directPanel->DecimalToDMS();
        inversePanel->Calculate();
        // Written after DecimalToDMS: the page shows them when it is next shown.
        writeDirection(inversePanel->azimuth, inversePanel->distance);
        writeCoverage(inversePanel->distance);
        coverageMode = false;
        rhumbMode = true;
        break;
    case PageCoverage:
        if (writeCurrent)
            writeCoverage(gcDistance);
        writeInverse();
        writeDirect();
        writeRhumb();
        coverageMode = true;
        rhumbMode = false;
        break;
    default:
        if (writeCurrent)
            writeInverse();
        writeDirect();
        writeCoverage(gcDistance);
        writeRhumb();
        coverageMode = rhumbMode = false;
        break;
    }
    if (dxViewActive)
        SyncView();
}

void MainFrame::UpdateMaps()
{
    if (mapMode != MapRectangular || !flatMap) {
        // The OpenGL view draws from its own members, kept current by the cycle and the map commands.
        if (dxMaps)
            dxMaps->Refresh();
        return;
    }
    flatMap->showGrid = showGrid;
    flatMap->showEquator = true;
    flatMap->DrawBaseMap();
    if (coverageMode)
        flatMap->DrawCoverage(lat1, lon1, distance, shadedCoverage, ellipsoid, name1);
    else if (rhumbMode)
        flatMap->DrawRoute(lat1, lon1, lat2, lon2, rhumbDistance, true, ellipsoid, name1, name2);
    else
        flatMap->DrawRoute(lat1, lon1, lat2, lon2, distance, false, ellipsoid, name1, name2);
}

void MainFrame::OnCalc(wxCommandEvent&)
{
    wxLogDebug("Calc/n");
    Recalculate();
    // Cleared afterwards: the first calculation after a page change does not synchronise.
    syncSuppressed = false;
}

void MainFrame::OnChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    // GTK moves the focus into the new page before it reports the page
    // change: the page being left is read first, by OnPageChanged.
    if (IsBeingDeleted() || PageChangePending())
        return;
    syncSuppressed = false;
    Recalculate();
}

void MainFrame::OnCharHook(wxKeyEvent& event)
{
    if (!IsShownOnScreen()) {
        event.Skip();
        return;
    }
    // GTK's notebook turns its pages only with Ctrl+PgDn/PgUp, and only from
    // inside itself; its Ctrl+Tab leaves it for the zoom buttons.
    if (const int step = PageStep(event)) {
        notebook->AdvanceSelection(step > 0);
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
        syncSuppressed = false;
        Recalculate();
        event.Skip(); // the focused control still receives the Enter
        break;
    case WXK_F1:
        // Ctrl+F1 is View Help, the menu's key; GTK would give it to the
        // focused control's own help binding before the menu saw it.
        QueueEvent(new wxCommandEvent(wxEVT_MENU, event.GetModifiers() == wxMOD_CONTROL ? wxID_HELP
                                                                                          : wxID_HELP_CONTEXT));
        break;
    default:
        event.Skip();
        break;
    }
}

bool MainFrame::PageChangePending() const
{
    return shown && notebook->GetSelection() != currentPage;
}

void MainFrame::OnPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    if (!shown)
        return;
    const int newPage = event.GetSelection();
    const int oldPage = event.GetOldSelection();
    // The page being left first: what was typed there and not yet entered is
    // taken as Enter takes it, and its points before any page is written.
    TakeTypedInput(oldPage);
    TransferDataFromWindow();
    CalculatePage(oldPage);
    // wxGTK shows the new page without a show event: the page refills its
    // fields and recalculates here, as it would on being shown.
    if (auto* page = dynamic_cast<CalculationPage*>(notebook->GetPage(newPage)))
        page->PageShown();
    if (!syncSuppressed)
        SyncPages(false);
    syncSuppressed = true;
    CalculatePage(newPage);
    CopyPageResults();
    currentPage = newPage;
    SetPageHelpTopic();
}

void MainFrame::OnShow(wxShowEvent& event)
{
    event.Skip();
    TransferDataToWindow();
    if (!event.IsShown())
        return;
    shown = true;
    FitToRealizedPages();
    // With the OpenGL canvas GTK may measure the pages only after the first
    // show: the window is fitted again when it is first idle.
    Bind(wxEVT_IDLE, &MainFrame::OnFirstIdle, this);
    if (MaximisePreference()) {
        AllowMaximise(*this, true);
        Maximize(true);
    }
    Raise();
    flatMap->ResizeBitmap();
    if (!syncSuppressed)
        Recalculate();
    UpdateMaps();
}

void MainFrame::OnFirstIdle(wxIdleEvent& event)
{
    event.Skip();
    Unbind(wxEVT_IDLE, &MainFrame::OnFirstIdle, this);
    FitToRealizedPages();
}

void MainFrame::OnRefresh(wxCommandEvent&)
{
    if (mapMode == MapRectangular && flatMap)
        flatMap->ResizeBitmap();
    if (zoomed && !hiresBitmap)
        LoadHiresMap();
    if (flatMap)
        flatMap->SetView(zoomed, viewCentreLat, viewCentreLon);
    UpdateMaps();
}

void MainFrame::SetWGS84(bool on)
{
    ellipsoid = on;
    inversePanel->ellipsoid = on;
    directPanel->ellipsoid = on;
    rhumbPanel->ellipsoid = on;
    coveragePanel->ellipsoid = on;
    syncSuppressed = false;
    Recalculate();
}

void MainFrame::OnWGS84(wxCommandEvent& event)
{
    SetWGS84(true);
    event.Skip();
}

void MainFrame::OnSpherical(wxCommandEvent& event)
{
    SetWGS84(false);
    event.Skip();
}

void MainFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
    switch (event.GetId()) {
    case ID_SAVE_IMAGE:
    case ID_SAVE_PATH:
    case ID_SAVE_REPORT:
    case ID_USER_SITE:
        event.Enable(true);
        break;
    case ID_MAGNETIC_AZIMUTH:
        event.Enable(!coverageMode);
        break;
    case ID_GLOBE_VIEW:
    case ID_MERCATOR:
        event.Enable(directXAvailable);
        break;
    case ID_LINED_COVERAGE:
    case ID_SHADED_COVERAGE:
        event.Enable(coverageMode && mapMode == MapRectangular);
        break;
    default:
        event.Skip();
        break;
    }
}
