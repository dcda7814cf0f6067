// The map view's geometry that needs the earth model: picking on the globe,
// and the points of paths and coverage circles, checked against GeographicLib.
#include "gfx/MapGeometry.h"
#include "views/GlobePicking.h"
#include "views/PathPoints.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace MapGeometry;

namespace {

// The window size in pixels that every projection and pick in this file shares; the pixel a point
// is drawn at and the angles read back from that pixel agree only when both use these same
// numbers.
constexpr float Width = 644, Height = 324;

// A globe point drawn at a pixel and picked back from it.
bool RoundTrip(double viewLat, double viewLon, bool zoomed, double lat, double lon, double& pickedLat,
               double& pickedLon)
{
    // The camera for this view and zoom; its distance is passed to PickGlobe below, so the pick
    // starts from where the point was drawn.
    const Camera camera = GlobeCamera(viewLat, viewLon, zoomed);
    // One field of view feeds both the projection and PixelAngles; if the two used different ones,
    // every picked point would drift from the drawn one.
    const float fov = FieldOfView(true, Width, Height);
    // Projection times view, so a globe position is first moved into the camera's frame and then
    // projected.
    const glm::mat4 vp = ProjectionMatrix(fov, Width, Height) * ViewMatrix(camera);
    glm::dvec2 pixel;
    // If ProjectToPixel cannot place the point in the window, the round trip fails here rather
    // than picking from a meaningless pixel.
    if (!ProjectToPixel(vp, GlobePosition(lat, lon, EarthRadius), Width, Height, pixel))
        return false;
    double v = 0, u = 0;
    // Turns the pixel back into the two angles v and u that PickGlobe takes.
    PixelAngles(pixel.x, pixel.y, Width, Height, fov, v, u);
    return PickGlobe(viewLat, viewLon, camera.distance, v, u, pickedLat, pickedLon);
}

} // namespace

TEST(GlobePicking, PickingTheGlobeRoundTripsTheProjection)
{
    struct Case { double viewLat, viewLon; bool zoomed; double lat, lon; };
    // Each point must project and pick back, or the ASSERT below stops the test, so every case
    // pairs a view with a point it can see: unzoomed views, zoomed ones, one across the 180-degree
    // meridian and one over the pole.
    const Case cases[] = {
        {0, 0, false, 10, 20},
        {0, 0, false, -45, -50},
        {0, 0, false, 60, 0.1 + 40},
        {-33.73, 151.25, false, -20, 170},
        {-33.73, 151.25, false, -60, 120},
        {50, -170, false, 60, 170},       // across the 180-degree meridian
        {89.9, 0, false, 70, 135},        // over the pole
        {20, 10, true, 25, 18},
        {-10, -70, true, -5, -78},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.viewLat << ", " << c.viewLon << " point " << c.lat
                                        << ", " << c.lon << (c.zoomed ? " zoomed" : ""));
        double lat = 0, lon = 0;
        ASSERT_TRUE(RoundTrip(c.viewLat, c.viewLon, c.zoomed, c.lat, c.lon, lat, lon));
        EXPECT_NEAR(lat, c.lat, 0.01);
        // Longitudes are compared modulo 360, so a pick of -190 for 170 passes: remainder(-360,
        // 360) is 0.
        EXPECT_NEAR(std::remainder(lon - c.lon, 360), 0, 0.01);
    }
}

TEST(GlobePicking, ThePixelAtTheCentreIsTheViewCentre)
{
    double lat = 0, lon = 0;
    // Angles 0, 0 are the ray through the window's centre, which must land exactly on the view
    // centre.
    ASSERT_TRUE(PickGlobe(-33.73, 151.25, BaseDistance, 0, 0, lat, lon));
    EXPECT_NEAR(lat, -33.73, 1e-9);
    EXPECT_NEAR(lon, 151.25, 1e-9);
    // Longitude 180 comes back as -180.
    ASSERT_TRUE(PickGlobe(0, 180, BaseDistance, 0, 0, lat, lon));
    EXPECT_EQ(lon, -180); // 180 itself is reported as -180
}

TEST(GlobePicking, ClicksBesideTheDiscGiveFalse)
{
    const float fov = FieldOfView(true, Width, Height);
    struct Case { double x, y; bool zoomed; };
    // The window's two corners, 2 pixels in, and a pixel 170 to the right of the centre (322, 162)
    // on the middle row all lie beside the unzoomed disc.
    const Case cases[] = {{2, 2, false}, {Width - 3, Height - 3, false}, {322 + 170, 162, false},
                          {2, 2, true} /* zoomed, the disc fills the window's height */};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << (c.zoomed ? " zoomed" : ""));
        double v = 0, u = 0, lat = 0, lon = 0;
        PixelAngles(c.x, c.y, Width, Height, fov, v, u);
        EXPECT_FALSE(PickGlobe(0, 0, GlobeCamera(0, 0, c.zoomed).distance, v, u, lat, lon));
    }
    double v = 0, u = 0, lat = 0, lon = 0;
    // 150 pixels right of the centre is still on the unzoomed disc, near its eastern edge.
    PixelAngles(322 + 150, 162, Width, Height, fov, v, u);
    EXPECT_TRUE(PickGlobe(0, 0, BaseDistance, v, u, lat, lon));
    EXPECT_GT(lon, 60); // near the eastern limb
    // The top middle pixel is on the disc only because zooming makes the disc fill the window's
    // height.
    PixelAngles(322, 2, Width, Height, fov, v, u);
    EXPECT_TRUE(PickGlobe(0, 0, GlobeCamera(0, 0, true).distance, v, u, lat, lon));
}

