// Coverage circles on the flat map, lined and shaded, checked pixel by pixel
// against GeographicLib's distances from the centre.
#include "tests/views/MapWindow.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const Rgb8 White{255, 255, 255};

// A degree of latitude on WGS84 at the equator, a shade under
// pi * a * (1 - e^2) / 180 = 110.574 km (on the 6371 km sphere, 111.19 km).
constexpr double ShortestDegreeKm = 110.57;

// The program's spherical earth, of radius 6371 km.
const GeographicLib::Geodesic& Sphere()
{
    static const GeographicLib::Geodesic sphere(6371e3, 0);
    return sphere;
}

double DistanceKm(const GeographicLib::Geodesic& earth, double lat1, double lon1, double lat2, double lon2)
{
    double metres;
    earth.Inverse(lat1, lon1, lat2, lon2, metres);
    return metres / 1000;
}

struct ShadeCount
{
    int inside = 0, outside = 0;           // pixels clearly inside or outside the circle
    int insideWest = 0;                    // of the inside, pixels west of the map's middle
    int wrongInside = 0, wrongOutside = 0; // of those, pixels not as they should be
};

// Inside the circle by more than marginKm, a pixel must be the base picture
// ORed with 0x80; outside by as much, it must be unchanged. The centre's
// marker is left out.
ShadeCount CompareShading(FlatMap& map, const wxImage& base, const wxImage& shaded, double lat, double lon,
                          double radiusKm, double marginKm,
                          const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84())
{
    int cx, cy;
    map.WorldToDevice(lon, lat, cx, cy);
    ShadeCount count;
    for (int y = 0; y < map.plotBottom; ++y)
        for (int x = 0; x < map.plotRight; ++x) {
            if (std::abs(x - cx) <= map.markerSize + 1 && std::abs(y - cy) <= map.markerSize + 1)
                continue;
            double pixelLon, pixelLat;
            map.DeviceToWorld(x, y, pixelLon, pixelLat);
            pixelLat = std::clamp(pixelLat, -90.0, 90.0);
            // No geodesic is shorter than its change of latitude at the
            // shortest degree of latitude (110.57 km, at the equator): rows
            // that far away need no distances.
            const double d = std::fabs(pixelLat - lat) * ShortestDegreeKm > radiusKm + marginKm
                                 ? std::fabs(pixelLat - lat) * ShortestDegreeKm
                                 : DistanceKm(earth, lat, lon, pixelLat, pixelLon);
            if (d < radiusKm - marginKm) {
                ++count.inside;
                count.insideWest += x < map.plotRight / 2;
                count.wrongInside += !(PixelAt(shaded, x, y) == OredWithGrey(PixelAt(base, x, y)));
            } else if (d > radiusKm + marginKm) {
                ++count.outside;
                count.wrongOutside += !(PixelAt(shaded, x, y) == PixelAt(base, x, y));
            }
        }
    return count;
}

// Two pixels of the whole-world map in km along a meridian.
constexpr double WorldMarginKm = 125;

} // namespace

TEST(FlatMapCoverage, LinedCircleShowsSpokesAndShadedNone)
{
    for (const bool shaded : {false, true}) {
        SCOPED_TRACE(shaded ? "shaded" : "lined");
        MapWindow window;
        FlatMap& map = window.Map();
        map.DrawBaseMap();
        const wxImage base = window.Pixels();
        map.DrawCoverage(-33.87, 151.21, 2000, shaded, true, "");
        const wxImage image = window.Pixels();
        // Half-way out along the spokes every 45 degrees (GeographicLib's
        // direct solution): white within a pixel when lined, grey when shaded.
        for (int azimuth = 0; azimuth < 360; azimuth += 45) {
            SCOPED_TRACE(azimuth);
            double lat, lon;
            GeographicLib::Geodesic::WGS84().Direct(-33.87, 151.21, azimuth, 1000e3, lat, lon);
            int px, py;
            map.WorldToDevice(lon, lat, px, py);
            bool white = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    white = white || (PixelAt(image, px + dx, py + dy) == White &&
                                      !(PixelAt(base, px + dx, py + dy) == White));
            EXPECT_EQ(white, !shaded);
            if (shaded) {
                EXPECT_EQ(PixelAt(image, px, py), OredWithGrey(PixelAt(base, px, py)));
            }
        }
    }
}

TEST(FlatMapCoverage, ShadedIsTheBaseOredWithGreyInsideAndUnchangedOutside)
{
    const struct { const char* what; double lat, lon, radiusKm; } cases[] = {
        {"Sydney, 2000 km", -33.87, 151.21, 2000},
        {"across the date line", 0, 178, 2000},
        {"large, on the equator", 0, 20, 6000},
        // Regression: the fill seeds were cut to whole degrees, (10, 20) and
        // points further out, outside this circle: the whole map went grey.
        {"seeds off whole degrees", 10.99, 20.99, 701},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapWindow window;
        FlatMap& map = window.Map();
        map.DrawBaseMap();
        const wxImage base = window.Pixels();
        map.DrawCoverage(c.lat, c.lon, c.radiusKm, true, true, "");
        const ShadeCount count = CompareShading(map, base, window.Pixels(), c.lat, c.lon, c.radiusKm,
                                                WorldMarginKm);
        EXPECT_GT(count.inside, 100);
        EXPECT_GT(count.outside, 100);
        EXPECT_EQ(count.wrongInside, 0);
        EXPECT_EQ(count.wrongOutside, 0);
    }
}

