// Calculated paths and circles against GeographicLib, the independent reference.
#include "mapdata/MapList.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// Copies the list's records into a vector so that the tests can index them by position, e.g.
// records[2 + bearing].
std::vector<MapPoint> Records(const MapList& list)
{
    return std::vector<MapPoint>(list.begin(), list.end());
}

TEST(Generators, ACircleOf2000KmAroundSydneyMatchesGeodSolve)
{
    MapList list;
    list.AddCircle(-33.73, 151.25, 2000, wxColour(0, 255, 0), "Edge of Coverage", true, 15, AltitudeRelative);
    const std::vector<MapPoint> records = Records(list);
    // A circle has 364 records: the radius record, the centre, 361 perimeter points for bearings 0
    // to 360, and a closing break (1 + 1 + 361 + 1).
    ASSERT_EQ(records.size(), 364u);
    // The first record carries the radius in km in its lat field, lon 0, no altitude and no name,
    // whatever was given.
    EXPECT_EQ(records[0].lat, 2000);
    EXPECT_EQ(records[0].lon, 0);
    EXPECT_EQ(records[0].alt, -9999);
    EXPECT_TRUE(records[0].name.empty());
    // The centre record keeps the given coordinates, the altitude and the name.
    EXPECT_EQ(records[1].lat, -33.73);
    EXPECT_EQ(records[1].lon, 151.25);
    EXPECT_EQ(records[1].alt, 15);
    EXPECT_EQ(records[1].name, "Edge of Coverage");
    // Checks all 363 records before the break, so the radius record, the centre and every
    // perimeter point share the kind, colour and altitude mode.
    for (size_t i = 0; i < 363; ++i) {
        EXPECT_EQ(records[i].kind, CirclePoint);
        EXPECT_EQ(records[i].colour, wxColour(0, 255, 0));
        EXPECT_EQ(records[i].altMode, AltitudeRelative);
    }
    EXPECT_EQ(records.back().kind, PathBreak);

    // echo "-33.73 151.25 <azimuth> 2000000" | GeodSolve -p 12
    const struct
    {
        int bearing;
        double lat, lon;
    } reference[] = {
        {0, -15.675301442632263, 151.250000000000000},
        {90, -31.879096798660157, 172.529680223985821},
        {180, -51.733693955139444, 151.250000000000000},
        {360, -15.675301442632263, 151.250000000000000},
    };
    for (const auto& r : reference) {
        SCOPED_TRACE(r.bearing);
        // Perimeter point for bearing b sits at index 2 + b, so bearing 90 is records[92] and
        // bearing 360 is records[362].
        const MapPoint& point = records[2 + r.bearing];
        EXPECT_NEAR(point.lat, r.lat, 1e-8);
        EXPECT_NEAR(point.lon, r.lon, 1e-8);
        EXPECT_EQ(point.alt, 15);
        // Only the last perimeter point, at bearing 360, carries the name; bearings 0 and 360 give
        // the same position, closing the ring.
        EXPECT_EQ(point.name.empty(), r.bearing != 360);
    }
    // Every perimeter point against the library.
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    // Compares each of the 361 perimeter points with GeographicLib's direct geodesic of 2000 km on
    // WGS84, to 1e-8 degrees.
    for (int bearing = 0; bearing <= 360; ++bearing) {
        double lat, lon;
        wgs84.Direct(-33.73, 151.25, bearing, 2000e3, lat, lon);
        EXPECT_NEAR(records[2 + bearing].lat, lat, 1e-8) << bearing;
        EXPECT_NEAR(records[2 + bearing].lon, lon, 1e-8) << bearing;
    }
}

TEST(Generators, ASphereCircleHasTheSphereRadius)
{
    MapList list;
    list.AddCircle(10, 20, 500, wxColour(255, 0, 0), "", false, -9999, AltitudeAbsolute);
    const std::vector<MapPoint> records = Records(list);
    ASSERT_EQ(records.size(), 364u);
    // A sphere of radius 6371 km with flattening 0, the model the non-ellipsoid circle is checked
    // against.
    const GeographicLib::Geodesic sphere(6371e3, 0);
    for (int bearing = 0; bearing <= 360; bearing += 45) {
        double s12;
        sphere.Inverse(10, 20, records[2 + bearing].lat, records[2 + bearing].lon, s12);
        // Every 45 degrees, the inverse distance from the centre to the perimeter point is 500 km
        // to within a millimetre.
        EXPECT_NEAR(s12, 500e3, 1e-3) << bearing;
    }
}

