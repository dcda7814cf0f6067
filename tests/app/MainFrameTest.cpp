// The main window built and driven as a user drives it: its start state,
// the calculation cycle through buttons, keys, focus and page changes, the
// earth model, map clicks, zoom, pan, grid and coverage style.
// Reference values from GeographicLib's GeodSolve (WGS84, or the 6371 km sphere
// with -e 6371000 0).
#include "tests/app/FrameDriver.h"

#include "app/MainApp.h"
#include "pages/CoveragePanel.h"
#include "pages/DirectPanel.h"
#include "pages/InversePanel.h"
#include "pages/RhumbPanel.h"
#include "tests/support/TestLog.h"
#include "views/FlatMap.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace {

// echo "-33.73 151.25 51.5 -0.45" | GeodSolve -i -p 6
//   -40.29670628426 -120.32741857001 16999826.567723
const double DefaultDistanceKm = 16999.826567723;
const double DefaultAzimuth = 360 - 40.29670628426;
const double DefaultReverseAzimuth = 180 - 120.32741857001;
// echo "-33.73 151.25 51.5 -0.45" | GeodSolve -e 6371000 0 -i -p 6
const double SphereDistanceKm = 17004.459636948;
// Spherical midpoint of the default points, half way along the sphere's geodesic:
// echo "-33.73 151.25 -40.42127459078 8502229.818474" | GeodSolve -e 6371000 0 -p 6
const double MidLat = 29.04985881996, MidLon = 105.10425787603;

const double KmTolerance = 0.0005; // the pages show three decimals

// The zoomed view is centred on (lat, lon) within one picture pixel, unless
// the window would leave the picture: then it rests against that edge.
void ExpectCentredOn(const MainFrame& f, double lat, double lon)
{
    const FlatMap& map = *f.flatMap;
    const double halfLon = (map.viewLonMax - map.viewLonMin) / 2;
    const double halfLat = (map.viewLatMax - map.viewLatMin) / 2;
    EXPECT_NEAR(f.viewCentreLon, std::clamp(lon, -180 + halfLon, 180 - halfLon), 0.2);
    EXPECT_NEAR(f.viewCentreLat, std::clamp(lat, -90 + halfLat, 90 - halfLat), 0.2);
}

class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { TestLog::Clear(); }
    FrameDriver driver;
    MainFrame& f = driver.frame();
};

} // namespace

TEST_F(MainFrameTest, StartsWithTheDefaultPointsAndTheirResults)
{
    EXPECT_EQ(f.GetTitle(), "Kestrilon");
    EXPECT_FALSE(f.GetWindowStyle() & (wxRESIZE_BORDER | wxMAXIMIZE_BOX));
    ASSERT_EQ(f.notebook->GetPageCount(), 4u);
    const char* tabs[] = {"Great Circle Distance", "Great Circle End Point", "Rhumb Line", "Coverage Area"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.notebook->GetPageText(i), tabs[i]);
    EXPECT_EQ(f.notebook->GetSelection(), PageInverse);

    EXPECT_DOUBLE_EQ(f.lat1, -33.73);
    EXPECT_DOUBLE_EQ(f.lon1, 151.25);
    EXPECT_DOUBLE_EQ(f.lat2, 51.5);
    EXPECT_DOUBLE_EQ(f.lon2, -0.45);
    EXPECT_TRUE(f.name1.empty() && f.name2.empty());
    EXPECT_NEAR(f.distance, DefaultDistanceKm, KmTolerance);
    EXPECT_NEAR(f.forwardAzimuth, DefaultAzimuth, 1e-6);
    EXPECT_NEAR(f.reverseAzimuth, DefaultReverseAzimuth, 1e-6);
    EXPECT_EQ(f.inversePanel->distanceText.Strip(wxString::both), "16,999.827");
    EXPECT_DOUBLE_EQ(f.viewCentreLat, 0);
    EXPECT_DOUBLE_EQ(f.viewCentreLon, 0);
    EXPECT_TRUE(f.ellipsoid);
    EXPECT_TRUE(f.shown);

    EXPECT_TRUE(f.zoomInButton->IsShown());
    EXPECT_TRUE(f.zoomOutButton->IsShown());
    for (wxButton* b : {f.panLeftButton, f.panUpButton, f.panDownButton, f.panRightButton})
        EXPECT_FALSE(b->IsShown());
    EXPECT_TRUE(f.flatMap->IsShown());
    EXPECT_GE(f.flatMap->GetSize().x, 644);
    EXPECT_GE(f.flatMap->GetSize().y, 324);
    // The shown page has the room its form needs once GTK has measured it: nothing clipped.
    wxWindow* page = f.notebook->GetCurrentPage();
    EXPECT_GE(page->GetSize().y, page->GetSizer()->CalcMin().y);

    wxMenuBar* bar = f.GetMenuBar();
    EXPECT_TRUE(bar->IsChecked(MainFrame::ID_WGS84));
    EXPECT_TRUE(bar->IsChecked(MainFrame::ID_SHADED_COVERAGE));
    EXPECT_TRUE(bar->IsChecked(MainFrame::ID_RECTANGULAR_MAP));
    EXPECT_FALSE(bar->IsChecked(MainFrame::ID_LATLONG_GRID));
}