TEST(FlatMapCoverage, ZoomedShadingStaysInsideTheCircle)
{
    // Regression: zoomed in on point 1 with a 701 km circle, the truncated
    // seeds fell outside the circle and everything around it went grey.
    MapWindow window;
    window.ShowZoomed(-33.73, 151.25);
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    const wxImage base = window.Pixels();
    map.DrawCoverage(-33.73, 151.25, 701, true, true, "");
    // A picture pixel is 360 / 2047 degrees: two of them are 40 km.
    const ShadeCount count = CompareShading(map, base, window.Pixels(), -33.73, 151.25, 701, 40);
    EXPECT_GT(count.inside, 1000);
    EXPECT_GT(count.outside, 1000);
    EXPECT_EQ(count.wrongInside, 0);
    EXPECT_EQ(count.wrongOutside, 0);
}

TEST(FlatMapCoverage, ZoomedIntoACircleLargerThanTheViewShadesTheView)
{
    // The circle's centre and outline lie outside the view: the fill must
    // start from the view's own pixels.
    MapWindow window;
    window.ShowZoomed(0, 20);
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    const wxImage base = window.Pixels();
    map.DrawCoverage(0, 80, 9000, true, true, "");
    const ShadeCount count = CompareShading(map, base, window.Pixels(), 0, 80, 9000, 40);
    EXPECT_GT(count.inside, 100000);
    EXPECT_EQ(count.wrongInside, 0);
}

TEST(FlatMapCoverage, TinyCircleIsOutlinedButNeverFloodsTheMap)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    const wxImage base = window.Pixels();
    map.DrawCoverage(10.99, 20.99, 50, true, true, "");
    const ShadeCount count = CompareShading(map, base, window.Pixels(), 10.99, 20.99, 50, WorldMarginKm);
    EXPECT_GT(count.outside, 100000);
    EXPECT_EQ(count.wrongOutside, 0);
}

TEST(FlatMapCoverage, CirclesAcrossTheDateLineAreShadedOnBothSides)
{
    // Regression: a circle of 700 to 940 km crossing the date line was shaded
    // only on its centre's side; no fill seed fell into the part beyond 180
    // degrees, which was outlined but left bare.
    struct Case { double lat, lon, radiusKm; };
    std::vector<Case> cases;
    for (const double radiusKm : {300, 700, 940, 2000})
        for (const double lon : {179.5, -179.8})
            for (const double lat : {0, 60, -45})
                cases.push_back({lat, lon, radiusKm});
    // Circles holding a pole as well: their inside runs to the map's top or
    // bottom edge. The poles lie 558.5 km from latitude 85 and 1116.8 km from
    // latitude 80 (GeodSolve -i: "85 179.5 90 0", "80 -179.8 90 0").
    cases.push_back({85, 179.5, 700});
    cases.push_back({-85, -179.8, 940});
    cases.push_back({80, -179.8, 2000});
    cases.push_back({-80, 179.5, 1500});

    // The built-in picture, white in the polar seas like the outline, at the
    // main window's size; and none, a black map where every shaded pixel turns
    // grey, at that size and twice it, and with the spherical earth.
    const struct { wxSize size; bool picture, ellipsoid; } maps[] = {
        {{644, 324}, true, true},
        {{644, 324}, false, true},
        {{1288, 648}, false, true},
        {{644, 324}, false, false},
    };
    for (const auto& m : maps) {
        MapWindow window(m.size);
        FlatMap& map = window.Map();
        if (!m.picture)
            *map.lowResMap = wxBitmap();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << m.size.x << " x " << m.size.y << (m.picture ? "" : ", black")
                                            << (m.ellipsoid ? "" : ", sphere") << ": " << c.radiusKm << " km at ("
                                            << c.lat << ", " << c.lon << ")");
            map.DrawBaseMap();
            const wxImage base = window.Pixels();
            map.DrawCoverage(c.lat, c.lon, c.radiusKm, true, m.ellipsoid, "");
            // One pixel's height in km along a meridian, where a degree is
            // longest (111.7 km at the poles).
            const double pixelKm = 111.7 / map.yScale;
            const ShadeCount count =
                CompareShading(map, base, window.Pixels(), c.lat, c.lon, c.radiusKm, pixelKm,
                               m.ellipsoid ? GeographicLib::Geodesic::WGS84() : Sphere());
            // Clearly inside pixels beyond the date line, seen from the centre.
            EXPECT_GT(c.lon > 0 ? count.insideWest : count.inside - count.insideWest, 0);
            EXPECT_EQ(count.wrongInside, 0);
            EXPECT_EQ(count.wrongOutside, 0);
        }
    }
}
