#include "geodesy/World.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{

struct GridPoint
{
    const char* place;
    int zone;
    double easting, northing;  // m
    double lat, lon;           // degrees, on the grid's own datum
};

// echo "<easting> <northing>" | cs2cs -f %.10f EPSG:283<zone> EPSG:4283  (PROJ 9.1)
const GridPoint Mga94Points[] = {
    {"Exmouth", 49, 815000, 7577000, -21.8829836330, 114.0481680656},
    {"Perth", 50, 391000, 6466000, -31.9367028516, 115.8468416194},
    {"Darwin", 52, 700000, 8623000, -12.4499358415, 130.8400571634},
    {"Central Australia", 53, 300000, 7000000, -27.1079795244, 132.9824943448},
    {"Adelaide", 54, 280000, 6130000, -34.9486586629, 138.5908348444},
    {"Melbourne", 55, 320000, 5812000, -37.8216734346, 144.9548751171},
    {"Hobart", 55, 526000, 5252000, -42.8841577258, 147.3183881203},
    {"Sydney", 56, 334000, 6250000, -33.8772910561, 151.2051372843},
    {"Brisbane", 56, 502000, 6960000, -27.4835963838, 153.0202455270},
};

// echo "<easting> <northing>" | cs2cs -f %.10f EPSG:202<zone> EPSG:4202 (AGD66)
// gives the same values as EPSG:203<zone> EPSG:4203 (AGD84): both grids lie
// on the Australian National Spheroid with the same projection.
const GridPoint AmgPoints[] = {
    {"Exmouth", 49, 815000, 7577000, -21.8829083149, 114.0481554452},
    {"Perth", 50, 391000, 6466000, -31.9365923778, 115.8468471831},
    {"Darwin", 52, 700000, 8623000, -12.4498929857, 130.8400502212},
    {"Central Australia", 53, 300000, 7000000, -27.1078859571, 132.9825033305},
    {"Adelaide", 54, 280000, 6130000, -34.9485378048, 138.5908471320},
    {"Melbourne", 55, 320000, 5812000, -37.8215424534, 144.9548861692},
    {"Hobart", 55, 526000, 5252000, -42.8840087753, 147.3183861943},
    {"Sydney", 56, 334000, 6250000, -33.8771738603, 151.2051462554},
    {"Brisbane", 56, 502000, 6960000, -27.4835013982, 153.0202454363},
};

// Redfearn's series against PROJ's transverse Mercator, within a zone and
// half a zone beyond: cs2cs prints 1e-10 degrees; the series agree to 5e-11.
constexpr double ProjectionTolerance = 1e-9;  // degrees, about 0.1 mm

// Ground distance (m) between two nearby positions (degrees).
double MetresApart(double lat1, double lon1, double lat2, double lon2)
{
    const double metresPerDegree = 111195;
    return std::hypot(lat2 - lat1, (lon2 - lon1) * std::cos(lat1 * M_PI / 180)) * metresPerDegree;
}

}  // namespace

TEST(AmgToLatLon, Mga94MatchesCs2cs)
{
    for (const GridPoint& p : Mga94Points)
    {
        SCOPED_TRACE(p.place);
        double lat, lon;
        CWorld::AmgToLatLon(p.zone, p.easting, p.northing, lat, lon, DatumMGA94);
        EXPECT_NEAR(lat, p.lat, ProjectionTolerance);
        EXPECT_NEAR(lon, p.lon, ProjectionTolerance);
    }
}

TEST(AmgToLatLon, Amg66AndAmg84MatchCs2cs)
{
    for (int datum : {DatumAMG66, DatumAMG84})
    {
        for (const GridPoint& p : AmgPoints)
        {
            SCOPED_TRACE(testing::Message() << p.place << " datum " << datum);
            double lat, lon;
            CWorld::AmgToLatLon(p.zone, p.easting, p.northing, lat, lon, datum);
            EXPECT_NEAR(lat, p.lat, ProjectionTolerance);
            EXPECT_NEAR(lon, p.lon, ProjectionTolerance);
        }
    }
}

TEST(AmgToLatLon, NamedEdgeCases)
{
    double lat, lon;
    // The origin of every zone: the equator on the central meridian.
    CWorld::AmgToLatLon(56, 500000, 10000000, lat, lon, DatumMGA94);
    EXPECT_NEAR(lat, 0, 1e-12);
    EXPECT_EQ(lon, 153);
    // On the central meridian of zone 55 the longitude is exactly 147.
    CWorld::AmgToLatLon(55, 500000, 6000000, lat, lon, DatumAMG84);
    EXPECT_EQ(lon, 147);
    EXPECT_LT(lat, 0);
    // West of the central meridian: a longitude west of 153.
    CWorld::AmgToLatLon(56, 334000, 6250000, lat, lon, DatumMGA94);
    EXPECT_LT(lon, 153);
}

