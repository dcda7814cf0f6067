// The Tools menu's point commands driven through their dialogs: the main
// window takes the chosen points, names and results; Cancel changes nothing.
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/FrameDriver.h"
#include "tests/app/OpenDialog.h"

#include "app/MainApp.h"
#include "pages/AMGEntryDlg.h"
#include "pages/CitySelectDlg.h"
#include "pages/DirectPanel.h"
#include "pages/InversePanel.h"
#include "pages/MagAzDlg.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"
#include "tests/support/ModalRun.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/RealInput.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ShownRow.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Where the site files these tests choose are written: a folder of the run's
// own. The file chooser lists the folder of the file it is given, and GTK's
// list of a busy /tmp, where other tests' files come and go, leaks the texts
// of entries removed while listed.
wxString SitePath(const wxString& name)
{
    static const ScratchFolder folder("kestrilon-sites-");
    return folder.path + "/" + name;
}

// majorcities.txt: "-33.86785,151.20732,Sydney, Australia" and
// "51.50853,-0.12574,London, United Kingdom".
const double SydneyLat = -33.86785, SydneyLon = 151.20732;
const double LondonLat = 51.50853, LondonLon = -0.12574;
// The pages hold a point as seconds to three decimals: 0.0005" is 1.4e-7 degrees.
const double PageSecondsTolerance = 1.5e-7;

class PointCommands : public testing::Test
{
protected:
    void SetUp() override { TestLog::Clear(); }
    FrameDriver driver;
    MainFrame& f = driver.frame();
};

// Selects the row of this city in the open chooser and presses a point button.
void ChooseCity(const wxString& city, wxWindowID button, int* helpTopicWhileOpen = nullptr,
                MainFrame* frame = nullptr)
{
    auto* dialog = OpenDialog<CitySelectDlg>();
    ASSERT_NE(dialog, nullptr);
    if (helpTopicWhileOpen)
        *helpTopicWhileOpen = frame->helpTopic;
    const long row = dialog->listCtrl->FindItem(-1, city);
    ASSERT_GE(row, 0) << city;
    dialog->listCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ClickButton(*dialog, button);
}

// Notes whether a location chooser opens, and cancels it at once.
class ChooserWatch : public wxModalDialogHook
{
public:
    ChooserWatch() { Register(); }
    ~ChooserWatch() override { Unregister(); }
    bool opened = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!dynamic_cast<CitySelectDlg*>(dialog))
            return wxID_NONE;
        opened = true;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

wxString GroupLabel(wxStaticBoxSizer* group)
{
    return group->GetStaticBox()->GetLabel();
}

} // namespace

TEST_F(PointCommands, MajorCityBecomesPointTwoWithItsName)
{
    int topicWhileOpen = -1;
    WhenDialogOpens step([&] { ChooseCity("London", CitySelectDlg::ID_SETPOINT2, &topicWhileOpen, &f); });
    const double lat1 = f.lat1, lon1 = f.lon1;
    driver.Menu(MainFrame::ID_MAJOR_CITY);
    EXPECT_EQ(topicWhileOpen, 9);
    EXPECT_EQ(f.helpTopic, 4);
    EXPECT_EQ(f.lat1, lat1);
    EXPECT_EQ(f.lon1, lon1);
    EXPECT_NEAR(f.lat2, LondonLat, 1e-9);
    EXPECT_NEAR(f.lon2, LondonLon, 1e-9);
    EXPECT_EQ(f.name2, "London");
    EXPECT_EQ(GroupLabel(f.inversePanel->pointBox2), "POINT 2: (London)");
    EXPECT_NEAR(f.inversePanel->lat2, LondonLat, 1e-9);
}

TEST_F(PointCommands, CityForPointTwoOnTheEndPointPageIsReachedByItsAzimuthAndDistance)
{
    driver.SelectPage(PageDirect);
    WhenDialogOpens step([&] { ChooseCity("London", CitySelectDlg::ID_SETPOINT2); });
    driver.Menu(MainFrame::ID_MAJOR_CITY);
    // Azimuth and distance are handed on rounded to thousandths: the end point
    // lands within a few metres of the city.
    EXPECT_NEAR(f.directPanel->lat2, LondonLat, 1e-4);
    EXPECT_NEAR(f.directPanel->lon2, LondonLon, 1e-4);
    EXPECT_EQ(f.directPanel->distance, MainFrame::RoundThousandths(f.directPanel->distance));
}

