#include "geodesy/World.h"
#include "tests/geodesy/WorldTestSupport.h"

#include <GeographicLib/Rhumb.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct Pair
{
    const char* what;
    double lat1, lon1, lat2, lon2;
};

const Pair RhumbPairs[] = {
    {"north-east", 0, 0, 10, 10},
    {"Sydney to London", -33.73, 151.25, 51.5, -0.45},
    {"London to Sydney", 51.5, -0.45, -33.73, 151.25},
    {"due east", 10, 0, 10, 20},
    {"due west", -40, 20, -40, -30},
    {"east across the antimeridian", 10, 170, 10, -170},
    {"west across the antimeridian", -60, -170, -55, 170},
    {"due north", 10, 20, 40, 20},
    {"due south", 40, 20, 10, 20},
    {"nearly pole to pole", 89, 0, -89, 10},
    {"along the equator", 0, -100, 0, 60},
    {"longitudes 600 degrees apart", 5, -300, 15, 300},
    {"longitudes 900 degrees apart", 5, -450, 15, 450},
    {"short hop", -33.86, 151.21, -33.87, 151.22},
    {"nearly due east", 10, 0, 10.0000001, 20},
    {"nearly due west, far south", -75, 100, -75.00001, 30},
};

// GeographicLib's rhumb line on a sphere of 6371 km (f = 0).
const GeographicLib::Rhumb& SphereRhumb()
{
    static const GeographicLib::Rhumb sphere(SphereRadiusKm * 1000, 0);
    return sphere;
}

}  // namespace

TEST(RhumbInverse, OnTheEllipsoidMatchesGeographicLib)
{
    const CWorld world;
    for (const Pair& p : RhumbPairs)
    {
        SCOPED_TRACE(p.what);
        double bearing, reverse, distance;
        world.RhumbInverse(p.lat1, p.lon1, p.lat2, p.lon2, bearing, reverse, distance, true);
        double s12, azi12;
        GeographicLib::Rhumb::WGS84().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi12);
        EXPECT_NEAR(distance, s12 / 1000, 1e-8);
        EXPECT_NEAR(AngleDifference(bearing, azi12), 0, 1e-9);
        EXPECT_NEAR(AngleDifference(reverse, bearing + 180), 0, 1e-12);
        EXPECT_GE(bearing, 0);
        EXPECT_LT(bearing, 360);
        EXPECT_GE(reverse, 0);
        EXPECT_LT(reverse, 360);
    }
}

TEST(RhumbInverse, OnTheSphereMatchesGeographicLib)
{
    const CWorld world;
    for (const Pair& p : RhumbPairs)
    {
        SCOPED_TRACE(p.what);
        double bearing, reverse, distance, s12, azi12;
        world.RhumbInverse(p.lat1, p.lon1, p.lat2, p.lon2, bearing, reverse, distance, false);
        SphereRhumb().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi12);
        EXPECT_NEAR(distance, s12 / 1000, 1e-8);
        EXPECT_NEAR(AngleDifference(bearing, azi12), 0, 1e-9);
        EXPECT_NEAR(AngleDifference(reverse, bearing + 180), 0, 1e-12);
    }
}

