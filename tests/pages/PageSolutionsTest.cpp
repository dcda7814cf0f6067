// The computations behind the pages, checked against GeographicLib's
// GeodSolve and RhumbSolve (Debian geographiclib-tools) and the official
// WMM2020 test values. Reverse azimuths are GeodSolve's azi2 + 180.
#include "geodesy/World.h"
#include "pages/CoverageSolution.h"
#include "pages/EndPointSolution.h"
#include "pages/PageTexts.h"
#include "pages/PathSolution.h"
#include "tests/pages/PrintWxString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const CWorld World;
constexpr double KmTolerance = 1e-5;      // 1 cm; Vincenty against Karney
constexpr double DegreeTolerance = 1e-6;

} // namespace

TEST(SolveGreatCircle, AgainstGeodSolve)
{
    const struct {
        double lat1, lon1, lat2, lon2;
        bool ellipsoid;
        double distance, forward, reverse;
        const char *distanceText, *forwardText, *reverseText;
    } cases[] = {
        // The default points. GeodSolve -i -p 9 <<< "-33.73 151.25 51.5 -0.45"
        //   -40.29670628425713 -120.32741857001183 16999826.567722790
        {-33.73, 151.25, 51.5, -0.45, true, 16999.826567722790, 319.70329371574287, 59.67258142998817,
         "16,999.827", " 319.7", "  59.7"},
        // GeodSolve -i -e 6371000 0 -p 9 <<< "-33.73 151.25 51.5 -0.45"
        //   -40.42127459077525 -119.97434765075944 17004459.636948016
        {-33.73, 151.25, 51.5, -0.45, false, 17004.459636948016, 319.57872540922475, 60.02565234924056,
         "17,004.460", " 319.6", "  60.0"},
        // GeodSolve -i -p 9 <<< "10 20 40 20": 0 0 3323674.197116143
        {10, 20, 40, 20, true, 3323.674197116143, 0, 180, "3,323.674", "   0.0", " 180.0"},
        // GeodSolve -i -e 6371000 0 -p 9 <<< "0 0 0 90": 90 90 10007543.398010286
        {0, 0, 0, 90, false, 10007.543398010286, 90, 270, "10,007.543", "  90.0", " 270.0"},
        // coincident points: distance 0, azimuths 0
        {-33.73, 151.25, -33.73, 151.25, true, 0, 0, 0, "0.000", "   0.0", "   0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2
                                        << (c.ellipsoid ? " WGS84" : " sphere"));
        const PathSolution s = SolveGreatCircle(World, c.lat1, c.lon1, c.lat2, c.lon2, c.ellipsoid, 2025);
        EXPECT_NEAR(s.distance, c.distance, KmTolerance);
        EXPECT_NEAR(s.forward, c.forward, DegreeTolerance);
        EXPECT_NEAR(s.reverse, c.reverse, DegreeTolerance);
        EXPECT_EQ(s.distanceText, c.distanceText);
        EXPECT_EQ(s.milesText, MileText(c.distance));
        EXPECT_EQ(s.forwardText, c.forwardText);
        EXPECT_EQ(s.reverseText, c.reverseText);
    }
}

TEST(SolveGreatCircle, DefaultPointsInMiles)
{
    EXPECT_EQ(SolveGreatCircle(World, -33.73, 151.25, 51.5, -0.45, true, 2025).milesText, "10,563.203");
}

TEST(SolveRhumbLine, AgainstRhumbSolve)
{
    const struct {
        bool ellipsoid;
        double distance, forward;
    } cases[] = {
        // RhumbSolve -i -p 9 <<< "-33.73 151.25 51.5 -0.45": -57.77274802296076 17704486.176117051
        {true, 17704.486176117051, 302.22725197703924},
        // RhumbSolve -i -e 6371000 0 -p 9 <<< "-33.73 151.25 51.5 -0.45": -57.63411179237711 17703565.079934869
        {false, 17703.565079934869, 302.36588820762289},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ellipsoid ? "WGS84" : "sphere");
        const PathSolution s = SolveRhumbLine(World, -33.73, 151.25, 51.5, -0.45, c.ellipsoid, 2025);
        EXPECT_NEAR(s.distance, c.distance, KmTolerance);
        EXPECT_NEAR(s.forward, c.forward, DegreeTolerance);
        EXPECT_NEAR(s.reverse, c.forward - 180, DegreeTolerance);
        EXPECT_EQ(s.distanceText, KilometreText(c.distance));
        EXPECT_EQ(s.forwardText, AzimuthText(c.forward));
    }
}

