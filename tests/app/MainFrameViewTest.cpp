// The main window with its OpenGL view: the Mercator and Globe commands put
// the view in the flat map's place, zoom and pan turn the globe, clicks on
// the view set the points where the view's picking puts them.
#include "tests/app/FrameDriver.h"

#include "tests/support/TestLog.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace {

// Spherical midpoint of the default points, half way along the sphere's geodesic:
// echo "-33.73 151.25 -40.42127459078 8502229.818474" | GeodSolve -e 6371000 0 -p 6
const double MidLat = 29.04985881996, MidLon = 105.10425787603;

const char* const MercatorWarning = "Warning: The Mercator Projection can only display locations between "
                                    "80\u00B0S and 80\u00B0N.  \nOne of your selected locations will not be "
                                    "visible in this view.\n";

class MainFrameViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestLog::Clear();
        ASSERT_TRUE(f.directXAvailable) << "the tests need OpenGL";
    }
    // Draws a frame now, so the view's camera and projection are those of the shown state.
    void Draw() { ASSERT_TRUE(f.dxMaps->renderImage().IsOk()); }
    FrameDriver driver;
    MainFrame& f = driver.frame();
};

} // namespace

TEST(MainFrameWithOpenGL, StartsOnTheFlatMapWithTheViewReadyAndNoNotice)
{
    TestLog::Clear();
    FrameDriver driver;
    MainFrame& f = driver.frame();
    EXPECT_TRUE(f.directXAvailable);
    EXPECT_FALSE(f.dxMaps->IsShown());
    EXPECT_TRUE(f.flatMap->IsShown());
    EXPECT_TRUE(driver.MenuEnabled(MainFrame::ID_MERCATOR));
    EXPECT_TRUE(driver.MenuEnabled(MainFrame::ID_GLOBE_VIEW));
    // The view's first frames were drawn unseen while it is hidden: the
    // first switch to the globe or the Mercator map finds the picture and
    // both meshes built.
    EXPECT_TRUE(f.dxMaps->mapTexture.isValid());
    EXPECT_TRUE(f.dxMaps->sphereMesh.isValid());
    EXPECT_TRUE(f.dxMaps->flatMesh.isValid());
    // The data folder holds the high-resolution map: nothing to report.
    EXPECT_FALSE(TestLog::Contains("Failed to set up OpenGL."));
    EXPECT_FALSE(TestLog::Contains("Hires map not found"));
}

TEST_F(MainFrameViewTest, GlobeAndMercatorShowTheViewInTheFlatMapsPlace)
{
    const wxRect flatPlace = f.flatMap->GetRect();
    driver.Menu(MainFrame::ID_GLOBE_VIEW);
    EXPECT_EQ(f.mapMode, MapGlobe);
    EXPECT_TRUE(f.dxViewActive);
    EXPECT_TRUE(f.dxMaps->IsShown());
    EXPECT_FALSE(f.flatMap->IsShown());
    EXPECT_EQ(f.dxMaps->GetRect(), flatPlace);
    EXPECT_TRUE(f.dxMaps->globe);
    EXPECT_FALSE(f.dxMaps->mercator);
    EXPECT_TRUE(f.panLeftButton->IsShown()); // the globe always turns
    // Centred on the points' midpoint, with the window's points and path.
    EXPECT_NEAR(f.dxMaps->viewLat, MidLat, 1e-6);
    EXPECT_NEAR(f.dxMaps->viewLon, MidLon, 1e-6);
    EXPECT_DOUBLE_EQ(f.dxMaps->lat1, -33.73);
    EXPECT_DOUBLE_EQ(f.dxMaps->lon2, -0.45);
    EXPECT_DOUBLE_EQ(f.dxMaps->distance, f.distance);
    EXPECT_TRUE(f.dxMaps->ellipsoid);

    driver.Menu(MainFrame::ID_MERCATOR);
    EXPECT_EQ(f.mapMode, MapMercator);
    EXPECT_TRUE(f.dxMaps->IsShown());
    EXPECT_FALSE(f.flatMap->IsShown());
    EXPECT_TRUE(f.dxMaps->mercator);
    EXPECT_FALSE(f.dxMaps->globe);
    EXPECT_DOUBLE_EQ(f.dxMaps->viewLat, 0);
    EXPECT_DOUBLE_EQ(f.dxMaps->viewLon, 0);
    EXPECT_FALSE(f.panLeftButton->IsShown()); // unzoomed
    EXPECT_FALSE(TestLog::Contains("Warning: The Mercator"));

    driver.Menu(MainFrame::ID_RECTANGULAR_MAP);
    EXPECT_EQ(f.mapMode, MapRectangular);
    EXPECT_FALSE(f.dxViewActive);
    EXPECT_FALSE(f.dxMaps->IsShown());
    EXPECT_TRUE(f.flatMap->IsShown());
    EXPECT_EQ(f.flatMap->GetRect(), flatPlace);
}

