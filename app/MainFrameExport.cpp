// The main window's export commands: the default file name of the save
// dialogs, the map as an image and the calculated path as map data.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/PathExport.h"

#include "fileio/FileDialogs.h"
#include "pages/CoveragePanel.h"
#include "pages/InversePanel.h"
#include "reports/DefaultFileName.h"
#include "views/DxPanel.h"
#include "views/FlatMap.h"

#include <wx/notebook.h>
#include <wx/utils.h>

// Proposed base name for both save dialogs, built by DefaultFileName from the selected notebook
// page, the two points, their names and the distance.
wxString MainFrame::MakeDefaultFileName()
{
    return DefaultFileName(notebook->GetSelection(), lat1, lon1, lat2, lon2, name1, name2, distance);
}

// Gathers one snapshot of the results for export: the frame's own points, names, azimuths and
// rhumb values, plus the distance and azimuths held by inversePanel and the area held by
// coveragePanel.
CalculationValues MainFrame::ReportValues()
{
    CalculationValues v;
    v.page = notebook->GetSelection();
    v.generator = wxGetApp().title;
    // PageDescription has four entries, so a selection of -1 (no page) or beyond 3 leaves the
    // description unset.
    if (v.page >= 0 && v.page < 4)
        v.description = PageDescription[v.page];
    v.ellipsoid = ellipsoid;
    v.lat1 = lat1;
    v.lon1 = lon1;
    v.lat2 = lat2;
    v.lon2 = lon2;
    v.name1 = name1;
    v.name2 = name2;
    v.distance = distance;
    v.forwardAzimuth = forwardAzimuth;
    v.reverseAzimuth = reverseAzimuth;
    v.forwardMagneticText = forwardMagneticText;
    v.reverseMagneticText = reverseMagneticText;
    v.rhumbDistance = rhumbDistance;
    v.rhumbBearing = rhumbBearing;
    v.greatCircleDistance = inversePanel->distance;
    v.greatCircleForward = inversePanel->azimuth;
    v.greatCircleReverse = inversePanel->reverseAzimuth;
    v.area = coveragePanel->area;
    v.areaText = coveragePanel->areaText;
    return v;
}

void MainFrame::OnSaveImage(wxCommandEvent&)
{
    wxString path = ProposedFileName("Plot-", MakeDefaultFileName(), PlotPanel::ImageSaveFilter);
    wxString ext;
    // A cancelled dialog writes nothing; on OK, path holds the chosen file.
    if (SelectOutputFile(this, PlotPanel::ImageSaveFilter, lastPath, path, ext, PlotPanel::ImageSaveTitle) != wxID_OK)
        return;
    wxBusyCursor busy(&wxGetApp().busyCursor);
    // The maps are brought up to date before either writer takes its picture.
    UpdateMaps();
    // Each writer reports its own failure.
    if (mapMode == MapRectangular && flatMap)
        flatMap->SaveImage(path);
    else if (dxMaps)
        DxPanel::saveScreenshot(path);
}

void MainFrame::OnSavePath(wxCommandEvent&)
{
    MapList path;
    wxString pathName;
    {
        wxBusyCursor busy(&wxGetApp().busyCursor);
        // The path is built before the file dialog opens, and its busy cursor ends with this
        // block, so the cursor is gone while the dialog is open.
        pathName = BuildExportPath(ReportValues(), coverageMode, path);
    }
    wxString file = ProposedFileName("Path-", MakeDefaultFileName(), MapList::MapListSaveFilter);
    wxString ext;
    if (SelectOutputFile(this, MapList::MapListSaveFilter, lastPath, file, ext, MapList::MapListSaveTitle) != wxID_OK)
        return;
    wxBusyCursor busy(&wxGetApp().busyCursor);
    // SaveData reports its own failures.
    path.SaveData(file, ExportPathComment(pathName, wxGetApp().title));
}