// The only official WMM2020 test point at altitude 0 km, where the pages take
// their declinations: 2022.5, 0 km, 13 S 59 W, declination -16.65.
TEST(PathDeclinations, OfficialTestPointAtEitherEnd)
{
    const PathSolution gc = SolveGreatCircle(World, -13, -59, 10, 10, true, 2022.5);
    EXPECT_NEAR(gc.declination1, -16.65, 0.01);
    const PathSolution rhumb = SolveRhumbLine(World, 10, 10, -13, -59, false, 2022.5);
    EXPECT_NEAR(rhumb.declination2, -16.65, 0.01);
}

TEST(PathDeclinations, MagneticIsTrueMinusDeclinationWrappedIntoTheCircle)
{
    // Due north on one meridian in New Zealand, where the declination is
    // about 20 degrees east: the magnetic forward azimuth is about 340.
    for (bool ellipsoid : {true, false}) {
        SCOPED_TRACE(ellipsoid);
        const PathSolution s = SolveGreatCircle(World, -41, 174, -30, 174, ellipsoid, 2025);
        ASSERT_EQ(s.forward, 0);
        ASSERT_GT(s.declination1, 15);
        EXPECT_EQ(s.magForwardText, AzimuthText(360 - s.declination1));
        // the reverse one with the declination at point 2, not at point 1
        EXPECT_EQ(s.magReverseText, AzimuthText(180 - s.declination2));
        EXPECT_NE(s.declination1, s.declination2);
    }
}

TEST(SolveEndPoint, AgainstGeodSolve)
{
    const struct {
        double lat1, lon1, azimuth, distance;
        bool ellipsoid;
        double lat2, lon2, reverse;
        int latDeg, latMin;
        double latSec;
        const char* latHemisphere;
        int lonDeg, lonMin;
        double lonSec;
        const char* lonHemisphere;
    } cases[] = {
        // GeodSolve -e 6371000 0 -p 9 -: <<< "-33.73 151.25 0 2000000"
        //   15:44:36.8443738514S 151:15:00.0000000000E 000:00:00
        {-33.73, 151.25, 0, 2000, false, -15.74356788162538, 151.25, 180,
         15, 44, 36.844, "South", 151, 15, 0, "East"},
        // GeodSolve -p 9 -: <<< "-33.73 151.25 0 2000000": 15:40:31.0851934761S 151:15:00E
        {-33.73, 151.25, 0, 2000, true, -15.67530144263226, 151.25, 180,
         15, 40, 31.085, "South", 151, 15, 0, "East"},
        // across the date line the page shows the end within -180..180 on the sphere too:
        // GeodSolve -e 6371000 0 -p 9 -: <<< "0 170 90 2000000": 00:00:00N 172:00:48.8443738514W 090
        {0, 170, 90, 2000, false, 0, -172.013567881625391, 270,
         0, 0, 0, "North", 172, 0, 48.844, "West"},
        // 100,000,000 km, some 2,500 times round, from the default start due east
        // (the page showed 198 degrees east):
        // GeodSolve -e 6371000 0 -p 9 -: <<< "-33.73 151.25 90 100000000000"
        //   24:31:54.7041216658S 161:52:22.0939279138W 066:05:25.7383933867
        {-33.73, 151.25, 90, 1e8, false, -24.531862256018286, -161.872803868864935, 246.090482887051849,
         24, 31, 54.704, "South", 161, 52, 22.094, "West"},
        // a distance of 0 stays on the start; 60.000 seconds carry twice
        {10.99999999, -0.45, 45, 0, false, 10.99999999, -0.45, 225,
         11, 0, 0, "North", 0, 27, 0, "West"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat1 << "," << c.lon1 << " az " << c.azimuth << " "
                                        << c.distance << (c.ellipsoid ? " WGS84" : " sphere"));
        const EndPointSolution s = SolveEndPoint(World, c.lat1, c.lon1, c.azimuth, c.distance, c.ellipsoid, 2025);
        EXPECT_NEAR(s.lat2, c.lat2, DegreeTolerance);
        EXPECT_NEAR(s.lon2, c.lon2, DegreeTolerance);
        if (c.distance > 0) {
            EXPECT_NEAR(s.reverseAzimuth, c.reverse, DegreeTolerance);
        }
        EXPECT_EQ(s.endLat.degrees, c.latDeg);
        EXPECT_EQ(s.endLat.minutes, c.latMin);
        EXPECT_NEAR(s.endLat.seconds, c.latSec, 1e-9); // rounded to 3 decimals
        EXPECT_EQ(s.endLat.hemisphere, c.latHemisphere);
        EXPECT_EQ(s.endLon.degrees, c.lonDeg);
        EXPECT_EQ(s.endLon.minutes, c.lonMin);
        EXPECT_NEAR(s.endLon.seconds, c.lonSec, 1e-9);
        EXPECT_EQ(s.endLon.hemisphere, c.lonHemisphere);
        EXPECT_EQ(s.milesText, MileText(c.distance));
    }
}

