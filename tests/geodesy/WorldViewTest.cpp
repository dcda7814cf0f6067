/*
 * Checks the local frame that CWorld::SetViewpoint derives from a latitude, longitude and radius
 * in metres, and the ray solution RayToSurface builds on it. Expected values are worked out
 * independently: the unit vector up, the textbook north, east and down tangent vectors, and the
 * limb of a sphere of EarthRadius. RayToSurface is checked by turning its off-axis angle, azimuth
 * and range back into a point with the frame vectors and requiring that point to lie on the
 * sphere. A default-constructed CWorld must look down from Geostationary over 0, 0.
 */
#include "geodesy/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Sphere radius in metres that the tangent distance, limb angle and picked points are tested
// against.
constexpr double EarthRadius = 6378137;       // m
// Viewing distance from the centre, in metres, that a default CWorld uses.
constexpr double Geostationary = 42164570.0;  // m

struct Vector
{
    double x, y, z;
};

// Used only for the length of the picked point.
double Dot(const Vector& a, const Vector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Compares each component separately, so a failure reports which axis differs.
void ExpectVector(const Vector& actual, const Vector& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// The frame against the textbook local frame of a sphere, from the library's
// trigonometry.
TEST(SetViewpoint, FillsTheLocalFrame)
{
    struct Case
    {
        double lat, lon, radius;
    };
    // Includes a viewpoint 0.1 degree from the south pole beside the antimeridian and one exactly
    // on -180, where the east vector must still be (-sin lambda, cos lambda, 0).
    const Case cases[] = {
        {0, 0, Geostationary},   {-33.73, 151.25, 20000000}, {51.5, -0.45, 9000000},
        {-89.9, 179.9, 8378137}, {45, -180, Geostationary},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        CWorld world;
        world.SetViewpoint(c.lat, c.lon, c.radius);
        // With up = (cos phi cos lambda, cos phi sin lambda, sin phi), north is its derivative in
        // phi, east its normalised derivative in lambda, and down is -up.
        const double phi = c.lat * M_PI / 180, lambda = c.lon * M_PI / 180;
        const Vector up{std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda),
                        std::sin(phi)};
        // Position is held to 1e-6 m because it scales with radii of up to 4.2e7 m; unit vectors
        // are held to 1e-12.
        ExpectVector({world.viewX, world.viewY, world.viewZ},
                     {c.radius * up.x, c.radius * up.y, c.radius * up.z}, 1e-6);
        ExpectVector(
            {world.northX, world.northY, world.northZ},
            {-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)},
            1e-12);
        ExpectVector({world.eastX, world.eastY, world.eastZ},
                     {-std::sin(lambda), std::cos(lambda), 0}, 1e-12);
        ExpectVector({world.downX, world.downY, world.downZ}, {-up.x, -up.y, -up.z}, 1e-12);
        // The line of sight to the limb meets the sphere's radius at a right angle, so tangent
        // distance is sqrt(r^2 - R^2) and the limb angle is asin(R / r).
        EXPECT_NEAR(world.tangentDistance,
                    std::sqrt(c.radius * c.radius - EarthRadius * EarthRadius), 1e-6);
        EXPECT_NEAR(world.limbAngleDeg, std::asin(EarthRadius / c.radius) * 180 / M_PI, 1e-12);
        EXPECT_NEAR(world.limbAngleRad, std::asin(EarthRadius / c.radius), 1e-12);
        // viewRadius is stored as given, so exact equality holds.
        EXPECT_EQ(world.viewRadius, c.radius);
    }
}

TEST(SetViewpoint, DefaultObjectLooksDownFromTheGeostationaryRadius)
{
    const CWorld world;
    // A default CWorld matches SetViewpoint(0, 0, Geostationary): up is +x, so north is +z, east
    // +y and down -x.
    EXPECT_NEAR(world.viewX, Geostationary, 1e-6);
    EXPECT_NEAR(world.viewY, 0, 1e-6);
    EXPECT_NEAR(world.viewZ, 0, 1e-6);
    ExpectVector({world.northX, world.northY, world.northZ}, {0, 0, 1}, 1e-15);
    ExpectVector({world.eastX, world.eastY, world.eastZ}, {0, 1, 0}, 1e-15);
    ExpectVector({world.downX, world.downY, world.downZ}, {-1, 0, 0}, 1e-15);
    EXPECT_NEAR(world.tangentDistance, std::sqrt(Geostationary * Geostationary - 40680631590769.0),
                1e-6);
    EXPECT_NEAR(world.limbAngleDeg, std::asin(EarthRadius / Geostationary) * 180 / M_PI, 1e-12);
}

