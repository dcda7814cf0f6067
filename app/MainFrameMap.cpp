// The map commands: map kind, coverage style, grid, zoom, pan, the
// high-resolution picture of the zoomed flat map, and clicks on the map.
#include "app/MainApp.h"
#include "app/MainFrame.h"

#include "geodesy/World.h"
#include "views/FlatMap.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/notebook.h>

#include <memory>

namespace {

// One press of an arrow button moves the view centre this far (degrees).
const double PanStep = 10;

} // namespace

void MainFrame::OnRectangularMap(wxCommandEvent& event)
{
    event.Skip();
    if (mapMode == MapRectangular)
        return;
    mapMode = MapRectangular;
    dxViewActive = false;
    flatMap->Show();
    if (zoomed && !hiresBitmap)
        LoadHiresMap();
    flatMap->SetView(zoomed, viewCentreLat, viewCentreLon);
    ShowPanButtons(zoomed);
    UpdateMaps();
}

void MainFrame::OnLinedCoverage(wxCommandEvent& event)
{
    event.Skip();
    currentPage = notebook->GetSelection();
    if (currentPage != PageCoverage)
        return;
    shadedCoverage = false;
    CopyPageResults();
}

void MainFrame::OnShadedCoverage(wxCommandEvent& event)
{
    event.Skip();
    currentPage = notebook->GetSelection();
    if (currentPage != PageCoverage)
        return;
    shadedCoverage = true;
    CopyPageResults();
}

void MainFrame::OnGrid(wxCommandEvent&)
{
    showGrid = !showGrid;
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
    if (dxViewActive)
        return; // the flat map is hidden
    double lat = 0, lon = 0;
    // The inverse of the flat map's world-to-pixel mapping: x is longitude, y latitude.
    flatMap->DeviceToWorld(event.GetX(), event.GetY(), lon, lat);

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