// So far round that a double's last digit of the angle is more than a turn:
// the end shown is a place on the map, never a longitude of thousands of
// degrees or a NaN (the largest distance overflowed to infinity in metres).
TEST(SolveEndPoint, BeyondAnyMeaningStillOnTheMap)
{
    for (const bool ellipsoid : {true, false}) {
        for (const double km : {1e15, 1e300, std::numeric_limits<double>::max()}) {
            SCOPED_TRACE(testing::Message() << km << (ellipsoid ? " km WGS84" : " km sphere"));
            const EndPointSolution s = SolveEndPoint(World, -33.73, 151.25, 45, km, ellipsoid, 2025);
            EXPECT_GE(s.lat2, -90);
            EXPECT_LE(s.lat2, 90);
            EXPECT_GE(s.lon2, -180);
            EXPECT_LE(s.lon2, 180);
            EXPECT_LE(s.endLat.degrees, 90);
            EXPECT_LE(s.endLon.degrees, 180);
            EXPECT_GT(s.reverseAzimuth, -1e-9);
            EXPECT_LE(s.reverseAzimuth, 360);
        }
    }
}

TEST(SolveEndPoint, DefaultTexts)
{
    const EndPointSolution s = SolveEndPoint(World, -33.73, 151.25, 0, 2000, false, 2025);
    EXPECT_EQ(s.reverseAzimuthText, " 180.0");
    EXPECT_EQ(s.milesText, "1,242.742");
    // magnetic reverse azimuth with the declination at the end point
    EXPECT_GT(s.declination1, 0);
    EXPECT_EQ(s.magAzimuthText, AzimuthText(360 - s.declination1));
    EXPECT_EQ(s.magReverseAzimuthText, AzimuthText(s.reverseAzimuth - s.declination2));
    EXPECT_NE(s.declination1, s.declination2);
}

// Areas from the spherical cap 2πR²(1 - cos(r/R)), R = 6371 km, by
// python3 -c "import math; print('%.2f' % (255032235.95489386*(1-math.cos(r/6371))))"
TEST(SolveCoverage, AreaAndTexts)
{
    const double halfCircumference = M_PI * 6371;
    const struct {
        double radius;
        const char *areaText, *sqMilesText, *milesText;
    } cases[] = {
        {2000, "12,463,510.51", "4,812,188.52", "1,242.742"},
        {0, "0.00", "0.00", "0.000"},
        {-2000, "12,463,510.51", "4,812,188.52", "-1,242.742"},
        {20000, "510,063,756.85", "196,936,725.90", "12,427.424"},
        {halfCircumference, "510,064,471.91", "196,937,001.99", "12,436.798"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        const CoverageSolution s = SolveCoverage(c.radius);
        EXPECT_EQ(s.areaText, c.areaText);
        EXPECT_EQ(s.areaSqMilesText, c.sqMilesText);
        EXPECT_EQ(s.radiusMilesText, c.milesText);
    }
}

// Fault pinned: radii beyond half the circumference gave ever smaller areas,
// down to 0.00 at the full circumference, though such a circle covers the earth.
TEST(SolveCoverage, BeyondHalfTheCircumferenceCoversTheWholeSphere)
{
    const double wholeSphere = 2 * 255032235.95489386;
    for (double radius : {M_PI * 6371, 20015.1, 25000.0, 2 * M_PI * 6371, 1e6, -25000.0}) {
        SCOPED_TRACE(radius);
        EXPECT_EQ(SphericalCapArea(radius), wholeSphere);
        EXPECT_EQ(SolveCoverage(radius).areaText, "510,064,471.91");
    }
    EXPECT_LT(SphericalCapArea(20015.0), wholeSphere);
}
