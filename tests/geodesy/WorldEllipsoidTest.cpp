#include "geodesy/World.h"
#include "tests/geodesy/WorldTestSupport.h"

#include <GeographicLib/Geodesic.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct Pair
{
    const char* what;
    double lat1, lon1, lat2, lon2;
};

// What Vincenty's formulae with their stopping rule (a change of lambda of
// at most 1e-8 rad, about 6 cm on the ground) achieve against GeographicLib:
// over a million random pairs the distance stayed within 6.4 cm and, for
// lines over 1 km, the azimuths within 1e-5 degrees (2.2e-5 for nearly
// antipodal points that still converge). The cases below stay within 1e-6.
constexpr double DistanceTolerance = 1e-4;  // km
constexpr double AzimuthTolerance = 1e-6;   // degrees

}  // namespace

TEST(VincentyInverse, MatchesGeographicLib)
{
    const Pair pairs[] = {
        {"Sydney to London", -33.73, 151.25, 51.5, -0.45},
        {"London to Sydney", 51.5, -0.45, -33.73, 151.25},
        {"equatorial quarter", 0, 0, 0, 90},
        {"equatorial 170 degrees", 0, 0, 0, 170},
        {"equatorial westward", 0, 10, 0, -100},
        {"due north", 10, 20, 40, 20},
        {"due south", 40, 20, 10, 20},
        {"across the date line", 10, 170, -10, -170},
        {"across the date line westward", -35, -175, -30, 178},
        {"pole to pole", -90, 0, 90, 0},
        {"near the poles", -89.9, 0, 89.9, 1},
        {"longitudes 600 degrees apart", 5, -300, 15, 300},
        {"longitudes 20 and 380", 0, 20, 10, 380},
        {"short hop", -33.86, 151.21, -33.87, 151.22},
        {"nearly antipodal, converging", 30, 0, -29.9, 179.8},
        {"nearly antipodal, not converging", 0, 0, 0.5, 179.7},
        {"antipodal on the equator", 0, 0, 0, 180},
        {"antipodal near the poles", 89.99, 0, -89.99, 180},
    };
    for (const Pair& p : pairs)
    {
        SCOPED_TRACE(p.what);
        double azimuth1, azimuth2, distance;
        CWorld::VincentyInverse(p.lat1, p.lon1, p.lat2, p.lon2, azimuth1, azimuth2, distance);
        double s12, azi1, azi2;
        GeographicLib::Geodesic::WGS84().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
        EXPECT_NEAR(distance, s12 / 1000, DistanceTolerance);
        EXPECT_NEAR(AngleDifference(azimuth1, azi1), 0, AzimuthTolerance);
        EXPECT_NEAR(AngleDifference(azimuth2, BackAzimuth(azi2)), 0, AzimuthTolerance);
        EXPECT_GE(azimuth1, 0);
        EXPECT_LT(azimuth1, 360);
        EXPECT_GE(azimuth2, 0);
        EXPECT_LT(azimuth2, 360);
    }
}

// Regression: where the iteration does not settle in 50 passes the last pass
// was taken as it stood: (0, 0) to (0, 179.9) gave 19,914.7 km at 90 degrees.
TEST(VincentyInverse, NearlyAntipodalPointsTakeTheConvergedGeodesic)
{
    struct Case
    {
        double lat1, lon1, lat2, lon2, azimuth1, azimuth2, distance;
    };
    // echo "<lat1 lon1 lat2 lon2>" | GeodSolve -i -p 9 (GeographicLib 2.1.2);
    // azimuth2 = azi2 + 180.
    const Case cases[] = {
        {0, 0, 0, 179.9, 9.54567269473891, 350.45432730526110, 20003.008421509411},
        {0, 0, 0.5, 179.7, 15.55688279349054, 344.44251389085494, 19944.127420750458},
        {0, 0, 0, 179.5, 55.96649514015864, 304.03350485984137, 19980.861908890963},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lat2 << ", " << c.lon2);
        double azimuth1, azimuth2, distance;
        CWorld::VincentyInverse(c.lat1, c.lon1, c.lat2, c.lon2, azimuth1, azimuth2, distance);
        EXPECT_NEAR(distance, c.distance, 1e-8);
        EXPECT_NEAR(azimuth1, c.azimuth1, 1e-9);
        EXPECT_NEAR(azimuth2, c.azimuth2, 1e-9);
    }
}

TEST(VincentyInverse, NamedEdgeCases)
{
    struct Case
    {
        const char* what;
        double lat1, lon1, lat2, lon2, azimuth1, azimuth2, distance;
    };
    // Distances: echo "<points>" | GeodSolve -i -p 9.
    const Case cases[] = {
        {"coincident points", -33.73, 151.25, -33.73, 151.25, 0, 0, 0},
        {"coincident at a pole", 90, 0, 90, 0, 0, 0, 0},
        {"due north on one meridian", 10, 20, 40, 20, 0, 180, 3323.674197116143},
        {"due south on one meridian", 40, 20, 10, 20, 180, 0, 3323.674197116143},
        {"pole to pole", 90, 0, -90, 0, 180, 0, 20003.931458625447},
        // A quarter of the equator, pi/2 x 6378.137 km, without a division by zero.
        {"equator", 0, 0, 0, 90, 90, 270, 10018.754171394622},
        {"+0 and -0 longitude", 0, 0.0, 10, -0.0, 0, 180, 1105.854833234372},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        double azimuth1, azimuth2, distance;
        CWorld::VincentyInverse(c.lat1, c.lon1, c.lat2, c.lon2, azimuth1, azimuth2, distance);
        EXPECT_NEAR(distance, c.distance, DistanceTolerance);
        EXPECT_EQ(azimuth1, c.azimuth1);
        EXPECT_EQ(azimuth2, c.azimuth2);
    }
}