// Over a pole the program's cosine of 90 degrees is tiny but not zero, so the
// frame stays finite and oriented by the longitude.
TEST(SetViewpoint, OverAPoleStaysFinite)
{
    CWorld world;
    // With lambda = 0 the formulas give north (-sin phi, 0, cos phi), which tends to (-1, 0, 0),
    // and east (0, 1, 0), which the last two checks pin.
    world.SetViewpoint(90, 0, Geostationary);
    EXPECT_NEAR(world.viewX, 0, 1e-6);
    EXPECT_NEAR(world.viewZ, Geostationary, 1e-6);
    ExpectVector({world.downX, world.downY, world.downZ}, {0, 0, -1}, 1e-12);
    for (double v : {world.northX, world.northY, world.northZ, world.eastX, world.eastY})
    {
        EXPECT_TRUE(std::isfinite(v));
    }
    ExpectVector({world.northX, world.northY, world.northZ}, {-1, 0, 0}, 1e-12);
    ExpectVector({world.eastX, world.eastY, world.eastZ}, {0, 1, 0}, 1e-12);
}

TEST(RayToSurface, NamedRays)
{
    const CWorld world;
    double offAxis, azimuth, range;
    // A ray along the axis hits the point straight below, so the range is the height above the
    // sphere.
    world.RayToSurface(0, 0, offAxis, azimuth, range);
    EXPECT_EQ(offAxis, 0);
    EXPECT_EQ(azimuth, 0);
    EXPECT_NEAR(range, Geostationary - EarthRadius, 1e-6);

    // Azimuth is in radians from north clockwise: east pi/2, south pi, south-west 5 pi/4; the
    // first angle is the northward offset, the second the eastward.
    world.RayToSurface(0, 5, offAxis, azimuth, range);  // towards east
    EXPECT_NEAR(azimuth, M_PI / 2, 1e-14);
    world.RayToSurface(-5, 0, offAxis, azimuth, range);  // towards south
    EXPECT_NEAR(azimuth, M_PI, 1e-14);
    world.RayToSurface(-3, -3, offAxis, azimuth, range);  // towards south-west
    EXPECT_NEAR(azimuth, 5 * M_PI / 4, 1e-14);

    // Beyond the limb the ray is taken to the horizon.
    world.RayToSurface(20, 0, offAxis, azimuth, range);
    // 20 degrees exceeds the limb angle (about 8.7 degrees from this radius), so both outputs are
    // set exactly to the limb values.
    EXPECT_EQ(offAxis, world.limbAngleRad);
    EXPECT_EQ(range, world.tangentDistance);
}

// The picked point, built as the globe view builds it (position plus range
// along the ray in the north, east and down vectors), lies on the sphere,
// and the range is the textbook nearer intersection; the series for tan, sin
// and cos hold to centimetres for the small angles of the view.
TEST(RayToSurface, RangeReachesTheSphere)
{
    CWorld world;
    world.SetViewpoint(-33.73, 151.25, 20000000);
    const double rays[][2] = {{1, 0}, {0, -2}, {2.5, 1.5}, {-1, -3}, {3, 3}};
    for (const auto& ray : rays)
    {
        SCOPED_TRACE(testing::Message() << ray[0] << ", " << ray[1]);
        double offAxis, azimuth, range;
        world.RayToSurface(ray[0], ray[1], offAxis, azimuth, range);
        // The two angles act as tangent-plane offsets: the off-axis angle is atan of the
        // hypotenuse of their tangents.
        const double ta = std::tan(ray[0] * M_PI / 180), tb = std::tan(ray[1] * M_PI / 180);
        const double theta = std::atan(std::hypot(ta, tb));
        EXPECT_NEAR(offAxis, theta, 1e-9);
        const double r = world.viewRadius;
        // Nearer root of |view + t d| = R for a ray theta off the downward axis: t = r cos theta -
        // sqrt(R^2 - (r sin theta)^2), held to 5 cm.
        EXPECT_NEAR(range,
                    r * std::cos(theta) -
                        std::sqrt(EarthRadius * EarthRadius - std::pow(r * std::sin(theta), 2)),
                    0.05);

        const double s = std::sin(offAxis), c = std::cos(offAxis);
        // Direction is cos(offAxis) along down plus sin(offAxis) along the horizontal heading at
        // azimuth from north towards east.
        const Vector direction{c * world.downX + s * (std::cos(azimuth) * world.northX +
                                                      std::sin(azimuth) * world.eastX),
                               c * world.downY + s * (std::cos(azimuth) * world.northY +
                                                      std::sin(azimuth) * world.eastY),
                               c * world.downZ + s * (std::cos(azimuth) * world.northZ +
                                                      std::sin(azimuth) * world.eastZ)};
        const Vector picked{world.viewX + range * direction.x, world.viewY + range * direction.y,
                            world.viewZ + range * direction.z};
        // The picked point's distance from the centre must equal EarthRadius to 5 cm.
        EXPECT_NEAR(std::sqrt(Dot(picked, picked)), EarthRadius, 0.05);
    }
}