// Regression: the central meridian 6 * zone - 183 was taken in int, which
// overflows for absurd zones from a grid file.
TEST(AmgToLatLon, ExtremeZonesDoNotOverflow)
{
    double lat, lon;
    CWorld::AmgToLatLon(INT_MAX, 500000, 10000000, lat, lon, DatumMGA94);
    EXPECT_EQ(lon, 6.0 * INT_MAX - 183);
    CWorld::AmgToLatLon(INT_MIN, 500000, 10000000, lat, lon, DatumMGA94);
    EXPECT_EQ(lon, 6.0 * INT_MIN - 183);
}

TEST(AgdToGda, Mga94IsCopiedUnchanged)
{
    double lat, lon;
    CWorld::AgdToGda(-33.8772910561, 151.2051372843, lat, lon, DatumMGA94);
    EXPECT_EQ(lat, -33.8772910561);
    EXPECT_EQ(lon, 151.2051372843);
}

// The abridged Molodensky formulae against the exact geocentric translation
// with the same three parameters:
//   echo "<lat> <lon> 0 0" | cct -d 10 EPSG:1278   (AGD66 to GDA94 (1))
//   echo "<lat> <lon> 0 0" | cct -d 10 EPSG:1279   (AGD84 to GDA94 (1))
// from the AGD positions of AmgPoints. The abridged form stays within 3 mm.
TEST(AgdToGda, MatchesTheGeocentricTranslationOfProj)
{
    struct Shifted
    {
        double lat66, lon66, lat84, lon84;
    };
    const Shifted shifted[] = {
        {-21.8816087004, 114.0494909426, -21.8816057015, 114.0494998882},
        {-31.9353761120, 115.8483046528, -31.9353738346, 115.8483145425},
        {-12.4484553363, 130.8412541145, -12.4484510628, 130.8412631961},
        {-27.1064523152, 132.9838057597, -27.1064484417, 132.9838157367},
        {-34.9470867693, 138.5922019294, -34.9470827548, 138.5922127454},
        {-37.8200369509, 144.9562059661, -37.8200324468, 144.9562170402},
        {-42.8825089818, 147.3197697194, -42.8825043899, 147.3197815579},
        {-33.8755882147, 151.2063069976, -33.8755830837, 151.2063172723},
        {-27.4818974071, 153.0213037085, -27.4818921287, 153.0213132339},
    };
    static_assert(std::size(shifted) == std::size(AmgPoints));
    for (std::size_t i = 0; i < std::size(AmgPoints); ++i)
    {
        const GridPoint& p = AmgPoints[i];
        SCOPED_TRACE(p.place);
        double lat, lon;
        CWorld::AgdToGda(p.lat, p.lon, lat, lon, DatumAMG66);
        EXPECT_LT(MetresApart(lat, lon, shifted[i].lat66, shifted[i].lon66), 0.003);
        CWorld::AgdToGda(p.lat, p.lon, lat, lon, DatumAMG84);
        EXPECT_LT(MetresApart(lat, lon, shifted[i].lat84, shifted[i].lon84), 0.003);
        // The shift moves an AGD position north-east by 100 to 200 m.
        EXPECT_GT(lat, p.lat);
        EXPECT_GT(lon, p.lon);
        EXPECT_GT(MetresApart(lat, lon, p.lat, p.lon), 100);
    }
}

// A three-parameter shift is an approximation of the datum change: against
// the 1 m seven-parameter transformations of the states it stays within 1.5 m.
//   echo "<lat> <lon> 0 0" | cct -d 10 EPSG:1460  (AGD66 to GDA94 (4), NSW and Victoria)
//   echo "<lat> <lon> 0 0" | cct -d 10 EPSG:1280  (AGD84 to GDA94 (2), Qld, SA, WA)
TEST(AgdToGda, StaysWithinMetresOfTheRegionalTransformations)
{
    struct Case
    {
        const char* place;
        double lat, lon;
        int datum;
        double gdaLat, gdaLon;
    };
    const Case cases[] = {
        {"Sydney", -33.8771738603, 151.2051462554, DatumAMG66, -33.8755971402, 151.2063023571},
        {"Melbourne", -37.8215424534, 144.9548861692, DatumAMG66, -37.8200325316, 144.9561942839},
        {"Perth", -31.9365923778, 115.8468471831, DatumAMG84, -31.9353725196, 115.8483291011},
        {"Brisbane", -27.4835013982, 153.0202454363, DatumAMG84, -27.4818969606, 153.0213189503},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.place);
        double lat, lon;
        CWorld::AgdToGda(c.lat, c.lon, lat, lon, c.datum);
        EXPECT_LT(MetresApart(lat, lon, c.gdaLat, c.gdaLon), 1.5);
    }
}