TEST_F(MainFrameTest, RecalculateTakesTheTypedPointAndSynchronisesThePages)
{
    // Point 2 latitude typed as 48 degrees (30 minutes stay): 48.5 N.
    f.inversePanel->latDeg2 = 48;
    f.inversePanel->TransferDataToWindow();
    driver.Click(f.recalcButton);
    EXPECT_DOUBLE_EQ(f.lat2, 48.5);
    // echo "-33.73 151.25 48.5 -0.45" | GeodSolve -i -p 6  ->  17154899.045139 m
    EXPECT_NEAR(f.distance, 17154.899045139, KmTolerance);
    EXPECT_DOUBLE_EQ(f.rhumbPanel->lat2, 48.5);
    EXPECT_DOUBLE_EQ(f.coveragePanel->radius, MainFrame::RoundThousandths(f.distance));
    EXPECT_DOUBLE_EQ(f.directPanel->distance, MainFrame::RoundThousandths(f.distance));
    EXPECT_DOUBLE_EQ(f.directPanel->azimuth, MainFrame::RoundThousandths(f.forwardAzimuth));
}

TEST_F(MainFrameTest, HemisphereButtonRecalculatesThroughThePagesCommand)
{
    f.inversePanel->southRadio2->SetValue(true);
    wxCommandEvent radio(wxEVT_RADIOBUTTON, InversePanel::ID_SOUTH2);
    radio.SetEventObject(f.inversePanel->southRadio2);
    f.inversePanel->southRadio2->GetEventHandler()->ProcessEvent(radio);
    FrameDriver::Settle();
    EXPECT_DOUBLE_EQ(f.lat2, -51.5);
    EXPECT_DOUBLE_EQ(f.rhumbPanel->lat2, -51.5);
}

