// Shows one dialog, filled as a user would see it, and writes a picture of
// it: dialog_screenshots <name> <file.png>, name one of grid, grid-ok,
// cities, sites, sites-million, sites-alike, magnetic, magnetic-rhumb, help (the grid entry's help page),
// about.
#include "mapdata/MapList.h"
#include "pages/AMGEntryDlg.h"
#include "pages/AboutDialog.h"
#include "pages/CitySelectDlg.h"
#include "pages/HelpPageDialog.h"
#include "pages/MagAzDlg.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpdata.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>

namespace {

// Captures the dialog from the screen once it is drawn, then closes it.
void CaptureAndClose(wxDialog& dialog, const wxString& file, bool& saved)
{
    // The timer is created on the heap because it has to outlive this function. It fires later,
    // inside the modal loop that ShowModal starts, and the lambda reaches it through the captured
    // pointer.
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER, [&dialog, file, &saved, timer](wxTimerEvent&) {
        const wxRect rect = dialog.GetScreenRect();
        wxBitmap bitmap(rect.GetSize());
        {
            // Both device contexts live in this block, so the memory DC lets go of the bitmap
            // before the bitmap is saved.
            wxScreenDC screen;
            wxMemoryDC memory(bitmap);
            memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        }
        saved = bitmap.SaveFile(file, wxBITMAP_TYPE_PNG);
        // Ending the modal loop makes ShowModal in OnInit return whether or not the save worked;
        // saved carries the result on to OnRun.
        dialog.EndModal(wxID_CANCEL);
        timer->Stop();
    });
    // One shot after 1.5 s gives the dialog time to be shown and painted before the screen is
    // read.
    timer->StartOnce(1500);
}

// A site file of a million named points, in no order.
MapList MillionSites()
{
    MapList sites;
    for (long i = 0; i < 1000000; ++i)
    {
        MapPoint point;
        // Latitudes step by 0.01 degrees from -60 and repeat every 12000 points, so i = 12000 is
        // back at -60. Longitudes repeat every 36000 points from -180.
        point.lat = -60 + (i % 12000) * 0.01;
        point.lon = -180 + (i % 36000) * 0.01;
        point.kind = MarkedPoint;
        // i = 1 gives Site 007919 and i = 2 gives Site 015838, so the names do not follow loop
        // order; %06ld pads each number to six digits.
        point.name = wxString::Format("Site %06ld", (i * 7919) % 1000000);
        sites.push_back(point);
    }
    return sites;
}

// Sites whose long names differ only at their ends, among short ones.
MapList SitesAlikeAtTheirStart()
{
    wxString common;
    // The sentence is 43 characters, so six copies (258) fall short and seven make the shared
    // start 301 characters long.
    while (common.length() < 300)
        common += "Survey station on the ridge above the bay, ";
    const struct
    {
        wxString name;
        double lat, lon;
    } named[] = {
        {"Sydney Harbour", -33.85, 151.21},
        {common + "Alpha end", -33.87, 151.21},
        {common + "Beta end", 35.68, 139.69},
        {wxString::FromUTF8("\u05D7\u05D9\u05E4\u05D4 ") + common + wxString::FromUTF8("\u202B\u05D7\u05D9\u05E4\u05D4\u202C end"),
         32.79, 34.99},
        {"Tokyo Tower", 35.66, 139.75},
    };
    MapList sites;
    for (const auto& site : named)
    {
        MapPoint point;
        point.lat = site.lat;
        point.lon = site.lon;
        point.kind = MarkedPoint;
        point.name = site.name;
        sites.push_back(point);
    }
    return sites;
}

class ScreenshotApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        // A wrong argument count, or an unknown name below, returns without saving, so OnRun
        // reports failure with exit code 1.
        if (argc != 3)
            return true;
        const wxString name = argv[1], file = argv[2];
        MapList cities, sites;
        cities.LoadData(KESTRILON_SOURCE_DIR "/resources/data/majorcities.txt");
        if (name == "sites-million")
            sites = MillionSites();
        else if (name == "sites-alike")
            sites = SitesAlikeAtTheirStart();
        else
            sites.LoadData(KESTRILON_SOURCE_DIR "/tests/data/sites.txt");

        std::unique_ptr<wxDialog> dialog;
        if (name == "grid" || name == "grid-ok")
        {
            auto* grid = new AMGEntryDlg(nullptr, wxID_ANY, "Enter AMG Coordinates");
            // grid-ok differs from grid only in okMode; the coordinates are the same preset
            // values.
            grid->okMode = name == "grid-ok";
            grid->zone = 56;
            grid->easting = 334000;
            grid->northing = 6250000;
            dialog.reset(grid);
        }
        else if (name == "cities" || name == "sites" || name == "sites-million" || name == "sites-alike")
        {
            auto* chooser = new CitySelectDlg(nullptr, "Select City:");
            // Each of the four list names uses this chooser; only the list and cityMode change,
            // and pointButtons and listName are set for all of them.
            chooser->sourceList = name == "cities" ? &cities : &sites;
            chooser->cityMode = name == "cities";
            chooser->pointButtons = true;
            chooser->listName = "sites.txt";
            // CallAfter queues this so it runs from the modal loop once the dialog is up,
            // selecting the fourth row (index 3) for the picture.
            chooser->CallAfter([chooser] {
                chooser->listCtrl->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            });
            dialog.reset(chooser);
        }
        else if (name == "magnetic" || name == "magnetic-rhumb")
        {
            auto* magnetic = new MagAzDlg(nullptr, wxID_ANY, "Magnetic Azimuth");
            magnetic->lat1 = -33.73;
            magnetic->lon1 = 151.25;
            magnetic->lat2 = 51.5;
            magnetic->lon2 = -0.45;
            magnetic->name1 = "Sydney";
            magnetic->name2 = "London";
            magnetic->rhumbLine = name == "magnetic-rhumb";
            magnetic->forwardAzimuth = magnetic->rhumbLine ? 290.5 : 319.664;
            magnetic->reverseAzimuth = magnetic->rhumbLine ? 110.5 : 60.143;
            dialog.reset(magnetic);
        }
        else if (name == "help")
        {
            // The archive handler is registered with wxFileSystem before AddBook, so a book held
            // in an archive can be read.
            wxFileSystem::AddHandler(new wxArchiveFSHandler);
            wxHtmlHelpData book;
            book.AddBook(KESTRILON_HELP_BOOK);
            dialog.reset(new HelpPageDialog(nullptr, "Kestrilon Help", book.FindPageById(11)));
        }
        else if (name == "about")
            dialog.reset(new AboutDialog(nullptr, "Kestrilon", "Kestrilon version 3.4",
                                         wxString::FromUTF8("Copyright \u00A9 2026 Tarvine Software"), "-dx2304.111",
                                         wxString()));
        else
            return true;
        // The capture is armed before ShowModal, which blocks until the timer's handler calls
        // EndModal.
        CaptureAndClose(*dialog, file, saved_);
        dialog->ShowModal();
        return true;
    }

    // Everything happened in OnInit; no main loop to run.
    int OnRun() override { return saved_ ? 0 : 1; }

private:
    // Set by the capture timer and turned into the exit code by OnRun; it stays false when no
    // dialog was shown.
    bool saved_ = false;
};

} // namespace

wxIMPLEMENT_APP(ScreenshotApp);