// Longitudes 360 apart are not one meridian: the general solution runs and
// its forward azimuth lies just below 360.
TEST(VincentyInverse, Longitude380IsNotTheSameMeridianAs20)
{
    double azimuth1, azimuth2, distance;
    CWorld::VincentyInverse(0, 20, 10, 380, azimuth1, azimuth2, distance);
    // echo 0 20 10 20 | GeodSolve -i -p 9
    EXPECT_NEAR(distance, 1105.854833234372, DistanceTolerance);
    EXPECT_LT(azimuth1, 360);
    EXPECT_GT(azimuth1, 360 - 1e-9);
}

TEST(VincentyDirect, MatchesGeographicLib)
{
    struct Case
    {
        const char* what;
        double lat1, lon1, azimuth, distance;
    };
    const Case cases[] = {
        {"Sydney north-west", -33.73, 151.25, 300, 17000},
        {"across the antimeridian", 0, 170, 90, 2000},
        {"westward across the antimeridian", -20, -170, 270, 2500},
        {"due south", 40, 20, 180, 3000},
        {"due north", 0, 0, 0, 5000},
        {"over the pole", 80, 10, 0, 3000},
        {"half way round", 10, 20, 45, 20000},
        {"from the south pole region", -89, 45, 135, 1000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        double lat2, lon2, azimuth2;
        CWorld::VincentyDirect(c.lat1, c.lon1, c.azimuth, c.distance, lat2, lon2, azimuth2);
        double refLat2, refLon2, refAzi2;
        GeographicLib::Geodesic::WGS84().Direct(c.lat1, c.lon1, c.azimuth, c.distance * 1000,
                                                refLat2, refLon2, refAzi2);
        EXPECT_NEAR(lat2, refLat2, 1e-8);
        EXPECT_NEAR(AngleDifference(lon2, refLon2), 0, 1e-8);
        EXPECT_NEAR(AngleDifference(azimuth2, BackAzimuth(refAzi2)), 0, 1e-8);
        EXPECT_GE(lon2, -180);
        EXPECT_LE(lon2, 180);
        EXPECT_GT(azimuth2, 0);
        EXPECT_LE(azimuth2, 360 + 1e-12);  // 360 when the course ends due south
    }
}

// A course some 2,500 times round the earth: the longitude took one turn off
// and came back as 1545 degrees. The references from the command, e.g.
// echo "-33.73 151.25 45 100000000000" | GeodSolve -p 12
// (GeodSolve -E agrees to 5e-10 degree). Vincenty's series, good to a tenth
// of a millimetre over half the earth, drifts by some 4e-6 degree (0.4 m)
// of longitude over these 2,500 turns.
TEST(VincentyDirect, ManyTimesRoundMatchesGeodSolve)
{
    struct Case
    {
        double azimuth, lat2, lon2, azi2;
    };
    const Case cases[] = {
        {45, -42.426157606965752, 162.602719460317076, 52.778020515892273},
        {90, 29.262208222676101, -55.642805639799008, 72.465557353537861},
        {300, -11.091347562270750, -68.104529445432945, -132.725028718226042},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.azimuth);
        double lat2, lon2, azimuth2;
        CWorld::VincentyDirect(-33.73, 151.25, c.azimuth, 1e8, lat2, lon2, azimuth2);
        EXPECT_NEAR(lat2, c.lat2, 1e-7);
        EXPECT_NEAR(lon2, c.lon2, 1e-5);
        EXPECT_NEAR(AngleDifference(azimuth2, BackAzimuth(c.azi2)), 0, 1e-7);
    }
}

TEST(VincentyDirect, NamedEdgeCases)
{
    struct Case
    {
        const char* what;
        double lat1, lon1, azimuth, distance, lat2, lon2, azimuth2;
    };
    const Case cases[] = {
        {"zero distance", -33.73, 151.25, 77, 0, -33.73, 151.25, NAN},
        // echo 0 170 90 2000000 | GeodSolve -p 9: wrapped once below -170.
        {"antimeridian", 0, 170, 90, 2000, 0, -172.03369431760956, 270},
        // A course ending due south gives 360, not 0.
        {"due south", 10, 20, 180, 2000, NAN, 20, 360},
        {"due north", 10, 20, 0, 2000, NAN, 20, 180},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        double lat2, lon2, azimuth2;
        CWorld::VincentyDirect(c.lat1, c.lon1, c.azimuth, c.distance, lat2, lon2, azimuth2);
        if (!std::isnan(c.lat2))
        {
            EXPECT_NEAR(lat2, c.lat2, 1e-9);
        }
        EXPECT_NEAR(lon2, c.lon2, 1e-9);
        if (!std::isnan(c.azimuth2))
        {
            EXPECT_NEAR(azimuth2, c.azimuth2, 1e-9);
        }
    }
}

TEST(VincentyDirect, WalksBackToThePointOfTheInverse)
{
    double azimuth1, azimuth2, distance;
    CWorld::VincentyInverse(-33.73, 151.25, 51.5, -0.45, azimuth1, azimuth2, distance);
    double lat2, lon2, back;
    CWorld::VincentyDirect(-33.73, 151.25, azimuth1, distance, lat2, lon2, back);
    EXPECT_NEAR(lat2, 51.5, 1e-8);
    EXPECT_NEAR(lon2, -0.45, 1e-8);
    EXPECT_NEAR(back, azimuth2, 1e-8);
}
