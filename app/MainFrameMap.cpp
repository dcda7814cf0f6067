// The map commands: map kind, coverage style, grid, zoom, pan, the
// high-resolution picture of the zoomed flat map, and clicks on the map.
#include "app/MainApp.h"
#include "app/MainFrame.h"

#include "fileio/TextEscapes.h"
#include "geodesy/World.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/notebook.h>

#include <cmath>
#include <memory>

namespace {

// One press of an arrow button moves the view centre this far (degrees).
const double PanStep = 10;
// The Mercator view shows latitudes up to this far from the equator (degrees).
const double MercatorLatLimit = 80;

} // namespace

void MainFrame::OnRectangularMap(wxCommandEvent& event)
{
    event.Skip();
    if (mapMode == MapRectangular)
        return;
    mapMode = MapRectangular;
    dxViewActive = false;
    if (dxMaps && directXAvailable) {
        dxMaps->Hide();
        // The flat map continues where the user panned the OpenGL view.
        if (zoomed) {
            viewCentreLat = dxMaps->viewLat;
            viewCentreLon = dxMaps->viewLon;
        }
    }
    flatMap->Show();
    if (zoomed && !hiresBitmap)
        LoadHiresMap();
    flatMap->SetView(zoomed, viewCentreLat, viewCentreLon);
    ShowPanButtons(zoomed);
    UpdateMaps();
}

void MainFrame::PlaceViewOverFlatMap()
{
    const wxRect place = flatMap->GetRect();
    flatMap->Hide();
    dxMaps->SetSize(place.x, place.y, place.width, place.height);
}

void MainFrame::SyncView()
{
    dxMaps->lat1 = lat1;
    dxMaps->lat2 = lat2;
    dxMaps->lon1 = lon1;
    dxMaps->lon2 = lon2;
    dxMaps->name1 = ShownName(name1);
    dxMaps->name2 = ShownName(name2);
    dxMaps->distance = distance;
    dxMaps->coverageMode = coverageMode;
    dxMaps->rhumbMode = rhumbMode;
    dxMaps->ellipsoid = ellipsoid;
}

void MainFrame::OnGlobeView(wxCommandEvent& event)
{
    event.Skip();
    if (!directXAvailable || mapMode == MapGlobe)
        return;
    mapMode = MapGlobe;
    PlaceViewOverFlatMap();
    dxViewActive = true;
    dxMaps->Show();
    if (zoomed) {
        dxMaps->viewLat = viewCentreLat;
        dxMaps->viewLon = viewCentreLon;
    } else if (coverageMode) {
        dxMaps->viewLat = lat1;
        dxMaps->viewLon = lon1;
    } else {
        CWorld world;
        world.SphereMidpoint(lat1, lon1, lat2, lon2, viewCentreLat, viewCentreLon);
        dxMaps->viewLat = viewCentreLat;
        dxMaps->viewLon = viewCentreLon;
    }
    SyncView();
    dxMaps->showGrid = showGrid;
    dxMaps->globe = true;
    dxMaps->mercator = false;
    dxMaps->zoomed = zoomed;
    ShowPanButtons(true); // the globe always turns
    UpdateMaps();
}

void MainFrame::OnMercator(wxCommandEvent& event)
{
    event.Skip();
    if (!directXAvailable || mapMode == MapMercator)
        return;
    mapMode = MapMercator;
    PlaceViewOverFlatMap();
    dxViewActive = true;
    dxMaps->viewLat = zoomed ? viewCentreLat : 0;
    dxMaps->viewLon = zoomed ? viewCentreLon : 0;
    dxMaps->showGrid = showGrid;
    SyncView();
    dxMaps->globe = false;
    dxMaps->mercator = true;
    dxMaps->zoomed = zoomed;
    dxMaps->Show();
    ShowPanButtons(zoomed);
    UpdateMaps();
    // The second point is tested on every page, the Coverage Area page too.
    if (std::fabs(lat1) > MercatorLatLimit || std::fabs(lat2) > MercatorLatLimit)
        wxLogMessage("%s", wxString(L"Warning: The Mercator Projection can only display locations between "
                                    L"80\u00B0S and 80\u00B0N.  \nOne of your selected locations will not be "
                                    L"visible in this view.\n"));
}

void MainFrame::OnLinedCoverage(wxCommandEvent& event)
{
    event.Skip();
    SetCoverageStyle(false);
}

void MainFrame::OnShadedCoverage(wxCommandEvent& event)
{
    event.Skip();
    SetCoverageStyle(true);
}

void MainFrame::SetCoverageStyle(bool shaded)
{
    currentPage = notebook->GetSelection();
    if (currentPage != PageCoverage)
        return;
    shadedCoverage = shaded;
    CopyPageResults();
}

void MainFrame::OnGrid(wxCommandEvent&)
{
    showGrid = !showGrid;
    if (dxViewActive)
        dxMaps->showGrid = showGrid;
    CopyPageResults();
}

