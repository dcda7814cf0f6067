/*
 * Checks CWorld's spherical inverse, direct and midpoint solutions against GeographicLib's
 * geodesic on a sphere of radius SphereRadiusKm with zero flattening. A shared table of point
 * pairs drives the inverse, symmetry and midpoint tests, while named cases pin exact distances and
 * azimuths. CWorld works in kilometres and GeographicLib in metres, so each comparison scales by
 * 1000. Azimuths are compared through AngleDifference so that values near 0 and 360 match.
 * GeographicLib's onward heading at point 2 is turned round with BackAzimuth to match CWorld's
 * azimuth2, which points back to point 1.
 */
#include "geodesy/World.h"
#include "tests/geodesy/WorldTestSupport.h"

#include <GeographicLib/Geodesic.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The reference: GeographicLib's geodesic on a sphere of 6371 km (f = 0),
// i.e. the exact great circle.
const GeographicLib::Geodesic& Sphere()
{
    // A function-local static builds the reference once, on first call, and every test reuses it;
    // the radius goes in metres because GeographicLib takes metres while SphereRadiusKm is in
    // kilometres.
    static const GeographicLib::Geodesic sphere(SphereRadiusKm * 1000, 0);
    return sphere;
}

// One test pair: a label for SCOPED_TRACE and two points in degrees, latitude before longitude.
struct Pair
{
    const char* what;
    double lat1, lon1, lat2, lon2;
};

// Covers both directions of one route, meridional and equatorial paths, the antimeridian both
// ways, near-antipodal pairs, longitudes outside [-180, 180] (-300 and 300 are the meridians 60
// and -60, 120 degrees apart) and a hop under two kilometres.
const Pair SpherePairs[] = {
    {"Sydney to London", -33.73, 151.25, 51.5, -0.45},
    {"London to Sydney", 51.5, -0.45, -33.73, 151.25},
    {"equatorial", 0, 0, 0, 90},
    {"equatorial westward", 0, 10, 0, -100},
    {"due north", 10, 20, 40, 20},
    {"due south", 40, 20, 10, 20},
    {"across the date line", 10, 170, -10, -170},
    {"across the date line westward", -35, -175, -30, 178},
    {"nearly antipodal", 0, 0, 0.5, 179.7},
    {"nearly antipodal off the equator", 20, 10, -19.9, -170.2},
    {"longitudes 600 degrees apart", 5, -300, 15, 300},
    {"short hop", -33.86, 151.21, -33.87, 151.22},
};

}  // namespace

TEST(SphereInverse, MatchesTheExactGreatCircleOfGeographicLib)
{
    const CWorld world;
    for (const Pair& p : SpherePairs)
    {
        SCOPED_TRACE(p.what);
        double azimuth1, azimuth2, distance;
        world.SphereInverse(p.lat1, p.lon1, p.lat2, p.lon2, azimuth1, azimuth2, distance);
        double s12, azi1, azi2;
        Sphere().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
        // CWorld returns kilometres and GeographicLib metres, hence s12 / 1000; 1e-8 km is 10
        // micrometres.
        EXPECT_NEAR(distance, s12 / 1000, 1e-8);
        EXPECT_NEAR(AngleDifference(azimuth1, azi1), 0, 1e-8);
        // GeographicLib's azi2 is the heading onwards at point 2, so it is turned through 180
        // degrees before it is compared with CWorld's azimuth2.
        EXPECT_NEAR(AngleDifference(azimuth2, BackAzimuth(azi2)), 0, 1e-8);
        // AngleDifference alone would accept 360 or -0.5 in place of 0, so the range [0, 360) is
        // checked separately.
        EXPECT_GE(azimuth1, 0);
        EXPECT_LT(azimuth1, 360);
        EXPECT_GE(azimuth2, 0);
        EXPECT_LT(azimuth2, 360);
    }
}

TEST(SphereInverse, SwappedPairGivesTheSameDistanceAndExchangedAzimuths)
{
    const CWorld world;
    for (const Pair& p : SpherePairs)
    {
        SCOPED_TRACE(p.what);
        double az1, az2, d, swappedAz1, swappedAz2, swappedD;
        world.SphereInverse(p.lat1, p.lon1, p.lat2, p.lon2, az1, az2, d);
        // Swapping the endpoints must swap the azimuths: the back azimuth at point 2 of the
        // forward solve is the forward azimuth of the reverse solve.
        world.SphereInverse(p.lat2, p.lon2, p.lat1, p.lon1, swappedAz1, swappedAz2, swappedD);
        EXPECT_NEAR(d, swappedD, 1e-9);
        EXPECT_NEAR(AngleDifference(az1, swappedAz2), 0, 1e-9);
        EXPECT_NEAR(AngleDifference(az2, swappedAz1), 0, 1e-9);
    }
}

