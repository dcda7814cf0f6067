// Placement, cameras, projection and picking of the map view's scene, and the
// splitting of map segments at the 180-degree meridian, without a display.
#include "gfx/MapGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MapGeometry;

namespace {

// With these sizes the window centre is pixel (322, 162), which later tests rely on.
constexpr float Width = 644, Height = 324; // the view's default size

// Projection times view, the matrix ProjectToPixel takes; the field of view differs between globe
// and map.
glm::mat4 ViewProjection(const Camera& camera, bool globe)
{
    return ProjectionMatrix(FieldOfView(globe, Width, Height), Width, Height) * ViewMatrix(camera);
}

} // namespace

TEST(MapGeometry, PlacesPointsOnTheGlobeWithTheLeftEdgeOfThePictureAt180)
{
    const double R = EarthRadius;
    struct Case { double lat, lon; glm::dvec3 expected; };
    // Longitude 0 lies on -x, 180 on +x and 90 east on -z; latitude rises along +y, so a pole is
    // at plus or minus R on y whatever its longitude.
    const Case cases[] = {
        {0, 0, {-R, 0, 0}},     // mesh angle -180
        {0, 90, {0, 0, -R}},
        {0, -90, {0, 0, R}},
        {0, 180, {R, 0, 0}},
        {90, 45, {0, R, 0}},
        {-90, 0, {0, -R, 0}},
        {45, 180, {R * std::sqrt(0.5), R * std::sqrt(0.5), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        const glm::dvec3 p = GlobePosition(c.lat, c.lon, R);
        EXPECT_NEAR(p.x, c.expected.x, 1e-12);
        EXPECT_NEAR(p.y, c.expected.y, 1e-12);
        EXPECT_NEAR(p.z, c.expected.z, 1e-12);
    }
}

TEST(MapGeometry, PlacesPointsOnTheFlatAndMercatorMaps)
{
    // Mercator ordinates from `echo 0 <lat> | proj +proj=merc +R=1 -f %.10f`:
    // 60 -> 1.3169578969, -45 -> -0.8813735870, 80 -> 2.4362460537.
    struct Case { double lat, lon; bool mercator; double x, z; };
    // Flat map: x is longitude and the second ordinate latitude, both in degrees. Mercator:
    // longitude is divided by 1.564 and the unit-radius Mercator ordinate is scaled by 90 / 2.436.
    const Case cases[] = {
        {10, 20, false, 20, 10},
        {-90, -180, false, -180, -90},
        {60, 90, true, 90 / 1.564, 1.3169578969 / 2.436 * 90},
        {-45, -180, true, -180 / 1.564, -0.8813735870 / 2.436 * 90},
        {80, 0, true, 0, 2.4362460537 / 2.436 * 90},
        {0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon << (c.mercator ? " Mercator" : ""));
        const glm::dvec2 p = MapPosition(c.lat, c.lon, c.mercator);
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.z, 1e-8);
        double lat = 0, lon = 0;
        // MapToLatLon must invert MapPosition to 1e-9 degrees, including at the -180 edge and on
        // the equator.
        MapToLatLon(p.x, p.y, c.mercator, lat, lon);
        EXPECT_NEAR(lat, c.lat, 1e-9);
        EXPECT_NEAR(lon, c.lon, 1e-9);
    }
}

TEST(MapGeometry, WrapsAndClampsTheViewCentre)
{
    struct Case { double lat, lon; bool mercator; double expectedLat, expectedLon; };
    // Longitude wraps into [-180, 180): 180 becomes -180, and 545 drops one turn to 185, then
    // -175. Latitude is clamped to 89.9 on the flat map and 80 on Mercator, in both hemispheres;
    // 79 passes unchanged.
    const Case cases[] = {
        {0, 185, false, 0, -175},    // panning east from 175 by 10
        {0, 180, false, 0, -180},
        {0, -180, false, 0, -180},
        {0, -185, false, 0, 175},
        {0, 545, false, 0, -175},   // a zoom centred beyond one turn
        {0, 1e10, false, 0, -80},
        {95, 0, false, 89.9, 0},
        {-89.95, 0, false, -89.9, 0},
        {95, 0, true, 80, 0},
        {-85, 10, true, -80, 10},
        {79, 10, true, 79, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon << (c.mercator ? " Mercator" : ""));
        double lat = c.lat, lon = c.lon;
        ClampViewCentre(lat, lon, c.mercator);
        EXPECT_DOUBLE_EQ(lat, c.expectedLat);
        EXPECT_DOUBLE_EQ(lon, c.expectedLon);
    }
}

TEST(MapGeometry, CamerasFollowTheZoomAndTheViewCentre)
{
    // Zooming halves the globe camera's distance, and the eye lies that far from the origin, where
    // the globe is centred.
    EXPECT_DOUBLE_EQ(GlobeCamera(10, 20, false).distance, 42.1642);
    EXPECT_DOUBLE_EQ(GlobeCamera(10, 20, true).distance, 21.0821);
    EXPECT_NEAR(glm::length(GlobeCamera(10, 20, true).eye), 21.0821, 1e-12);

    // Unzoomed, the map camera looks at 0, 0 whatever the view centre holds.
    const Camera flat = MapCamera(40, 100, false, false);
    // Unzoomed, the eye sits 1000 above the origin on +y, looking straight down.
    EXPECT_EQ(flat.eye, glm::dvec3(0, 1000, 0));
    EXPECT_EQ(flat.target, glm::dvec3(0, 0, 0));
    EXPECT_EQ(flat.distance, 1000);

    const Camera zoomed = MapCamera(40, 100, true, false);
    // Zoomed, the eye is 500 above the view centre, placed at x = longitude and z = latitude.
    EXPECT_EQ(zoomed.eye, glm::dvec3(100, 500, 40));
    EXPECT_EQ(zoomed.target, glm::dvec3(100, 0, 40));

    const Camera mercator = MapCamera(60, 90, true, true);
    // The zoomed Mercator target uses MapPosition's Mercator coordinates, matching the 60, 90 row
    // of the placement test.
    EXPECT_NEAR(mercator.target.x, 90 / 1.564, 1e-12);
    EXPECT_NEAR(mercator.target.z, 1.3169578969 / 2.436 * 90, 1e-8);
    EXPECT_EQ(mercator.distance, 500);
}

TEST(MapGeometry, FieldOfViewFitsTheWholeMapToTheWindowWidth)
{
    // The globe's field of view is a fixed pi/10; the map's is the horizontal angle 2 atan(0.18)
    // scaled by height over width.
    EXPECT_FLOAT_EQ(FieldOfView(true, Width, Height), static_cast<float>(Pi / 10));
    EXPECT_NEAR(FieldOfView(false, Width, Height), 2 * std::atan(0.18) * 324 / 644, 1e-6);
    // The map's edges at +-180 degrees fall on the window's edges, within the
    // 2.6 pixels that scaling the angle instead of its tangent leaves.
    const glm::mat4 vp = ViewProjection(MapCamera(0, 0, false, false), false);
    glm::dvec2 west, east, centre;
    ASSERT_TRUE(ProjectToPixel(vp, {-180, 0, 0}, Width, Height, west));
    ASSERT_TRUE(ProjectToPixel(vp, {180, 0, 0}, Width, Height, east));
    ASSERT_TRUE(ProjectToPixel(vp, {0, 0, 0}, Width, Height, centre));
    EXPECT_NEAR(west.x, 0, 3);
    EXPECT_NEAR(east.x, Width, 3);
    // The camera target projects exactly to the window centre.
    EXPECT_NEAR(centre.x, Width / 2, 1e-3);
    EXPECT_NEAR(centre.y, Height / 2, 1e-3);
}

TEST(MapGeometry, ProjectionPutsNorthUpAndEastRight)
{
    struct Case { bool globe; Camera camera; };
    // Zoomed and unzoomed, globe, flat and Mercator cameras must all show north up and east right.
    const Case cases[] = {
        {true, GlobeCamera(0, 0, false)},
        {true, GlobeCamera(-30, 150, true)},
        {false, MapCamera(0, 0, false, false)},
        {false, MapCamera(20, -60, true, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.globe ? "globe " : "map ") << c.camera.distance);
        const glm::mat4 vp = ViewProjection(c.camera, c.globe);
        double lat = 0, lon = 0;
        if (c.globe) {
            // For the globe, the point under the view is recovered by inverting GlobePosition:
            // latitude from y, longitude from atan2(z, x) plus 180, since longitude 0 lies on -x.
            const glm::dvec3 eye = glm::normalize(c.camera.eye);
            lat = std::asin(eye.y) * 180 / Pi;
            lon = std::atan2(eye.z, eye.x) * 180 / Pi + 180;
        } else {
            // For the maps the target is read as flat coordinates even on Mercator, and neighbours
            // are placed flat too, so only orientation is tested.
            MapToLatLon(c.camera.target.x, c.camera.target.z, false, lat, lon);
        }
        const auto place = [&](double dLat, double dLon) {
            return c.globe ? GlobePosition(lat + dLat, lon + dLon, EarthRadius)
                           : glm::dvec3(lon + dLon, 0, lat + dLat);
        };
        glm::dvec2 centre, east, north;
        ASSERT_TRUE(ProjectToPixel(vp, place(0, 0), Width, Height, centre));
        ASSERT_TRUE(ProjectToPixel(vp, place(0, 5), Width, Height, east));
        ASSERT_TRUE(ProjectToPixel(vp, place(5, 0), Width, Height, north));
        EXPECT_NEAR(centre.x, Width / 2, 1e-3);
        EXPECT_NEAR(centre.y, Height / 2, 1e-3);
        // Five degrees east must move more than 5 pixels right on nearly the same row; five
        // degrees north must move up, to a smaller y, in the same column.
        EXPECT_GT(east.x, centre.x + 5);
        EXPECT_NEAR(east.y, centre.y, 1.5);
        EXPECT_LT(north.y, centre.y - 5);
        EXPECT_NEAR(north.x, centre.x, 1e-3);
    }
}

TEST(MapGeometry, PixelAnglesIgnoreOffsetsUnderOnePixel)
{
    const double fov = Pi / 10;
    double v = 1, u = 1;
    // (322.5, 161.2) is under a pixel from the centre (322, 162), so both angles come out exactly
    // zero.
    PixelAngles(322.5, 161.2, Width, Height, fov, v, u);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(u, 0);
    PixelAngles(Width, 0, Width, Height, fov, v, u);
    // The top edge is half of pi/10, 9 degrees; across, the focal length in pixels is 162 /
    // tan(fov / 2), and 322 pixels give atan(322 / focal).
    EXPECT_NEAR(v, 9, 1e-9); // the top edge lies half the field of view up
    EXPECT_NEAR(u, std::atan(322 / (162 / std::tan(Pi / 20))) * 180 / Pi, 1e-9);
}

TEST(MapGeometry, PickingTheMapsRoundTripsTheProjection)
{
    struct Case { double lat, lon; bool mercator, zoomed; double viewLat, viewLon; };
    const Case cases[] = {
        {-33.73, 151.25, false, false, 0, 0},
        {51.5, -10.45, false, false, 40, 40},
        {-89, 179, false, false, 0, 0},
        {60, -120, true, false, 0, 0},
        {-75, 170, true, false, 0, 0},
        {12.5, 33.3, false, true, 10, 30},
        {45, 10, true, true, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon << (c.mercator ? " Mercator" : "")
                                        << (c.zoomed ? " zoomed" : ""));
        // Projects a map point to a pixel with the same camera and field of view, then picks it
        // back; 0.01 degree allows for float matrices.
        const Camera camera = MapCamera(c.viewLat, c.viewLon, c.zoomed, c.mercator);
        const float fov = FieldOfView(false, Width, Height);
        const glm::mat4 vp = ProjectionMatrix(fov, Width, Height) * ViewMatrix(camera);
        const glm::dvec2 p = MapPosition(c.lat, c.lon, c.mercator);
        glm::dvec2 pixel;
        ASSERT_TRUE(ProjectToPixel(vp, {p.x, 0, p.y}, Width, Height, pixel));
        double lat = 0, lon = 0;
        ASSERT_TRUE(PickMap(pixel.x, pixel.y, Width, Height, fov, camera, c.mercator, lat, lon));
        EXPECT_NEAR(lat, c.lat, 0.01);
        EXPECT_NEAR(lon, c.lon, 0.01);
    }
}

TEST(MapGeometry, PickingOffTheMapGivesFalse)
{
    const float fov = FieldOfView(false, Width, Height);
    double lat = 0, lon = 0;
    // Unzoomed flat map: the centre is 0, 0 whatever the view centre holds.
    EXPECT_TRUE(PickMap(322, 162, Width, Height, fov, MapCamera(45, 45, false, false), false, lat, lon));
    // The centre pixel picks exactly 0, 0.
    EXPECT_EQ(lat, 0);
    EXPECT_EQ(lon, 0);
    // The black bands beside the Mercator map lie beyond +-180 degrees.
    EXPECT_FALSE(PickMap(30, 162, Width, Height, fov, MapCamera(0, 0, false, true), true, lat, lon));
    // PickMap still fills lat and lon when it returns false, here west of -180, so callers must
    // check the result first.
    EXPECT_LT(lon, -180);
    EXPECT_FALSE(PickMap(620, 162, Width, Height, fov, MapCamera(0, 0, false, true), true, lat, lon));
    // Zoomed in at 80 degrees north, the black band above the Mercator map's
    // northern edge (80 degrees) lies in the window's upper half.
    const Camera north = MapCamera(80, 0, true, true);
    const glm::mat4 vp = ProjectionMatrix(fov, Width, Height) * ViewMatrix(north);
    glm::dvec2 edge;
    // MapHalfHeight is the map's northern edge, and its pixel row separates the map from the band.
    ASSERT_TRUE(ProjectToPixel(vp, {0, 0, MapHalfHeight}, Width, Height, edge));
    // Two pixels below the edge is on the map, south of 80; two above is off it, yet a latitude
    // between 80 and 90 is still reported.
    EXPECT_TRUE(PickMap(322, edge.y + 2, Width, Height, fov, north, true, lat, lon));
    EXPECT_LT(lat, 80);
    EXPECT_FALSE(PickMap(322, edge.y - 2, Width, Height, fov, north, true, lat, lon));
    EXPECT_GT(lat, 80);
    EXPECT_LT(lat, 90);
    // Zoomed in near the pole, the window's top row lies beyond it.
    EXPECT_FALSE(PickMap(322, 0, Width, Height, fov, MapCamera(85, 0, true, false), false, lat, lon));
    // The flat map reports a latitude beyond 90 rather than clamping it.
    EXPECT_GT(lat, 90);
}
