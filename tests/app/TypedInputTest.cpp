// A figure typed into a page and not yet entered (no Enter, no Tab): a tab
// click or a command takes it exactly as Enter would have. The input goes
// through the display server, so GTK orders focus and page events as it
// does for a user: the new page's field takes the focus before the page
// change is reported, and a menu chosen from the keyboard moves no focus.
#include "tests/app/FrameDriver.h"

#include "pages/CoveragePanel.h"
#include "pages/DirectPanel.h"
#include "pages/InversePanel.h"
#include "pages/MagAzDlg.h"
#include "pages/RhumbPanel.h"
#include "tests/pages/PrintWxString.h"
#include "tests/support/FindWindows.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestLog.h"
#include "views/DxMaps.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

const size_t LatDeg1 = FrameDriver::LatDeg1, LatDeg2 = FrameDriver::LatDeg2;
const size_t DirectAzimuth = FrameDriver::DirectAzimuth, CoverageRadius = FrameDriver::CoverageRadius;

// Everything a tab click may change: the shared points and results, every
// page's members, and every field as the user reads it.
using Snapshot = std::vector<std::pair<std::string, wxString>>;

Snapshot Take(MainFrame& f)
{
    Snapshot s;
    auto add = [&](const std::string& name, double value) {
        s.emplace_back(name, wxString::Format("%.17g", value));
    };
    add("lat1", f.lat1);
    add("lon1", f.lon1);
    add("lat2", f.lat2);
    add("lon2", f.lon2);
    add("distance", f.distance);
    add("forwardAzimuth", f.forwardAzimuth);
    add("reverseAzimuth", f.reverseAzimuth);
    add("rhumbDistance", f.rhumbDistance);
    add("rhumbBearing", f.rhumbBearing);
    s.emplace_back("name1", f.name1);
    s.emplace_back("name2", f.name2);
    add("inverse lat1", f.inversePanel->lat1);
    add("inverse lat2", f.inversePanel->lat2);
    add("inverse distance", f.inversePanel->distance);
    add("direct lat1", f.directPanel->lat1);
    add("direct lat2", f.directPanel->lat2);
    add("direct lon2", f.directPanel->lon2);
    add("direct azimuth", f.directPanel->UsedAzimuth());
    add("direct distance", f.directPanel->UsedDistance());
    add("rhumb lat1", f.rhumbPanel->lat1);
    add("rhumb lat2", f.rhumbPanel->lat2);
    add("rhumb distance", f.rhumbPanel->distance);
    add("coverage lat1", f.coveragePanel->lat1);
    add("coverage radius", f.coveragePanel->UsedRadius());
    const char* pages[] = {"inverse", "direct", "rhumb", "coverage"};
    for (int page = PageInverse; page <= PageCoverage; ++page) {
        const std::vector<wxTextCtrl*> fields = All<wxTextCtrl>(f.notebook->GetPage(page));
        for (size_t i = 0; i < fields.size(); ++i)
            s.emplace_back(std::string(pages[page]) + " field " + std::to_string(i), fields[i]->GetValue());
    }
    return s;
}

void ExpectSame(const Snapshot& clicked, const Snapshot& entered)
{
    ASSERT_EQ(clicked.size(), entered.size());
    for (size_t i = 0; i < clicked.size(); ++i)
        EXPECT_EQ(clicked[i].second, entered[i].second) << clicked[i].first;
}

struct PageChange
{
    int from;
    size_t field; // on the page left
    const char* typed;
    int to;
    const char* name;
};

void PrintTo(const PageChange& change, std::ostream* out)
{
    *out << change.name;
}

// The state after typing on one page and clicking another page's tab, and
// after clicking back, from a fresh start; with Enter pressed before the click or not.
std::pair<Snapshot, Snapshot> TypeAndClick(const PageChange& change, bool enter)
{
    FrameDriver driver;
    MainFrame& f = driver.frame();
    RealInput::Activate(f);
    if (change.from != PageInverse)
        driver.RealTabClick(change.from);
    driver.TypeInto(f.notebook->GetPage(change.from), change.field, change.typed);
    if (enter)
        RealInput::Key(WXK_RETURN);
    driver.RealTabClick(change.to);
    const Snapshot there = Take(f);
    driver.RealTabClick(change.from);
    return {there, Take(f)};
}

class TypedInput : public ::testing::Test
{
protected:
    void SetUp() override { TestLog::Clear(); }
};

} // namespace

class TabClickAfterTyping : public TypedInput, public ::testing::WithParamInterface<PageChange>
{
};