TEST(SphereInverse, NamedEdgeCases)
{
    const CWorld world;
    // Half a great circle, the distance between any two antipodal points.
    const double halfCircumference = WorldPi * SphereRadiusKm;
    struct Case
    {
        const char* what;
        double lat1, lon1, lat2, lon2, azimuth1, azimuth2, distance;
    };
    // NAN in the azimuth columns marks rows where any azimuth is right, and the loop then checks
    // only the distance; the +0/-0 and +180/-180 rows require both spellings to be read as one
    // meridian, so the path runs due north. Thirty degrees of arc at 6371 km is about 3335.85 km.
    const Case cases[] = {
        {"coincident points", 12.5, 45, 12.5, 45, 0, 0, 0},
        {"coincident at the pole", 90, 0, 90, 0, 0, 0, 0},
        {"due north", 10, 20, 40, 20, 0, 180, 30 * DegToRad * SphereRadiusKm},
        {"due south", 40, 20, 10, 20, 180, 0, 30 * DegToRad * SphereRadiusKm},
        {"pole to pole", -90, 0, 90, 0, 0, 180, halfCircumference},
        {"equator to north pole", 0, 30, 90, 30, 0, 180, halfCircumference / 2},
        // Exactly antipodal (every azimuth serves): rounding would carry the
        // haversine term past 1.
        {"antipodes on the equator", 0, 0, 0, 180, NAN, NAN, halfCircumference},
        {"antipodes off the equator", 45, 0, -45, 180, NAN, NAN, halfCircumference},
        {"+0 and -0 longitude", 0, 0.0, 10, -0.0, 0, 180, 10 * DegToRad * SphereRadiusKm},
        {"antimeridian +180 and -180", 0, 180, 10, -180, 0, 180, 10 * DegToRad * SphereRadiusKm},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        double azimuth1, azimuth2, distance;
        world.SphereInverse(c.lat1, c.lon1, c.lat2, c.lon2, azimuth1, azimuth2, distance);
        EXPECT_FALSE(std::isnan(distance));
        EXPECT_NEAR(distance, c.distance, 1e-8);
        if (!std::isnan(c.azimuth1))
        {
            EXPECT_NEAR(AngleDifference(azimuth1, c.azimuth1), 0, 1e-6);
            EXPECT_NEAR(AngleDifference(azimuth2, c.azimuth2), 0, 1e-6);
        }
    }
}

// Regression: the reverse azimuth of a due-south pair came out as -0, which
// the pages showed as "-0.0".
TEST(SphereInverse, DueSouthGivesNoNegativeZero)
{
    const CWorld world;
    double azimuth1, azimuth2, distance;
    world.SphereInverse(10, 20, -10, 20, azimuth1, azimuth2, distance);
    // EXPECT_EQ alone would pass for -0, since -0 == 0, so the sign bit is tested first.
    EXPECT_FALSE(std::signbit(azimuth2));
    EXPECT_EQ(azimuth2, 0);
    // The reverse pair runs due north and checks the forward azimuth the same way.
    world.SphereInverse(-10, 20, 10, 20, azimuth1, azimuth2, distance);
    EXPECT_FALSE(std::signbit(azimuth1));
    EXPECT_EQ(azimuth1, 0);
}

TEST(SphereDirect, MatchesGeographicLibAndLeavesTheLongitudeUnwrapped)
{
    const CWorld world;
    struct Case
    {
        const char* what;
        double lat1, lon1, azimuth, distance;
    };
    const Case cases[] = {
        {"Sydney north-west", -33.73, 151.25, 300, 17000},
        {"across the antimeridian", 0, 170, 90, 2000},
        {"due south", 40, 20, 180, 3000},
        {"from the equator due north", 0, 0, 0, 5000},
        {"nearly half way round", 10, 20, 45, 20000},
        {"zero distance", -12, 130, 77, 0},
        {"westward past -180", -20, -170, 270, 2500},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        double lat2, lon2, azimuth2;
        world.SphereDirect(c.lat1, c.lon1, c.azimuth, c.distance, lat2, lon2, azimuth2);
        double refLat2, refLon2, refAzi2, s12, m12, M12, M21, S12;
        // GenDirect with LONG_UNROLL keeps GeographicLib's lon2 out of [-180, 180] reduction,
        // matching CWorld's unwrapped longitude; false means the distance argument is in metres,
        // not arc degrees.
        Sphere().GenDirect(c.lat1, c.lon1, c.azimuth, false, c.distance * 1000,
                           GeographicLib::Geodesic::STANDARD | GeographicLib::Geodesic::LONG_UNROLL,
                           refLat2, refLon2, refAzi2, s12, m12, M12, M21, S12);
        EXPECT_NEAR(lat2, refLat2, 1e-9);
        EXPECT_NEAR(lon2, refLon2, 1e-9);
        // At zero distance only the position is compared; the azimuth at point 2 is not checked.
        if (c.distance > 0)
        {
            EXPECT_NEAR(AngleDifference(azimuth2, BackAzimuth(refAzi2)), 0, 1e-8);
        }
    }
}

TEST(SphereDirect, CrossesTheAntimeridianWithoutWrapping)
{
    const CWorld world;
    double lat2, lon2, azimuth2;
    // 2000 km due east along the equator is 2000 / 6371 rad, about 17.99 degrees, so from 170 the
    // longitude must come out near 187.99 rather than -172.01.
    world.SphereDirect(0, 170, 90, 2000, lat2, lon2, azimuth2);
    EXPECT_GT(lon2, 180);
    EXPECT_NEAR(lat2, 0, 1e-12);
    EXPECT_NEAR(lon2, 170 + 2000 / SphereRadiusKm * RadToDeg, 1e-9);
    // Looking back west along the equator from point 2 gives 270.
    EXPECT_NEAR(azimuth2, 270, 1e-9);
}

TEST(SphereMidpoint, LiesHalfWayOnTheGreatCircle)
{
    const CWorld world;
    for (const Pair& p : SpherePairs)
    {
        SCOPED_TRACE(p.what);
        double midLat, midLon;
        // The midpoint must equal GeographicLib's point half the inverse distance along the
        // initial azimuth.
        world.SphereMidpoint(p.lat1, p.lon1, p.lat2, p.lon2, midLat, midLon);
        double s12, azi1, azi2, refLat, refLon;
        Sphere().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
        Sphere().Direct(p.lat1, p.lon1, azi1, s12 / 2, refLat, refLon);
        EXPECT_NEAR(midLat, refLat, 1e-8);
        // Longitudes go through AngleDifference so that one meridian written as 190 and as -170
        // still matches.
        EXPECT_NEAR(AngleDifference(midLon, refLon), 0, 1e-8);
    }
}