TEST(Generators, CirclesWithoutRadiusOrBeyondTheDateLine)
{
    MapList list;
    list.AddCircle(10, 20, 0, wxColour(), "", true, -9999, 0);
    list.AddCircle(10, 20, -5, wxColour(), "", true, -9999, 0);
    // Radii of 0 and -5 add no records at all, not even the break.
    EXPECT_TRUE(list.empty()); // a break never starts a list

    list.AddCircle(0, 190, 100, wxColour(), "", true, -9999, 0);
    list.AddCircle(0, -190, 100, wxColour(), "", true, -9999, 0);
    const std::vector<MapPoint> records = Records(list);
    // Centres at longitude 190 and -190 each still give a full circle of 364 records; the second
    // starts at index 364.
    ASSERT_EQ(records.size(), 2u * 364u);
    EXPECT_EQ(records[1].lon, 190); // the centre keeps what was given
    // The perimeter longitude is brought into range: 100 km east of 190 is near -170 plus 100 /
    // 111.3195 degrees, the km in one degree of longitude at the WGS84 equator.
    EXPECT_NEAR(records[2 + 90].lon, -170 + 100 / 111.3195, 1e-3);
    // The second circle's centre, records[365], keeps -190 unchanged.
    EXPECT_EQ(records[364 + 1].lon, -190);
    EXPECT_NEAR(records[364 + 2 + 270].lon, 170 - 100 / 111.3195, 1e-3);
}

// A radius of half the circumference (pi x 6371 km) or more covers the whole
// earth: the perimeter lies where a circle of half the circumference puts it,
// at the antipode, whatever the radius beyond. The radius record keeps the
// radius given; a radius that is no finite number gives no circle.
TEST(Generators, ARadiusBeyondHalfTheCircumferenceDrawsThePerimeterAtTheAntipode)
{
    // Half the sphere's circumference in km, about 20015.1, the farthest any point can be.
    const double half = M_PI * 6371;
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    const GeographicLib::Geodesic sphere(6371e3, 0);
    for (const bool ellipsoid : {true, false}) {
        // Radii from exactly half the circumference up to DBL_MAX must all draw the same antipodal
        // perimeter.
        for (const double radius : {half, 30000.0, 60000.0, 1.7e308, DBL_MAX}) {
            SCOPED_TRACE(testing::Message() << radius << (ellipsoid ? " ellipsoid" : " sphere"));
            MapList list;
            list.AddCircle(10, 20, radius, wxColour(), "", ellipsoid, -9999, 0);
            const std::vector<MapPoint> records = Records(list);
            ASSERT_EQ(records.size(), 364u);
            // The radius record stores the radius as given, even DBL_MAX, though the perimeter is
            // capped.
            EXPECT_EQ(records[0].lat, radius);
            for (int bearing = 0; bearing <= 360; bearing += 15) {
                double lat, lon;
                (ellipsoid ? wgs84 : sphere).Direct(10, 20, bearing, half * 1e3, lat, lon);
                EXPECT_NEAR(records[2 + bearing].lat, lat, 1e-6) << bearing;
                // Longitudes are compared modulo 360, since near the antipode the generator and
                // the library may give values a full turn apart.
                EXPECT_NEAR(std::remainder(records[2 + bearing].lon - lon, 360), 0, 1e-6) << bearing;
            }
        }
    }
    MapList none;
    // An infinite or NaN radius adds nothing to the list.
    none.AddCircle(10, 20, INFINITY, wxColour(), "", true, -9999, 0);
    none.AddCircle(10, 20, NAN, wxColour(), "", true, -9999, 0);
    EXPECT_TRUE(none.empty());
}