TEST_F(MainFrameViewTest, PanTurnsTheGlobeAndZoomBringsItCloser)
{
    driver.Menu(MainFrame::ID_GLOBE_VIEW);
    driver.Click(f.panRightButton);
    driver.Click(f.panUpButton);
    EXPECT_NEAR(f.dxMaps->viewLon, MidLon + 10, 1e-6);
    EXPECT_NEAR(f.dxMaps->viewLat, MidLat + 10, 1e-6);
    Draw();
    const double farCamera = f.dxMaps->cameraDistance;

    // Zooming in keeps the globe's centre and halves the camera's distance.
    driver.Click(f.zoomInButton);
    EXPECT_TRUE(f.zoomed);
    EXPECT_TRUE(f.dxMaps->zoomed);
    EXPECT_NEAR(f.dxMaps->viewLat, MidLat + 10, 1e-6);
    Draw();
    EXPECT_NEAR(f.dxMaps->cameraDistance, farCamera / 2, 1e-9);

    // Turned further while zoomed, then back on the flat map, which continues
    // there as far as its zoom window stays inside the picture.
    driver.Click(f.panLeftButton);
    driver.Menu(MainFrame::ID_RECTANGULAR_MAP);
    EXPECT_TRUE(f.zoomed);
    const double halfLon = (f.flatMap->viewLonMax - f.flatMap->viewLonMin) / 2;
    EXPECT_NEAR(f.viewCentreLon, std::min(MidLon, 180 - halfLon), 0.2);
    driver.Menu(MainFrame::ID_GLOBE_VIEW);

    // Zooming out resets the window's centre, the globe keeps its own.
    driver.Click(f.zoomOutButton);
    EXPECT_FALSE(f.dxMaps->zoomed);
    EXPECT_DOUBLE_EQ(f.viewCentreLat, 0);
    EXPECT_DOUBLE_EQ(f.viewCentreLon, 0);
    EXPECT_NE(f.dxMaps->viewLon, 0);
    Draw();
    EXPECT_NEAR(f.dxMaps->cameraDistance, farCamera, 1e-9);
}

TEST_F(MainFrameViewTest, ClicksOnTheViewSetThePointsThePickingGives)
{
    for (int mode : {MainFrame::ID_GLOBE_VIEW, MainFrame::ID_MERCATOR}) {
        SCOPED_TRACE(mode);
        driver.Menu(mode);
        Draw();
        const wxSize size = f.dxMaps->canvas->GetClientSize();
        const int x = size.x / 2 + 40, y = size.y / 2 - 30;
        double lat = 0, lon = 0;
        ASSERT_TRUE(f.dxMaps->screenToLatLon(x, y, &lat, &lon));
        f.name1 = "Sydney";
        driver.MapClick(wxEVT_LEFT_DOWN, x, y);
        // The pages keep the point to the second of arc.
        EXPECT_NEAR(f.lat1, lat, 1e-4);
        EXPECT_NEAR(f.lon1, lon, 1e-4);
        EXPECT_TRUE(f.name1.empty());
        EXPECT_DOUBLE_EQ(f.dxMaps->lat1, f.lat1); // pushed into the view

        driver.MapClick(wxEVT_RIGHT_DOWN, x - 80, y + 60);
        ASSERT_TRUE(f.dxMaps->screenToLatLon(x - 80, y + 60, &lat, &lon));
        EXPECT_NEAR(f.lat2, lat, 1e-4);
        EXPECT_NEAR(f.lon2, lon, 1e-4);
    }

    // Off the globe's disc the click is ignored.
    driver.Menu(MainFrame::ID_GLOBE_VIEW);
    Draw();
    const double lat1 = f.lat1, lon1 = f.lon1;
    driver.MapClick(wxEVT_LEFT_DOWN, 2, 2);
    EXPECT_DOUBLE_EQ(f.lat1, lat1);
    EXPECT_DOUBLE_EQ(f.lon1, lon1);
}