void MainFrame::OnZoomIn(wxCommandEvent&)
{
    if (!dxViewActive) {
        if (!hiresBitmap)
            LoadHiresMap();
        if (hiresBitmap) {
            zoomed = true;
            if (coverageMode) {
                viewCentreLat = lat1;
                viewCentreLon = lon1;
            } else {
                CWorld world;
                world.SphereMidpoint(lat1, lon1, lat2, lon2, viewCentreLat, viewCentreLon);
            }
            flatMap->SetView(zoomed, viewCentreLat, viewCentreLon);
            ShowPanButtons(true);
        }
    } else {
        // The Mercator map moves to the points; the globe keeps its centre and comes closer.
        if (dxMaps->mercator) {
            if (coverageMode) {
                dxMaps->viewLat = lat1;
                dxMaps->viewLon = lon1;
            } else {
                CWorld world;
                world.SphereMidpoint(lat1, lon1, lat2, lon2, viewCentreLat, viewCentreLon);
                dxMaps->viewLat = viewCentreLat;
                dxMaps->viewLon = viewCentreLon;
            }
            ShowPanButtons(true);
        }
        zoomed = true;
        dxMaps->zoomed = true;
    }
    UpdateMaps();
}

void MainFrame::OnZoomOut(wxCommandEvent&)
{
    zoomed = false;
    viewCentreLat = viewCentreLon = 0;
    if (!dxViewActive) {
        ShowPanButtons(false);
        flatMap->SetView(zoomed, viewCentreLat, viewCentreLon);
    } else {
        // The view keeps its own centre.
        if (dxMaps->mercator)
            ShowPanButtons(false);
        dxMaps->zoomed = false;
    }
    UpdateMaps();
}

void MainFrame::Pan(double dLat, double dLon)
{
    viewCentreLat += dLat;
    viewCentreLon += dLon;
    if (!dxViewActive) {
        if (zoomed && !hiresBitmap)
            LoadHiresMap();
        // Keeps the window inside the picture and writes its centre back.
        flatMap->SetView(zoomed, viewCentreLat, viewCentreLon);
    } else {
        // The view wraps and clamps its own centre when it draws.
        dxMaps->viewLat += dLat;
        dxMaps->viewLon += dLon;
    }
    UpdateMaps();
}

void MainFrame::OnPanUp(wxCommandEvent&)
{
    Pan(PanStep, 0);
}

void MainFrame::OnPanDown(wxCommandEvent&)
{
    Pan(-PanStep, 0);
}

void MainFrame::OnPanLeft(wxCommandEvent&)
{
    Pan(0, -PanStep);
}

void MainFrame::OnPanRight(wxCommandEvent&)
{
    Pan(0, PanStep);
}

void MainFrame::LoadHiresMap()
{
    // The flat map never keeps a pointer to a picture released here.
    if (flatMap)
        flatMap->hiResMap = nullptr;
    delete hiresBitmap;
    hiresBitmap = nullptr;

    const wxString path = wxFileName(wxGetApp().programFolder, HiresMapFile).GetFullPath();
    if (!wxFileExists(path)) {
        DoNotify("Hires map not found, using lores map.");
        return;
    }
    if (!flatMap)
        return;
    auto picture = std::make_unique<wxBitmap>();
    bool loaded = false;
    {
        wxLogNull quiet; // a picture that cannot be decoded only leaves the map unzoomed
        loaded = picture->LoadFile(path, wxBITMAP_TYPE_JPEG);
    }
    if (loaded) {
        hiresBitmap = picture.release();
        flatMap->hiResMap = hiresBitmap;
    }
}

void MainFrame::OnMapClick(wxMouseEvent& event)
{
    event.Skip();
    double lat = 0, lon = 0;
    if (dxViewActive) {
        if (!dxMaps->screenToLatLon(event.GetX(), event.GetY(), &lat, &lon))
            return; // off the earth or off the map
    } else {
        // The inverse of the flat map's world-to-pixel mapping: x is longitude, y latitude.
        flatMap->DeviceToWorld(event.GetX(), event.GetY(), lon, lat);
    }
    // What was typed on the page and not yet calculated is taken first, so
    // the click replaces only its own point.
    Recalculate();

    if (event.GetEventType() == wxEVT_LEFT_DOWN) {
        lat1 = lat;
        lon1 = lon;
        name1.clear();
    } else {
        lat2 = lat;
        lon2 = lon;
        name2.clear();
        currentPage = notebook->GetSelection();
        if (currentPage == PageDirect || currentPage == PageCoverage) {
            // The End Point page's azimuth and distance, or the coverage radius, reach the click.
            double reverse = 0;
            CWorld world;
            if (ellipsoid)
                CWorld::VincentyInverse(lat1, lon1, lat2, lon2, forwardAzimuth, reverse, distance);
            else
                world.SphereInverse(lat1, lon1, lat2, lon2, forwardAzimuth, reverse, distance);
        }
    }
    syncSuppressed = false;
    SyncPages(false);
    Recalculate();
}
