// The Tools menu's point commands: points from the major cities, from a
// user's site file and from grid coordinates, and the magnetic azimuths of
// the current result.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "geodesy/World.h"
#include "fileio/FileDialogs.h"
#include "fileio/FileMessages.h"
#include "fileio/FilePaths.h"
#include "fileio/TextEscapes.h"
#include "mapdata/MapList.h"
#include "pages/AMGEntryDlg.h"
#include "pages/CitySelectDlg.h"
#include "pages/MagAzDlg.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/utils.h>

#include <cmath>

namespace {

// Help topics of the dialogs.
constexpr int MagneticAzimuthTopic = 8, MajorCityTopic = 9, UserSiteTopic = 10, GridEntryTopic = 11;

// Latitudes the Mercator view can show, degrees either side of the equator.
constexpr double MercatorLatitudeLimit = 80;

// point is 1 or 2 and is inserted as the point number in the message logged through wxLogMessage.
void WarnBeyondMercator(int point)
{
    wxLogMessage("%s", wxString::Format(L"Warning: The Mercator Projection can only display locations "
                                        L"between 80\u00B0S and 80\u00B0N.  \nYour selected Point %i "
                                        L"will not be visible in this view.\n",
                                        point));
}

} // namespace

// Copies each point the dialog marks as chosen, so one, both or neither may change. Names are
// swapped out of the dialog rather than copied, which leaves the frame's old name in the dialog.
void MainFrame::TakeLocationChoice(CitySelectDlg& dialog)
{
    if (dialog.chosen[0])
    {
        lat1 = dialog.lat[0];
        lon1 = dialog.lon[0];
        name1.swap(dialog.name[0]);
        // Warns only while the Mercator map is shown and the new latitude lies more than 80
        // degrees from the equator.
        if (mapMode == MapMercator && std::fabs(lat1) > MercatorLatitudeLimit)
            WarnBeyondMercator(1);
    }
    if (dialog.chosen[1])
    {
        lat2 = dialog.lat[1];
        lon2 = dialog.lon[1];
        name2.swap(dialog.name[1]);
        if (mapMode == MapMercator && std::fabs(lat2) > MercatorLatitudeLimit)
            WarnBeyondMercator(2);
        // The one-point pages reach point 2: the azimuth and distance to it.
        const int page = notebook->GetSelection();
        // On these pages a start point with an azimuth and distance are the inputs, so they are
        // recomputed from point 1 to the new point 2, on the ellipsoid or the sphere as chosen;
        // the reverse azimuth is discarded.
        if (page == PageDirect || page == PageCoverage)
        {
            double reverse = 0;
            if (ellipsoid)
                CWorld::VincentyInverse(lat1, lon1, lat2, lon2, forwardAzimuth, reverse, distance);
            else
                CWorld().SphereInverse(lat1, lon1, lat2, lon2, forwardAzimuth, reverse, distance);
        }
    }
    syncSuppressed = false;
    SyncPages(false);
    Recalculate(); // which redraws the map
}

// The busy cursor spans both the file load and the modal dialog. The dialog holds a pointer to the
// local list, which lives until this method returns. If loading fails, no dialog is shown.
void MainFrame::ChooseLocation(const wxString& path, bool cityMode)
{
    MapList list;
    wxBeginBusyCursor(&wxGetApp().busyCursor);
    if (list.LoadData(path))
    {
        CitySelectDlg dialog(this, "Select City:");
        dialog.sourceList = &list;
        dialog.singleSelect = true;
        dialog.pointButtons = true;
        dialog.listName = NormalisedFullName(path);
        dialog.cityMode = cityMode;
        if (dialog.ShowModal() == wxID_OK)
            TakeLocationChoice(dialog);
    }
    wxEndBusyCursor();
}

void MainFrame::OnCity(wxCommandEvent& event)
{
    // Takes what is typed in the window into its variables first, so the points the dialog changes
    // replace current values.
    TransferDataFromWindow();
    // While the dialog is open, F1 shows this topic; SetPageHelpTopic below restores the page's
    // topic afterwards.
    helpTopic = MajorCityTopic;
    const wxString path = wxFileName(wxGetApp().programFolder, MajorCitiesFile).GetFullPath();
    if (wxFileExists(path))
        ChooseLocation(path, true);
    else
        FileNotFoundMessage(path);
    SetPageHelpTopic();
    event.Skip();
}

void MainFrame::OnUserCity(wxCommandEvent& event)
{
    TransferDataFromWindow();
    helpTopic = UserSiteTopic;
    // extension starts as the map list extension and is passed to SelectInputFile along with the
    // chosen path.
    wxString path, extension = MapList::MapListExtension;
    if (SelectInputFile(this, MapList::MapListOpenFilter, inputPath, path, extension,
                        "Choose a Location List file:") == wxID_OK)
        ChooseLocation(path, false);
    SetPageHelpTopic();
    event.Skip();
}

void MainFrame::OnAMGEntry(wxCommandEvent&)
{
    helpTopic = GridEntryTopic;
    AMGEntryDlg dialog(this, wxID_ANY, "Enter AMG Coordinates");
    const int page = notebook->GetSelection();
    // okMode is set only on the one-point pages.
    dialog.okMode = page == PageDirect || page == PageCoverage;
    // A result of 1 sets point 1, any larger result sets point 2, and 0 or below changes nothing.
    if (dialog.ShowModal() == wxID_OK && dialog.result > 0)
    {
        if (dialog.result == 1)
        {
            lat1 = dialog.lat;
            lon1 = dialog.lon;
            name1.clear();
        }
        else
        {
            lat2 = dialog.lat;
            lon2 = dialog.lon;
            name2.clear();
        }
        syncSuppressed = false;
        SyncPages(false);
        Recalculate();
    }
    SetPageHelpTopic();
}

void MainFrame::OnMagneticAzimuth(wxCommandEvent&)
{
    // On the Coverage page the command does nothing.
    if (notebook->GetSelection() == PageCoverage)
        return;
    MagAzDlg dialog(this, wxID_ANY, "Magnetic Azimuth");
    dialog.rhumbLine = rhumbMode;
    // In rhumb mode the forward azimuth shown is the rhumb bearing, while the reverse is always
    // reverseAzimuth.
    dialog.forwardAzimuth = RoundThousandths(rhumbMode ? rhumbBearing : forwardAzimuth);
    dialog.reverseAzimuth = RoundThousandths(reverseAzimuth);
    dialog.lat1 = lat1;
    dialog.lon1 = lon1;
    dialog.lat2 = lat2;
    dialog.lon2 = lon2;
    dialog.name1 = ShownName(name1);
    dialog.name2 = ShownName(name2);
    helpTopic = MagneticAzimuthTopic;
    dialog.ShowModal();
    SetPageHelpTopic();
}