TEST_F(MainFrameViewTest, ClicksOnTheBlackBeyondTheMercatorMapSetNoPoint)
{
    // Zoomed in and panned to the north: the map's northern edge (80 degrees)
    // crosses the window, with the black band above it, and its eastern edge
    // (180 degrees) stands to the right of the view's centre.
    driver.Menu(MainFrame::ID_MERCATOR);
    driver.Click(f.zoomInButton);
    for (int i = 0; i < 6; ++i)
        driver.Click(f.panUpButton);
    const wxImage image = f.dxMaps->renderImage();
    ASSERT_TRUE(image.IsOk());
    ASSERT_DOUBLE_EQ(f.dxMaps->viewLat, 80);
    const int w = image.GetWidth(), h = image.GetHeight();
    const auto isBlack = [&](int x, int y) {
        return image.GetRed(x, y) < 8 && image.GetGreen(x, y) < 8 && image.GetBlue(x, y) < 8;
    };
    const int x = w / 2 - 40;
    int edge = 0;
    while (edge < h && isBlack(x, edge))
        ++edge;
    ASSERT_GT(edge, 20) << "no band above the map";
    ASSERT_LT(edge, h - 20);
    // Zoomed, 180 units fill the window's width; the map is 1.564 units to the
    // degree of longitude.
    const double unitsPerPixel = 180.0 / w;
    const int eastEdge = static_cast<int>(w / 2 + (180 - f.dxMaps->viewLon) / 1.564 / unitsPerPixel);
    ASSERT_LT(eastEdge + 6, w);
    const wxPoint offTheMap[] = {{x, edge - 6}, {x, 3}, {eastEdge + 6, h - 10}};
    for (const wxPoint& p : offTheMap) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << ", " << p.y);
        ASSERT_TRUE(isBlack(p.x, p.y));
        const double lat1 = f.lat1, lon1 = f.lon1;
        driver.RealMapClick(wxMOUSE_BTN_LEFT, p.x, p.y);
        EXPECT_DOUBLE_EQ(f.lat1, lat1);
        EXPECT_DOUBLE_EQ(f.lon1, lon1);
    }

    // Just inside the northern edge the click sets point 1, where the
    // Mercator ordinate is (90 - 6 pixels in units) / 90 × ln tan 85°.
    driver.RealMapClick(wxMOUSE_BTN_LEFT, x, edge + 6);
    const double psi = (90 - 6 * unitsPerPixel) / 90 * std::log(std::tan(85 * M_PI / 180));
    EXPECT_NEAR(f.lat1, std::atan(std::sinh(psi)) * 180 / M_PI, 0.3);
    EXPECT_NEAR(f.lon1, f.dxMaps->viewLon - 40 * unitsPerPixel * 1.564, 0.3);
}

TEST_F(MainFrameViewTest, ClickAtTheGlobesCentrePicksItsViewCentre)
{
    driver.Menu(MainFrame::ID_GLOBE_VIEW);
    Draw();
    const wxSize size = f.dxMaps->canvas->GetClientSize();
    driver.MapClick(wxEVT_LEFT_DOWN, size.x / 2, size.y / 2);
    // Within half a pixel of the centre: well under half a degree.
    EXPECT_NEAR(f.lat1, MidLat, 0.5);
    EXPECT_NEAR(f.lon1, MidLon, 0.5);
}

TEST_F(MainFrameViewTest, MercatorWarnsOnceOfAPointBeyond80Degrees)
{
    const struct
    {
        double lat2;
        bool warned;
    } cases[] = {{80.0, false}, {80.01, true}, {-80.01, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lat2);
        driver.Menu(MainFrame::ID_RECTANGULAR_MAP);
        f.lat2 = c.lat2;
        TestLog::Clear();
        driver.Menu(MainFrame::ID_MERCATOR);
        int warnings = 0;
        for (const auto& m : TestLog::Messages())
            warnings += m.text == MercatorWarning;
        EXPECT_EQ(warnings, c.warned ? 1 : 0);
        EXPECT_TRUE(f.dxMaps->IsShown());
    }
}
