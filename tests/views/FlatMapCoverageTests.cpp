// Coverage circles on the flat map, lined and shaded, checked pixel by pixel
// against GeographicLib's distances from the centre.
#include "tests/views/MapWindow.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const Rgb8 White{255, 255, 255};

double DistanceKm(double lat1, double lon1, double lat2, double lon2)
{
    double metres;
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, metres);
    return metres / 1000;
}

struct ShadeCount
{
    int inside = 0, outside = 0;           // pixels clearly inside or outside the circle
    int wrongInside = 0, wrongOutside = 0; // of those, pixels not as they should be
};

// Inside the circle by more than marginKm, a pixel must be the base picture
// ORed with 0x80; outside by as much, it must be unchanged. The centre's
// marker is left out.
ShadeCount CompareShading(FlatMap& map, const wxImage& base, const wxImage& shaded, double lat, double lon,
                          double radiusKm, double marginKm)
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
            const double d = DistanceKm(lat, lon, std::clamp(pixelLat, -90.0, 90.0), pixelLon);
            if (d < radiusKm - marginKm) {
                ++count.inside;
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
    // The circle's centre and outline lie outside the view: only the view's
    // centre can seed the fill.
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