TEST_F(MainFrameTest, FocusChangeAndEnterRecalculate)
{
    const struct
    {
        const char* how;
        double latDeg2;
        double lat2;
    } cases[] = {{"focus", 40, 40.5}, {"enter", 45, 45.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        f.inversePanel->latDeg2 = c.latDeg2;
        f.inversePanel->TransferDataToWindow();
        if (std::string(c.how) == "focus") {
            wxChildFocusEvent focus(f.inversePanel);
            f.inversePanel->GetEventHandler()->ProcessEvent(focus);
            EXPECT_DOUBLE_EQ(f.lat2, c.lat2); // at once, before the page's queued command
            FrameDriver::Settle();
        } else {
            driver.Key(WXK_RETURN);
        }
        EXPECT_DOUBLE_EQ(f.lat2, c.lat2);
        EXPECT_DOUBLE_EQ(f.directPanel->lat1, f.lat1);
    }
}

TEST_F(MainFrameTest, PageChangeCarriesThePointsAndReachesTheSecondPoint)
{
    driver.SelectPage(PageDirect);
    EXPECT_EQ(f.currentPage, PageDirect);
    EXPECT_EQ(f.helpTopic, 5);
    // The End Point page starts at point 1 with the rounded azimuth and distance to point 2.
    EXPECT_DOUBLE_EQ(f.directPanel->lat1, -33.73);
    EXPECT_DOUBLE_EQ(f.directPanel->distance, 16999.827);
    EXPECT_DOUBLE_EQ(f.directPanel->azimuth, MainFrame::RoundThousandths(DefaultAzimuth));
    // Within the three-decimal rounding of azimuth and distance.
    EXPECT_NEAR(f.lat2, 51.5, 2e-3);
    EXPECT_NEAR(f.lon2, -0.45, 2e-3);
}

TEST_F(MainFrameTest, PageChangeSuppressesSynchronisingUntilTheNewPageCalculates)
{
    // wxGTK puts the focus into the new page at every page change; the page
    // then queues its calculation command, which is the first calculation
    // after the change: it releases the suppression, so the next page change
    // carries what was typed.
    driver.SelectPage(PageDirect);
    EXPECT_FALSE(f.syncSuppressed);
    f.directPanel->latDeg1 = 20;
    f.directPanel->TransferDataToWindow();
    driver.SelectPage(PageRhumb);
    EXPECT_DOUBLE_EQ(f.rhumbPanel->lat1, -20.73);
    EXPECT_DOUBLE_EQ(f.directPanel->lat1, -20.73);
    EXPECT_TRUE(f.rhumbMode);
    EXPECT_FALSE(f.syncSuppressed);
}

TEST_F(MainFrameTest, RhumbPageGivesTheEndPointPageGreatCircleValuesThatSurviveThePageChange)
{
    driver.SelectPage(PageRhumb);
    driver.Click(f.recalcButton); // releases the suppression
    driver.Click(f.recalcButton); // synchronises
    EXPECT_GT(f.rhumbDistance, f.distance);
    driver.SelectPage(PageDirect);
    // The great-circle distance of the two points, not the rhumb distance:
    // shown rounded, with the exact distance behind it.
    EXPECT_DOUBLE_EQ(f.directPanel->distance, 16999.827);
    EXPECT_NEAR(f.distance, DefaultDistanceKm, 1e-5);
}

TEST_F(MainFrameTest, EarthModelSwitchRecalculates)
{
    driver.Menu(MainFrame::ID_SPHERICAL);
    EXPECT_FALSE(f.ellipsoid);
    EXPECT_FALSE(f.coveragePanel->ellipsoid);
    EXPECT_NEAR(f.distance, SphereDistanceKm, KmTolerance);
    driver.Menu(MainFrame::ID_WGS84);
    EXPECT_TRUE(f.ellipsoid);
    EXPECT_NEAR(f.distance, DefaultDistanceKm, KmTolerance);
}

TEST_F(MainFrameTest, LeftAndRightClicksSetTheTwoPoints)
{
    f.name1 = "Sydney";
    const int x = 100, y = 80;
    double lon = 0, lat = 0;
    f.flatMap->DeviceToWorld(x, y, lon, lat);
    driver.MapClick(wxEVT_LEFT_DOWN, x, y);
    EXPECT_NEAR(f.lat1, lat, 1e-6);
    EXPECT_NEAR(f.lon1, lon, 1e-6);
    EXPECT_TRUE(f.name1.empty());

    f.flatMap->DeviceToWorld(400, 200, lon, lat);
    driver.MapClick(wxEVT_RIGHT_DOWN, 400, 200);
    EXPECT_NEAR(f.lat2, lat, 1e-6);
    EXPECT_NEAR(f.lon2, lon, 1e-6);
    EXPECT_DOUBLE_EQ(f.inversePanel->lat2, f.lat2);
}

TEST_F(MainFrameTest, RightClickOnTheEndPointPageMovesTheEndPoint)
{
    driver.SelectPage(PageDirect);
    const double lat1 = f.lat1, lon1 = f.lon1;
    double lon = 0, lat = 0;
    f.flatMap->DeviceToWorld(300, 120, lon, lat);
    driver.MapClick(wxEVT_RIGHT_DOWN, 300, 120);
    EXPECT_DOUBLE_EQ(f.lat1, lat1);
    EXPECT_DOUBLE_EQ(f.lon1, lon1);
    // Within the three-decimal rounding of azimuth and distance.
    EXPECT_NEAR(f.directPanel->lat2, lat, 2e-3);
    EXPECT_NEAR(f.directPanel->lon2, lon, 2e-3);
}

TEST_F(MainFrameTest, ZoomPanAndZoomOut)
{
    driver.Click(f.zoomInButton);
    ASSERT_TRUE(f.zoomed);
    ASSERT_NE(f.hiresBitmap, nullptr);
    EXPECT_EQ(f.flatMap->hiResMap, f.hiresBitmap);
    ExpectCentredOn(f, MidLat, MidLon);
    for (wxButton* b : {f.panLeftButton, f.panUpButton, f.panDownButton, f.panRightButton})
        EXPECT_TRUE(b->IsShown());

    const double before = f.viewCentreLat;
    driver.Click(f.panUpButton);
    EXPECT_NEAR(f.viewCentreLat, before + 10, 0.2);
    // Further presses stop where the window meets the picture's top edge.
    for (int i = 0; i < 6; ++i)
        driver.Click(f.panUpButton);
    const double top = f.viewCentreLat;
    driver.Click(f.panUpButton);
    EXPECT_DOUBLE_EQ(f.viewCentreLat, top);
    EXPECT_NEAR(f.flatMap->viewLatMax, 90, 1e-9);

    driver.Click(f.zoomOutButton);
    EXPECT_FALSE(f.zoomed);
    EXPECT_DOUBLE_EQ(f.viewCentreLat, 0);
    EXPECT_DOUBLE_EQ(f.viewCentreLon, 0);
    for (wxButton* b : {f.panLeftButton, f.panUpButton, f.panDownButton, f.panRightButton})
        EXPECT_FALSE(b->IsShown());
}

TEST_F(MainFrameTest, CoverageZoomCentresOnTheCircleCentre)
{
    driver.SelectPage(PageCoverage);
    driver.Click(f.zoomInButton);
    ExpectCentredOn(f, -33.73, 151.25);
}

TEST_F(MainFrameTest, GridAndCoverageStyleToggles)
{
    driver.Menu(MainFrame::ID_LATLONG_GRID);
    EXPECT_TRUE(f.showGrid);
    EXPECT_TRUE(f.flatMap->showGrid);
    driver.Menu(MainFrame::ID_LATLONG_GRID);
    EXPECT_FALSE(f.showGrid);

    // The coverage style is offered, and changes, only on the Coverage Area page.
    EXPECT_FALSE(driver.MenuEnabled(MainFrame::ID_LINED_COVERAGE));
    driver.Menu(MainFrame::ID_LINED_COVERAGE);
    EXPECT_TRUE(f.shadedCoverage);
    driver.SelectPage(PageCoverage);
    EXPECT_TRUE(driver.MenuEnabled(MainFrame::ID_LINED_COVERAGE));
    EXPECT_FALSE(driver.MenuEnabled(MainFrame::ID_MAGNETIC_AZIMUTH));
    driver.Menu(MainFrame::ID_LINED_COVERAGE);
    EXPECT_FALSE(f.shadedCoverage);
    driver.Menu(MainFrame::ID_SHADED_COVERAGE);
    EXPECT_TRUE(f.shadedCoverage);
}

TEST_F(MainFrameTest, NamesClearOnlyWhenThePointMovesFurtherThanTheTolerance)
{
    const struct
    {
        double move; // degrees added to point 1's latitude
        bool kept;
    } cases[] = {{1.4e-4, true}, {1.6e-4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        f.name1 = "Sydney, Australia";
        f.lat1 = -33.73;
        f.SyncPages(false);
        // A degrees field with a fraction is read as decimal degrees.
        f.inversePanel->latDeg1 = 33.73 - c.move;
        f.inversePanel->latMin1 = f.inversePanel->latSec1 = 0;
        f.inversePanel->TransferDataToWindow();
        driver.Click(f.recalcButton);
        EXPECT_EQ(f.name1.empty(), !c.kept);
    }
}

TEST_F(MainFrameTest, HalvesRoundUpToTheThousandth)
{
    const struct
    {
        double value, rounded;
    } cases[] = {
        {1.0625, 1.063},  // exactly half way (1062.5 thousandths): up
        {1.0624999, 1.062},
        {359.9996, 360.0}, // no wrap to 0
        {16999.826567723, 16999.827},
        {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(MainFrame::RoundThousandths(c.value), c.rounded);
    }
}

TEST_F(MainFrameTest, MissingHiresMapIsNotifiedAndTheMapStaysWhole)
{
    MainApp& app = wxGetApp();
    const wxString folder = app.programFolder;
    driver.Click(f.zoomInButton);
    ASSERT_NE(f.flatMap->hiResMap, nullptr);

    app.programFolder = wxFileName::GetTempDir() + "/kestrilon-no-such-folder";
    TestLog::Clear();
    f.LoadHiresMap();
    // Released and forgotten by the flat map too: no pointer to a deleted picture.
    EXPECT_EQ(f.hiresBitmap, nullptr);
    EXPECT_EQ(f.flatMap->hiResMap, nullptr);
    EXPECT_TRUE(TestLog::Contains("Hires map not found, using lores map."));

    driver.Click(f.zoomOutButton);
    driver.Click(f.zoomInButton);
    EXPECT_FALSE(f.zoomed);
    EXPECT_FALSE(f.panUpButton->IsShown());
    app.programFolder = folder;
}