TEST_F(PointCommands, CancelInTheChooserChangesNothing)
{
    WhenDialogOpens step([] { PressKey(*OpenDialog<CitySelectDlg>(), WXK_ESCAPE); });
    const double lat1 = f.lat1, lat2 = f.lat2;
    driver.Menu(MainFrame::ID_MAJOR_CITY);
    EXPECT_EQ(f.lat1, lat1);
    EXPECT_EQ(f.lat2, lat2);
    EXPECT_EQ(f.name1, "");
}

TEST_F(PointCommands, SiteBeyondTheMercatorViewIsTakenWithAWarning)
{
    f.mapMode = MapMercator;
    const wxString sites = KESTRILON_SOURCE_DIR "/tests/data/far-north-sites.txt";
    WhenDialogOpens step([] {
        auto* dialog = OpenDialog<CitySelectDlg>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Select Location : far-north-sites.txt");
        dialog->listCtrl->SetItemState(dialog->listCtrl->FindItem(-1, "Alert station"),
                                       wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        ClickButton(*dialog, CitySelectDlg::ID_SETPOINT1);
    });
    f.ChooseLocation(sites, false);
    FrameDriver::Settle();
    f.mapMode = MapRectangular;
    EXPECT_EQ(f.lat1, 82.5);
    EXPECT_EQ(f.name1, "Alert station");
    EXPECT_TRUE(TestLog::Contains("Your selected Point 1 will not be visible in this view.", wxLOG_Message));
    EXPECT_TRUE(TestLog::Contains(wxString::FromUTF8("between 80\u00B0S and 80\u00B0N").utf8_string()));
}

TEST_F(PointCommands, SiteAtTheEdgeOfTheMercatorViewGivesNoWarning)
{
    f.mapMode = MapMercator;
    WhenDialogOpens step([] {
        auto* dialog = OpenDialog<CitySelectDlg>();
        ASSERT_NE(dialog, nullptr);
        dialog->listCtrl->SetItemState(dialog->listCtrl->FindItem(-1, "Edge of the Mercator view"),
                                       wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        ClickButton(*dialog, CitySelectDlg::ID_SETPOINT2);
    });
    f.ChooseLocation(KESTRILON_SOURCE_DIR "/tests/data/far-north-sites.txt", false);
    FrameDriver::Settle();
    f.mapMode = MapRectangular;
    EXPECT_EQ(f.lat2, -80);
    EXPECT_FALSE(TestLog::Contains("Mercator"));
}

TEST_F(PointCommands, GridEntrySetsPointTwoAndClearsItsName)
{
    f.name1 = "Home";
    f.name2 = "Away";
    int topicWhileOpen = -1;
    bool okMode = true;
    WhenDialogOpens step([&] {
        auto* dialog = OpenDialog<AMGEntryDlg>();
        ASSERT_NE(dialog, nullptr);
        topicWhileOpen = f.helpTopic;
        okMode = dialog->okMode;
        dialog->zoneField->ChangeValue("56");
        dialog->eastingField->ChangeValue("334000");
        dialog->northingField->ChangeValue("6250000");
        ClickButton(*dialog, AMGEntryDlg::ID_SETPOINT2);
    });
    const double lat1 = f.lat1;
    driver.Menu(MainFrame::ID_AMG_ENTRY);
    EXPECT_EQ(topicWhileOpen, 11);
    EXPECT_FALSE(okMode);
    EXPECT_EQ(f.helpTopic, 4);
    // echo "334000 6250000" | cs2cs -d 10 EPSG:28356 EPSG:4283
    EXPECT_NEAR(f.lat2, -33.8772910561, PageSecondsTolerance);
    EXPECT_NEAR(f.lon2, 151.2051372843, PageSecondsTolerance);
    EXPECT_EQ(f.name2, "");
    EXPECT_EQ(f.lat1, lat1);
}

TEST_F(PointCommands, GridEntryOnTheEndPointPageSetsTheStartWithOk)
{
    driver.SelectPage(PageDirect);
    bool okMode = false;
    WhenDialogOpens step([&] {
        auto* dialog = OpenDialog<AMGEntryDlg>();
        ASSERT_NE(dialog, nullptr);
        okMode = dialog->okMode;
        dialog->zoneField->ChangeValue("56");
        dialog->eastingField->ChangeValue("334000");
        dialog->northingField->ChangeValue("6250000");
        ClickButton(*dialog, wxID_OK);
    });
    driver.Menu(MainFrame::ID_AMG_ENTRY);
    EXPECT_TRUE(okMode);
    // echo "334000 6250000" | cs2cs -d 10 EPSG:28356 EPSG:4283
    EXPECT_NEAR(f.lat1, -33.8772910561, PageSecondsTolerance);
    EXPECT_NEAR(f.directPanel->lat1, -33.8772910561, PageSecondsTolerance);
    EXPECT_EQ(f.helpTopic, 5);
}

TEST_F(PointCommands, MagneticAzimuthOfTheRhumbLine)
{
    driver.SelectPage(PageRhumb);
    f.rhumbBearing = 290.12345; // halves round up: 290.123, and 60.0005 gives 60.001
    f.reverseAzimuth = 60.0005;
    double forward = 0, reverse = 0;
    bool rhumb = false;
    int topicWhileOpen = -1;
    WhenDialogOpens step([&] {
        auto* dialog = OpenDialog<MagAzDlg>();
        ASSERT_NE(dialog, nullptr);
        forward = dialog->forwardAzimuth;
        reverse = dialog->reverseAzimuth;
        rhumb = dialog->rhumbLine;
        topicWhileOpen = f.helpTopic;
        EXPECT_EQ(dialog->GetTitle(), "Magnetic Azimuth - Rhumb Line Bearing");
        PressKey(*dialog, WXK_ESCAPE);
    });
    driver.Menu(MainFrame::ID_MAGNETIC_AZIMUTH);
    EXPECT_TRUE(rhumb);
    EXPECT_DOUBLE_EQ(forward, 290.123);
    EXPECT_DOUBLE_EQ(reverse, 60.001);
    EXPECT_EQ(topicWhileOpen, 8);
    EXPECT_EQ(f.helpTopic, 6);
}

TEST_F(PointCommands, NoMagneticAzimuthOnTheCoveragePage)
{
    driver.SelectPage(PageCoverage);
    bool opened = false;
    WhenDialogOpens step([&] { opened = OpenDialog<MagAzDlg>() != nullptr; });
    driver.Menu(MainFrame::ID_MAGNETIC_AZIMUTH);
    EXPECT_FALSE(opened);
}

// Regression: a site file without a site ("hello world") opened no chooser and
// said nothing: the point-list reader left the message to the command, which
// left it to the reader. Every format now says so once, naming the file.
TEST_F(PointCommands, ASiteFileWithoutASiteSaysSoOnce)
{
    const wxString hello = SitePath("hello.txt");
    wxFFile(hello, "w").Write("hello world\n");
    for (const wxString& sites : {hello, wxString(KESTRILON_SOURCE_DIR "/tests/data/batch-no-sites.txt"),
                                  wxString(KESTRILON_SOURCE_DIR "/tests/data/gpx/no-points.gpx"),
                                  wxString(KESTRILON_SOURCE_DIR "/tests/data/amg/no-points.amg"),
                                  wxString(KESTRILON_SOURCE_DIR "/tests/data/kml/open-placemark-no-geometry.kml")})
    {
        SCOPED_TRACE(sites.utf8_string());
        TestLog::Clear();
        ChooserWatch chooser;
        FileDialogAnswer answer({sites});
        driver.Menu(MainFrame::ID_USER_SITE);
        EXPECT_EQ(answer.seen.size(), 1u);
        EXPECT_FALSE(chooser.opened);
        ASSERT_EQ(TestLog::Messages().size(), 1u);
        EXPECT_EQ(TestLog::Messages()[0].text, ("No map data found in file:\n" + sites).utf8_string());
        EXPECT_EQ(TestLog::Messages()[0].level, wxLOG_Error);
    }
    wxRemoveFile(hello);
}

// Regression: a FIFO chosen as the site file held the program in its open for
// ever, waiting for a writer. A watchdog becomes that writer if the command
// is still running after a while, so that a regression fails the test
// instead of hanging the run.
TEST_F(PointCommands, ASiteFileThatIsAFifoIsRefusedAtOnce)
{
    const wxString fifo = SitePath("sites.txt");
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    std::atomic<bool> done{false};
    bool wroteToIt = false;
    std::thread watchdog([&] {
        for (int i = 0; i < PatienceSeconds * 10 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (const int fd = done ? -1 : open(fifo.fn_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
            wroteToIt = true;
            close(fd);
        }
    });
    {
        FileDialogAnswer answer({fifo});
        driver.Menu(MainFrame::ID_USER_SITE);
        EXPECT_EQ(answer.seen.size(), 1u);
    }
    done = true;
    watchdog.join();
    unlink(fifo.fn_str());
    EXPECT_FALSE(wroteToIt) << "the command waited for a writer";
    EXPECT_TRUE(TestLog::Contains("Error - Not a regular file:\n" + fifo.utf8_string(), wxLOG_Error));
    ASSERT_TRUE(driver.IsOpen());
}

namespace {

// A KML site file of one placemark with this name.
wxString SiteFile(const char* file, const std::string& name)
{
    const wxString path = SitePath(file);
    wxFFile(path, "w").Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark><name>"
                             + wxString::FromUTF8(name)
                             + "</name><Point><coordinates>151.2093,-33.8688</coordinates></Point>"
                               "</Placemark></Document></kml>\n");
    return path;
}

// One run of the site chooser as a user has it: Tools > User Site Selection,
// the file chosen, the chooser shown with its rows drawn, then left.
struct ChooserRun
{
    double shown = -1;  // seconds from the chooser's start (the file loaded) to its rows drawn
    double closed = -1; // seconds from leaving to the chooser gone
    wxString row;       // the first row's text
    bool onScreen = false; // the whole chooser
};

// Runs `leave` in the chooser's own loop once it is drawn, and times it.
class ChooserTimer : public wxModalDialogHook
{
public:
    explicit ChooserTimer(std::function<void(CitySelectDlg&)> leave) : leave_(std::move(leave)) { Register(); }
    ~ChooserTimer() override { Unregister(); }
    ChooserRun run;

protected:
    using Clock = std::chrono::steady_clock;

    int Enter(wxDialog* dialog) override
    {
        auto* chooser = dynamic_cast<CitySelectDlg*>(dialog);
        if (!chooser)
            return wxID_NONE;
        start_ = Clock::now();
        chooser->CallAfter([this, chooser] {
            chooser->Update();
            chooser->listCtrl->Update();
            run.shown = Seconds(start_);
            run.row = chooser->listCtrl->GetItemCount() > 0 ? chooser->listCtrl->GetItemText(0) : wxString();
            run.onScreen = wxDisplay(chooser).GetGeometry().Contains(chooser->GetScreenRect());
            leave_(*chooser);
            left_ = Clock::now();
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dynamic_cast<CitySelectDlg*>(dialog))
            run.closed = Seconds(left_);
    }

private:
    static double Seconds(Clock::time_point since)
    {
        return std::chrono::duration<double>(Clock::now() - since).count();
    }
    std::function<void(CitySelectDlg&)> leave_;
    Clock::time_point start_, left_;
};

// The Escape key as a user presses it, read by the chooser's own loop.
void PressEscape(CitySelectDlg& chooser)
{
    chooser.Raise();
    chooser.listCtrl->SetFocus();
    RealInput::Pass();
    wxUIActionSimulator().Char(WXK_ESCAPE);
}

} // namespace

// A site file whose one name is 20 MB: the chooser was shown empty after
// 10-16 s, measuring and drawing the whole name, and answered Escape only
// seconds later; with a 60 MB name its copies of it got the program killed
// in a 256 MiB cgroup. It shows the name's start and end, opens
// and closes within 2 s of a short name's.
TEST_F(PointCommands, AVeryLongSiteNameOpensAndClosesTheChooserAsAShortOne)
{
    const std::string longName(20'000'000, 'x');
    const wxString files[] = {SiteFile("short-name.kml", "Sydney"), SiteFile("long-name.kml", longName)};
    ChooserRun runs[2];
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        FileDialogAnswer answer({files[i]});
        ChooserTimer timer(PressEscape);
        driver.Menu(MainFrame::ID_USER_SITE);
        runs[i] = timer.run;
        EXPECT_GE(runs[i].shown, 0) << "no chooser";
        EXPECT_GE(runs[i].closed, 0) << "not closed";
        wxRemoveFile(files[i]);
    }
    EXPECT_EQ(runs[0].row, "Sydney");
    EXPECT_TRUE(ShowsStartAndEnd(runs[1].row, longName)) << runs[1].row;
    EXPECT_TRUE(runs[1].onScreen);
    EXPECT_LT(runs[1].shown, runs[0].shown + 2) << "short: " << runs[0].shown;
    EXPECT_LT(runs[1].closed, runs[0].closed + 2) << "short: " << runs[0].closed;
}

// The chooser shows a long name's start and end; the point chosen takes it
// whole.
TEST_F(PointCommands, APointChosenTakesItsWholeName)
{
    const std::string name = std::string(3 * ShownNameLength, 'y') + ", the end";
    const wxString file = SiteFile("whole-name.kml", name);
    FileDialogAnswer answer({file});
    ChooserTimer timer([](CitySelectDlg& chooser) {
        chooser.listCtrl->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        ClickButton(chooser, CitySelectDlg::ID_SETPOINT1);
    });
    driver.Menu(MainFrame::ID_USER_SITE);
    wxRemoveFile(file);
    EXPECT_TRUE(ShowsStartAndEnd(timer.run.row, name)) << timer.run.row;
    EXPECT_EQ(f.name1, wxString::FromUTF8(name));
}

namespace {

// Tools > User Site Selection with this site file, its one site set as point
// 1 with the mouse's button; returns the processor seconds from the button
// pressed to the map drawn again with the point's label and the window
// answering.
double SetPointOneFromSite(FrameDriver& driver, const wxString& file)
{
    MainFrame& f = driver.frame();
    FileDialogAnswer answer({file});
    double pressed = 0;
    ChooserTimer timer([&pressed](CitySelectDlg& chooser) {
        chooser.listCtrl->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        pressed = ProcessorNow();
        ClickButton(chooser, CitySelectDlg::ID_SETPOINT1);
    });
    driver.Menu(MainFrame::ID_USER_SITE);
    wxWindow* map = f.mapMode == MapRectangular ? static_cast<wxWindow*>(f.flatMap) : f.dxMaps;
    map->Refresh();
    map->Update();
    RealInput::Pass();
    return ProcessorNow() - pressed;
}

} // namespace

// A site named with 20 MB set as point 1: the flat map laid out and drew
// its label whole for 38 s, the OpenGL views tried to draw it into one
// bitmap far wider than GL allows, and the pages and views held 80 MB wide
// copies of it. Each map shows its start with an ellipsis and answers within
// 5 s of processor time of a short name's (copying the whole name for the
// point itself takes a second); the point keeps its whole name.
TEST_F(PointCommands, AVeryLongSiteNameLabelsEachMapAsAShortOne)
{
    const std::string longName(20'000'000, 'z');
    const wxString files[] = {SiteFile("short-label.kml", "Sydney"), SiteFile("long-label.kml", longName)};
    const wxString shown = wxString('z', ShownNameLength) + wxString::FromUTF8("\u2026");
    for (const int view : {MainFrame::ID_RECTANGULAR_MAP, MainFrame::ID_GLOBE_VIEW, MainFrame::ID_MERCATOR})
    {
        SCOPED_TRACE(view);
        driver.Menu(view);
        const double shortSeconds = SetPointOneFromSite(driver, files[0]);
        EXPECT_EQ(f.name1, "Sydney");
        const double longSeconds = SetPointOneFromSite(driver, files[1]);
        EXPECT_LT(longSeconds, shortSeconds + 5) << "short: " << shortSeconds;
        EXPECT_EQ(f.name1.length(), longName.size());
        // What shows the name holds no more than it shows.
        EXPECT_EQ(f.inversePanel->name1, shown);
        if (view != MainFrame::ID_RECTANGULAR_MAP) {
            EXPECT_EQ(f.dxMaps->name1, shown);
        }
    }
    for (const wxString& file : files)
        wxRemoveFile(file);
}