TEST(Generators, AnEllipsoidPathFollowsTheGeodesic)
{
    MapList list;
    list.AddGeodesicPathEllipsoid(-33.73, 151.25, 51.5, -0.45, wxColour(255, 0, 0));
    const std::vector<MapPoint> records = Records(list);
    // A path has 101 vertices, the endpoints included, at steps of 1/100 of the distance, then a
    // break: 102 records.
    ASSERT_EQ(records.size(), 102u);
    EXPECT_EQ(records[0].lat, -33.73);
    EXPECT_EQ(records[100].lon, -0.45);
    EXPECT_EQ(records[101].kind, PathBreak);
    // echo "-33.73 151.25 51.5 -0.45" | GeodSolve -i -p 9: azi1 -40.29670628425713, s12 16999826.567722790 m
    // echo "-33.73 151.25 -40.29670628425713 169998.26567722790" | GeodSolve -p 12
    EXPECT_NEAR(records[1].lat, -32.555359224725628, 1e-8);
    EXPECT_NEAR(records[1].lon, 150.079415374145441, 1e-8);
    // echo "-33.73 151.25 -40.29670628425713 8499913.283861395" | GeodSolve -p 12
    EXPECT_NEAR(records[50].lat, 29.366844683268340, 1e-8);
    EXPECT_NEAR(records[50].lon, 105.227411450624089, 1e-8);
    // All 101 vertices, endpoints too, are plain unnamed path vertices in the given colour without
    // altitude.
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(records[i].kind, PathVertex);
        EXPECT_EQ(records[i].colour, wxColour(255, 0, 0));
        EXPECT_TRUE(records[i].name.empty());
        EXPECT_EQ(records[i].alt, -9999);
    }
}

TEST(Generators, ASpherePathLiesOnTheGreatCircle)
{
    MapList list;
    list.AddGeodesicPathSphere(-33.73, 151.25, 51.5, -0.45, wxColour(0, 0, 255));
    const std::vector<MapPoint> records = Records(list);
    ASSERT_EQ(records.size(), 102u);
    const GeographicLib::Geodesic sphere(6371e3, 0);
    double s13, azi1, azi2, m12;
    sphere.Inverse(-33.73, 151.25, 51.5, -0.45, s13, azi1, azi2, m12);
    // Interior vertex i must lie at i/100 of the great-circle distance along the start azimuth,
    // e.g. i = 50 at half the distance.
    for (int i = 1; i < 100; ++i) {
        double lat, lon;
        sphere.Direct(-33.73, 151.25, azi1, i * s13 / 100, lat, lon);
        EXPECT_NEAR(records[i].lat, lat, 1e-7) << i;
        EXPECT_NEAR(std::remainder(records[i].lon - lon, 360.0), 0, 1e-7) << i;
    }
}

// The east-west rhumb line keeps its latitude and walks in equal steps.
TEST(Generators, AnEastWestRhumbLineKeepsItsLatitude)
{
    for (bool ellipsoid : {true, false}) {
        SCOPED_TRACE(ellipsoid);
        MapList list;
        list.AddRhumbLine(10, 0, 10, 20, ellipsoid, wxColour(255, 255, 255));
        const std::vector<MapPoint> records = Records(list);
        ASSERT_EQ(records.size(), 102u);
        for (int i = 0; i <= 100; ++i) {
            EXPECT_NEAR(records[i].lat, 10, 1e-9) << i;
            // A 20-degree east-west line in 100 steps moves 0.2 degrees of longitude per vertex,
            // on the ellipsoid and on the sphere.
            EXPECT_NEAR(records[i].lon, 0.2 * i, 1e-9) << i;
        }
    }
    // echo "10 0 10 20" | RhumbSolve -i -p 9: azimuth 90, 2192787.281363060 m;
    // echo "10 0 90 1096393.640681530" | RhumbSolve -p 9 gives 10 10.
    const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
    double s12, azi12;
    // Confirms with the library the rhumb distance quoted above; the list itself is not used here.
    rhumb.Inverse(10, 0, 10, 20, s12, azi12);
    EXPECT_NEAR(s12, 2192787.281363060, 1e-6);
}

TEST(Generators, APathBetweenEqualPointsStaysThere)
{
    MapList list;
    list.AddGeodesicPathEllipsoid(45, 100, 45, 100, wxColour());
    list.AddGeodesicPathSphere(45, 100, 45, 100, wxColour());
    list.AddRhumbLine(45, 100, 45, 100, true, wxColour());
    // Each of the three generators still gives its full 102 records when start and end coincide.
    ASSERT_EQ(list.size(), 3u * 102u);
    for (const MapPoint& point : list) {
        // Breaks carry no position, so only vertices are checked.
        if (point.IsBreak())
            continue;
        EXPECT_NEAR(point.lat, 45, 1e-9);
        EXPECT_NEAR(point.lon, 100, 1e-9);
    }
}

} // namespace