TEST(PathPoints, StepCountsChangeAt5000Kilometres)
{
    // 5000 km itself already takes the larger counts, for paths and spokes alike.
    EXPECT_EQ(PathSteps(4999.999), 100);
    EXPECT_EQ(PathSteps(5000), 300);
    EXPECT_EQ(SpokeSteps(4999.999), 40);
    EXPECT_EQ(SpokeSteps(5000), 100);
}

TEST(PathPoints, GreatCirclePointsLieEvenlyOnTheGeodesic)
{
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    // Flattening 0 makes this a sphere of radius 6371 km, the model used when ellipsoid is false.
    const GeographicLib::Geodesic sphere(6371000, 0);
    struct Case { double lat1, lon1, lat2, lon2; bool ellipsoid; int steps; };
    // A long path on both models, a short hop across the 180-degree meridian, and a path of 0.001
    // degrees, about 111 m.
    const Case cases[] = {
        {-33.73, 151.25, 51.5, -0.45, true, 300},
        {-33.73, 151.25, 51.5, -0.45, false, 300},
        {10, 179, 12, -179, true, 100},
        {0, 0, 0, 0.001, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat1 << ", " << c.lon1 << " to " << c.lat2 << ", " << c.lon2
                                        << (c.ellipsoid ? " WGS84" : " sphere"));
        const GeographicLib::Geodesic& model = c.ellipsoid ? wgs84 : sphere;
        const std::vector<PathPoint> points =
            GreatCirclePoints(c.steps, c.lat1, c.lon1, c.lat2, c.lon2, c.ellipsoid);
        // steps + 1 points, because both ends are included.
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.steps + 1));
        double total = 0;
        model.Inverse(c.lat1, c.lon1, c.lat2, c.lon2, total);
        for (int i : {0, c.steps / 3, c.steps / 2, c.steps}) {
            double fromStart = 0, toEnd = 0;
            model.Inverse(c.lat1, c.lon1, points[i].lat, points[i].lon, fromStart);
            model.Inverse(points[i].lat, points[i].lon, c.lat2, c.lon2, toEnd);
            // Point i lies i / steps of the way along: with 300 steps, point 100 is a third of the
            // total, within a metre.
            EXPECT_NEAR(fromStart, total * i / c.steps, 1.0) << "point " << i;
            // The distances to both ends add up to the total only for a point on the shortest
            // path.
            EXPECT_NEAR(fromStart + toEnd, total, 1.0) << "point " << i; // on the shortest path
        }
    }
    // Zero steps gives no points at all, not a lone start point.
    EXPECT_TRUE(GreatCirclePoints(0, 0, 0, 10, 10, true).empty());
}

TEST(PathPoints, RhumbPointsKeepOneBearing)
{
    const std::vector<PathPoint> points = RhumbPoints(100, -33.73, 151.25, 51.5, -0.45, false);
    ASSERT_EQ(points.size(), 101u);
    EXPECT_NEAR(points.back().lat, 51.5, 1e-6);
    EXPECT_NEAR(std::remainder(points.back().lon + 0.45, 360), 0, 1e-6);
    // Constant bearing: equal steps in isometric latitude along equal steps of longitude.
    const auto psi = [](double lat) { return std::log(std::tan((45 + lat / 2) * M_PI / 180)); };
    // On a rhumb line the change in longitude over the change in isometric latitude is the same
    // for every step; this is the ratio of the first step.
    const double ratio = (points[1].lon - points[0].lon) / (psi(points[1].lat) - psi(points[0].lat));
    for (int i : {25, 50, 99}) {
        const double r = (points[i + 1].lon - points[i].lon) / (psi(points[i + 1].lat) - psi(points[i].lat));
        // The tolerance is relative, so it scales with the ratio.
        EXPECT_NEAR(r, ratio, 1e-6 * std::abs(ratio)) << "step " << i;
    }
}

TEST(PathPoints, CirclePointsLieAtTheRadius)
{
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    const GeographicLib::Geodesic sphere(6371000, 0);
    for (bool ellipsoid : {true, false}) {
        SCOPED_TRACE(ellipsoid ? "WGS84" : "sphere");
        const std::vector<PathPoint> rim = CirclePoints(-33.73, 151.25, 2500, ellipsoid);
        // One point per degree of azimuth plus a closing point: rim[k] lies at azimuth k, and the
        // last point repeats the first.
        ASSERT_EQ(rim.size(), 361u);
        EXPECT_NEAR(rim.front().lat, rim.back().lat, 1e-9);
        for (int azimuth : {0, 45, 90, 180, 270, 359}) {
            double s12 = 0, azi1 = 0, azi2 = 0;
            (ellipsoid ? wgs84 : sphere)
                .Inverse(-33.73, 151.25, rim[azimuth].lat, rim[azimuth].lon, s12, azi1, azi2);
            // The circle's radius of 2500 km, checked in metres to within one.
            EXPECT_NEAR(s12, 2500000, 1.0) << "azimuth " << azimuth;
            // GeographicLib reports azimuths between -180 and 180, so 270 comes back as -90;
            // remainder(-360, 360) = 0 accepts it.
            EXPECT_NEAR(std::remainder(azi1 - azimuth, 360), 0, 1e-6) << "azimuth " << azimuth;
        }
    }
}