TEST_P(TabClickAfterTyping, GivesWhatEnterAndTheClickGive)
{
    const PageChange& change = GetParam();
    const auto [clickedThere, clickedBack] = TypeAndClick(change, false);
    const auto [enteredThere, enteredBack] = TypeAndClick(change, true);
    {
        SCOPED_TRACE("on the page clicked");
        ExpectSame(clickedThere, enteredThere);
    }
    {
        SCOPED_TRACE("back on the page left");
        ExpectSame(clickedBack, enteredBack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PagePairs, TabClickAfterTyping,
    ::testing::Values(PageChange{PageInverse, LatDeg1, "12.5", PageDirect, "DistancePoint1ToEndPoint"},
                      PageChange{PageInverse, LatDeg2, "40", PageCoverage, "DistancePoint2ToCoverage"},
                      PageChange{PageInverse, LatDeg1, "12.5", PageRhumb, "DistancePoint1ToRhumb"},
                      PageChange{PageRhumb, LatDeg1, "12.5", PageDirect, "RhumbPoint1ToEndPoint"},
                      PageChange{PageRhumb, LatDeg2, "40", PageCoverage, "RhumbPoint2ToCoverage"},
                      PageChange{PageDirect, DirectAzimuth, "30", PageInverse, "EndPointAzimuthToDistance"},
                      PageChange{PageDirect, LatDeg1, "12.5", PageCoverage, "EndPointPoint1ToCoverage"},
                      PageChange{PageCoverage, CoverageRadius, "500", PageDirect, "CoverageRadiusToEndPoint"},
                      PageChange{PageCoverage, LatDeg1, "12.5", PageRhumb, "CoverageCentreToRhumb"}),
    [](const ::testing::TestParamInfo<PageChange>& info) { return std::string(info.param.name); });

TEST_F(TypedInput, ATabClickToTheEndPointKeepsPoint2)
{
    // Point 1 typed as 12.5 S 151.25 E (a degrees field with a fraction is
    // decimal degrees); point 2 stays London, 51.5 N 0.45 W.
    //   echo "-12.5 151.25 51.5 -0.45" | GeodSolve -i -p 12
    //   -> -24.519850058919449 -139.486426149267942 14989408.3120715506
    const double azimuth = 360 - 24.519850058919449, km = 14989.4083120715506;
    // The end point comes back from the direct solution: within a centimetre.
    const double samePoint = 1e-7;
    for (int from : {PageInverse, PageRhumb}) {
        for (int to : {PageDirect, PageCoverage}) {
            SCOPED_TRACE(testing::Message() << "page " << from << " then page " << to);
            FrameDriver driver;
            MainFrame& f = driver.frame();
            RealInput::Activate(f);
            if (from != PageInverse)
                driver.RealTabClick(from);
            driver.TypeInto(f.notebook->GetPage(from), LatDeg1, "12.5");
            driver.RealTabClick(to);
            EXPECT_DOUBLE_EQ(f.lat1, -12.5);
            if (to == PageDirect) {
                EXPECT_NEAR(f.directPanel->UsedAzimuth(), azimuth, 1e-9);
                EXPECT_NEAR(f.directPanel->UsedDistance(), km, 1e-6);
                EXPECT_EQ(FrameDriver::Field(f.directPanel, DirectAzimuth)->GetValue(), "335.48");
                EXPECT_NEAR(f.lat2, 51.5, samePoint);
                EXPECT_NEAR(f.lon2, -0.45, samePoint);
            } else {
                EXPECT_NEAR(f.coveragePanel->UsedRadius(), km, 1e-6);
            }
            driver.RealTabClick(from);
            EXPECT_NEAR(f.lat2, 51.5, samePoint);
            EXPECT_NEAR(f.lon2, -0.45, samePoint);
            EXPECT_EQ(FrameDriver::Field(f.notebook->GetPage(from), LatDeg2)->GetValue(), "51");
        }
    }
}

namespace {

// Answers every modal dialog with Cancel, without showing it, after letting
// the test look at the window as the dialog opens.
class AtEachDialog : public wxModalDialogHook
{
public:
    explicit AtEachDialog(std::function<void(wxDialog&)> look) : look_(std::move(look)) { Register(); }
    ~AtEachDialog() override { Unregister(); }
    int opened = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++opened;
        look_(*dialog);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxDialog&)> look_;
};

// Point 1 as typed below: 20 degrees over the default 33 43' 48" S.
const double TypedLat1 = -(20 + 43 / 60.0 + 48 / 3600.0);

} // namespace

namespace {

struct Command
{
    int id;
    int page; // where the figure is typed and the command chosen
    const char* name;
    // How the command shows it ran; none for a command that opens a dialog.
    bool (*ran)(const MainFrame&) = nullptr;
};

void PrintTo(const Command& command, std::ostream* out)
{
    *out << command.name;
}

class CommandAfterTyping : public TypedInput, public ::testing::WithParamInterface<Command>
{
};

} // namespace

TEST_P(CommandAfterTyping, TakesWhatWasTyped)
{
    const Command& command = GetParam();
    FrameDriver driver;
    MainFrame& f = driver.frame();
    RealInput::Activate(f);
    if (command.page != PageInverse)
        driver.RealTabClick(command.page);
    driver.TypeInto(f.notebook->GetPage(command.page), LatDeg1, "20"); // no Enter
    AtEachDialog dialogs([&](wxDialog&) { EXPECT_DOUBLE_EQ(f.lat1, TypedLat1) << "as the dialog opened"; });
    driver.RealMenu(command.id);
    EXPECT_TRUE(RealInput::WaitFor([&] { return command.ran ? command.ran(f) : dialogs.opened > 0; }, 5));
    EXPECT_DOUBLE_EQ(f.lat1, TypedLat1);
    if (f.dxViewActive) {
        EXPECT_DOUBLE_EQ(f.dxMaps->lat1, TypedLat1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandAfterTyping,
    ::testing::Values(
        Command{MainFrame::ID_SAVE_IMAGE, PageInverse, "SaveImage"},
        Command{MainFrame::ID_SAVE_PATH, PageInverse, "SavePath"},
        Command{MainFrame::ID_SAVE_REPORT, PageRhumb, "SaveReport"},
        Command{MainFrame::ID_BATCH_REPORT, PageInverse, "BatchReport"},
        Command{MainFrame::ID_MAGNETIC_AZIMUTH, PageDirect, "MagneticAzimuth"},
        Command{MainFrame::ID_MAJOR_CITY, PageInverse, "MajorCity"},
        Command{MainFrame::ID_USER_SITE, PageRhumb, "UserSite"},
        Command{MainFrame::ID_AMG_ENTRY, PageInverse, "GridEntry"},
        Command{MainFrame::ID_SPHERICAL, PageDirect, "SphericalEarth", [](const MainFrame& f) { return !f.ellipsoid; }},
        Command{MainFrame::ID_LINED_COVERAGE, PageCoverage, "LinedCoverage",
                [](const MainFrame& f) { return !f.shadedCoverage; }},
        Command{MainFrame::ID_MERCATOR, PageInverse, "Mercator",
                [](const MainFrame& f) { return f.mapMode == MapMercator; }},
        Command{MainFrame::ID_GLOBE_VIEW, PageRhumb, "Globe", [](const MainFrame& f) { return f.mapMode == MapGlobe; }},
        Command{MainFrame::ID_LATLONG_GRID, PageCoverage, "Grid", [](const MainFrame& f) { return f.showGrid; }}),
    [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

TEST_F(TypedInput, TheMagneticAzimuthDialogShowsThePointJustTyped)
{
    // Point 1 typed as 20 43' 48" S (the minutes and seconds stay) 151.25 E.
    //   echo "-20.73 151.25 51.5 -0.45" | GeodSolve -i -p 12
    //   -> -28.670920771706459 -133.975567607976387 15804640.5528831221
    // The reverse azimuth points from point 2 back to point 1: azi2 + 180.
    double forward = 0, reverse = 0, lat1 = 0;
    AtEachDialog dialogs([&](wxDialog& dialog) {
        auto& magnetic = dynamic_cast<MagAzDlg&>(dialog);
        forward = magnetic.forwardAzimuth;
        reverse = magnetic.reverseAzimuth;
        lat1 = magnetic.lat1;
    });
    FrameDriver driver;
    MainFrame& f = driver.frame();
    RealInput::Activate(f);
    driver.TypeInto(f.inversePanel, LatDeg1, "20");
    driver.RealMenu(MainFrame::ID_MAGNETIC_AZIMUTH);
    ASSERT_TRUE(RealInput::WaitFor([&] { return dialogs.opened > 0; }, 5));
    EXPECT_DOUBLE_EQ(lat1, -20.73);
    EXPECT_DOUBLE_EQ(forward, 331.329);
    EXPECT_DOUBLE_EQ(reverse, 46.024);
}