// Stored with the command that made it: echo "<points>" | RhumbSolve -i -p 9
// (GeographicLib 2.1.2), azimuth then distance in m.
TEST(RhumbInverse, NamedEdgeCasesOnTheEllipsoid)
{
    const CWorld world;
    struct Case
    {
        const char* what;
        double lat1, lon1, lat2, lon2, bearing, distance;
    };
    const Case cases[] = {
        {"north-east", 0, 0, 10, 10, 45.04429310980564, 1565.125307445018},
        {"due east", 10, 0, 10, 20, 90, 2192.787281363060},
        // lon12 wraps from -340 to 20: eastward across the antimeridian.
        {"antimeridian", 10, 170, 10, -170, 90, 2192.787281363060},
        {"Sydney to London", -33.73, 151.25, 51.5, -0.45, 360 - 57.77274802296076,
         17704.486176117051},
        {"coincident", 12, 34, 12, 34, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        double bearing, reverse, distance;
        world.RhumbInverse(c.lat1, c.lon1, c.lat2, c.lon2, bearing, reverse, distance, true);
        EXPECT_NEAR(bearing, c.bearing, 1e-9);
        EXPECT_NEAR(reverse, std::fmod(c.bearing + 180, 360.0), 1e-9);
        EXPECT_NEAR(distance, c.distance, 1e-8);
    }
}

TEST(RhumbInverse, BearingOfTheSphereAndTheEllipsoidStraddle45)
{
    const CWorld world;
    double sphereBearing, ellipsoidBearing, reverse, distance;
    world.RhumbInverse(0, 0, 10, 10, sphereBearing, reverse, distance, false);
    world.RhumbInverse(0, 0, 10, 10, ellipsoidBearing, reverse, distance, true);
    EXPECT_LT(sphereBearing, 45);
    EXPECT_GT(ellipsoidBearing, 45);
}

// Regression: the distance was taken on a 6378.137 km sphere in both modes,
// so along a meridian (where the rhumb line is the geodesic) it came out
// longer than the great circle of either earth model.
TEST(RhumbInverse, AlongAMeridianEqualsTheGreatCircle)
{
    const CWorld world;
    double bearing, reverse, rhumbEllipsoid, rhumbSphere, azimuth1, azimuth2, geodesic, sphere;
    world.RhumbInverse(10, 20, 40, 20, bearing, reverse, rhumbEllipsoid, true);
    world.RhumbInverse(10, 20, 40, 20, bearing, reverse, rhumbSphere, false);
    CWorld::VincentyInverse(10, 20, 40, 20, azimuth1, azimuth2, geodesic);
    world.SphereInverse(10, 20, 40, 20, azimuth1, azimuth2, sphere);
    // echo 10 20 40 20 | GeodSolve -i -p 9: 3323674.197116143 m
    EXPECT_NEAR(rhumbEllipsoid, 3323.674197116143, 1e-8);
    EXPECT_NEAR(rhumbEllipsoid, geodesic, 1e-5);
    EXPECT_NEAR(rhumbSphere, 30 * M_PI / 180 * 6371, 1e-8);
    EXPECT_NEAR(rhumbSphere, sphere, 1e-8);
}

// Regression: differences beyond +-540 degrees (-300 to 300, which files
// allow) were corrected only once and went the long way round.
TEST(RhumbInverse, LongitudeDifferencesReduceToTheShortWay)
{
    const CWorld world;
    for (bool ellipsoid : {false, true})
    {
        SCOPED_TRACE(ellipsoid);
        double bearing, reverse, distance, refBearing, refReverse, refDistance;
        world.RhumbInverse(5, -300, 15, 300, bearing, reverse, distance, ellipsoid);
        world.RhumbInverse(5, 60, 15, -60, refBearing, refReverse, refDistance, ellipsoid);
        EXPECT_GT(bearing, 180);  // westward, by 120 degrees
        EXPECT_NEAR(bearing, refBearing, 1e-9);
        EXPECT_NEAR(distance, refDistance, 1e-8);
    }
}

TEST(RhumbDirect, OnTheEllipsoidMatchesGeographicLib)
{
    const CWorld world;
    // echo 0 0 45 1000000 | RhumbSolve -p 9
    double lat2, lon2, reverse;
    world.RhumbDirect(0, 0, 45, 1000, lat2, lon2, reverse, true);
    EXPECT_NEAR(lat2, 6.39459193775434, 1e-9);
    EXPECT_NEAR(lon2, 6.36518845850994, 1e-9);
    EXPECT_EQ(reverse, 225);
    // On the 6371 km sphere: dphi = 1000/6371 cos 45 radians.
    world.RhumbDirect(0, 0, 45, 1000, lat2, lon2, reverse, false);
    EXPECT_NEAR(lat2, 1000 / 6371.0 * std::sqrt(0.5) * 180 / M_PI, 1e-9);
    EXPECT_EQ(reverse, 225);
}

TEST(RhumbDirect, FromLongitude170EastwardLeaves180Behind)
{
    const CWorld world;
    for (bool ellipsoid : {false, true})
    {
        SCOPED_TRACE(ellipsoid);
        double lat2, lon2, reverse;
        world.RhumbDirect(10, 170, 80, 3000, lat2, lon2, reverse, ellipsoid);
        EXPECT_GT(lon2, 180);
        EXPECT_EQ(reverse, 260);
    }
}

// Walking the bearing and distance of the inverse in equal fractions, as the
// map views and path generators do, passes through the rhumb line and
// arrives at point 2.
TEST(RhumbDirect, WalkingTheInverseArrivesAtPoint2)
{
    const CWorld world;
    for (bool ellipsoid : {false, true})
    {
        for (const Pair& p : RhumbPairs)
        {
            SCOPED_TRACE(testing::Message() << p.what << (ellipsoid ? " ellipsoid" : " sphere"));
            double bearing, reverse, distance;
            world.RhumbInverse(p.lat1, p.lon1, p.lat2, p.lon2, bearing, reverse, distance,
                               ellipsoid);
            for (int step = 1; step <= 10; ++step)
            {
                double lat, lon, back;
                world.RhumbDirect(p.lat1, p.lon1, bearing, distance * step / 10, lat, lon, back,
                                  ellipsoid);
                // Every point lies on the rhumb line: the same bearing from point 1.
                double stepBearing, stepReverse, stepDistance;
                world.RhumbInverse(p.lat1, p.lon1, lat, lon, stepBearing, stepReverse, stepDistance,
                                   ellipsoid);
                EXPECT_NEAR(stepDistance, distance * step / 10, 1e-6);
                if (step == 10)
                {
                    EXPECT_NEAR(lat, p.lat2, 1e-9);
                    EXPECT_NEAR(AngleDifference(lon, p.lon2), 0, 1e-9);
                    EXPECT_NEAR(back, reverse, 1e-12);
                }
            }
        }
    }
}

// Regression: read literally, the walk from (10, 0) towards (10, 20) drifted
// off the parallel and ended at longitude 19.687.
TEST(RhumbDirect, EastWestCourseKeepsItsLatitude)
{
    const CWorld world;
    for (bool ellipsoid : {false, true})
    {
        SCOPED_TRACE(ellipsoid);
        double bearing, reverse, distance;
        world.RhumbInverse(10, 0, 10, 20, bearing, reverse, distance, ellipsoid);
        EXPECT_NEAR(bearing, 90, 1e-12);
        for (int step = 1; step <= 4; ++step)
        {
            double lat, lon, back;
            world.RhumbDirect(10, 0, bearing, distance * step / 4, lat, lon, back, ellipsoid);
            EXPECT_NEAR(lat, 10, 1e-12);
            EXPECT_NEAR(lon, 5.0 * step, 1e-9);
        }
        double lat, lon, back;
        world.RhumbDirect(-40, 20, 270, distance, lat, lon, back, ellipsoid);
        EXPECT_NEAR(lat, -40, 1e-12);
        EXPECT_LT(lon, 20);
    }
}

TEST(IsometricLatitude, MatchesTheWgs84Formula)
{
    EXPECT_EQ(WGS84Eccentricity, std::sqrt(WGS84FirstEccSquared));
    const CWorld world;
    const double e = std::sqrt(0.0066943799901413165);
    for (double lat : {-80.0, -33.73, 0.0, 10.0, 45.0, 89.0})
    {
        SCOPED_TRACE(lat);
        const double phi = lat * M_PI / 180;
        const double expected = std::asinh(std::tan(phi)) - e * std::atanh(e * std::sin(phi));
        EXPECT_NEAR(world.IsometricLatitude(lat), expected, 1e-12);
    }
}

// A pole lies on every meridian, so a course to or from it runs due north or
// south along the meridian (GeographicLib instead puts a pole 1/2^104 away
// from the axis and spirals to it). References: the meridian distance of
// GeographicLib's rhumb line in either earth model.
TEST(RhumbInverse, PolesAndCoincidentPoints)
{
    const CWorld world;
    struct Case
    {
        const char* what;
        double lat1, lon1, lat2, lon2, bearing;
    };
    const Case cases[] = {
        {"from the south pole", -90, 0, -60, 50, 0},
        {"to the north pole", 60, -120, 90, 0, 0},
        {"from the north pole", 90, 0, 45, 100, 180},
        {"pole to pole", -90, 10, 90, 10, 0},
        {"coincident", 12, 34, 12, 34, 0},
        {"coincident at a pole", 90, 0, 90, 0, 0},
    };
    for (bool ellipsoid : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << (ellipsoid ? " ellipsoid" : " sphere"));
            double bearing, reverse, distance, s12, azi12;
            world.RhumbInverse(c.lat1, c.lon1, c.lat2, c.lon2, bearing, reverse, distance,
                               ellipsoid);
            (ellipsoid ? GeographicLib::Rhumb::WGS84() : SphereRhumb())
                .Inverse(c.lat1, c.lon1, c.lat2, c.lon1, s12, azi12);
            EXPECT_NEAR(distance, s12 / 1000, 1e-8);
            EXPECT_NEAR(AngleDifference(bearing, c.bearing), 0, 1e-9);
            EXPECT_NEAR(AngleDifference(reverse, c.bearing + 180), 0, 1e-9);
        }
    }
}

TEST(RhumbInverse, EastWestDistanceIsLongerOnTheEllipsoid)
{
    const CWorld world;
    double bearing, reverse, sphere, ellipsoid;
    world.RhumbInverse(10, 0, 10, 20, bearing, reverse, sphere, false);
    EXPECT_NEAR(bearing, 90, 1e-12);
    EXPECT_NEAR(reverse, 270, 1e-12);
    world.RhumbInverse(10, 0, 10, 20, bearing, reverse, ellipsoid, true);
    EXPECT_GT(ellipsoid, sphere);
    // Along a parallel of the sphere: R cos(lat) dlon.
    EXPECT_NEAR(sphere, 6371 * std::cos(10 * M_PI / 180) * 20 * M_PI / 180, 1e-9);
}
