#include "views/PlotTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NearestPixel, RoundsHalvesUpwards)
{
    const struct { double v; int expected; } cases[] = {
        {10.5, 11}, {-10.5, -10}, {10.49, 10}, {-10.51, -11}, {-0.5, 0}, {0.0, 0}, {321.5, 322}, {-0.2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(NearestPixel(c.v), c.expected);
    }
}

TEST(NearestPixel, NonFiniteAndHugeValuesStaySafe)
{
    EXPECT_EQ(NearestPixel(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(NearestPixel(std::numeric_limits<double>::infinity()), 10000000);
    EXPECT_EQ(NearestPixel(-1e300), -10000000);
}

// The whole-world map on a 644 x 324 panel: the picture fills 644 x 323
// pixels, so the plot rectangle is 0..643 x 0..322 over -180..180 x -90..90.
// Expected pixels worked out by hand: px = nearest((lon + 180) * 643 / 360),
// py = nearest(322 - (lat + 90) * 322 / 180).
TEST(PlotTransform, WorldMapPixelsOfKnownPlaces)
{
    const double xScale = PlotScale(0, 643, -180, 180), yScale = PlotScale(0, 322, -90, 90);
    const struct { double lat, lon; int px, py; } cases[] = {
        {-33.73, 151.25, 592, 221}, // 591.649, 221.339
        {51.5, -0.45, 321, 69},     // 320.696, 68.872
        {0, 0, 322, 161},           // 321.5 exactly: the half goes up
        {90, -180, 0, 0},
        {-90, 180, 643, 322},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        EXPECT_EQ(WorldToPixelX(c.lon, -180, xScale, 0), c.px);
        EXPECT_EQ(WorldToPixelY(c.lat, -90, yScale, 0, 322), c.py);
    }
}

TEST(PlotTransform, PixelBackToWorldIsTheUnroundedInverse)
{
    const double xScale = PlotScale(0, 643, -180, 180), yScale = PlotScale(0, 322, -90, 90);
    EXPECT_DOUBLE_EQ(PixelToWorldX(0, -180, xScale, 0), -180);
    EXPECT_DOUBLE_EQ(PixelToWorldX(643, -180, xScale, 0), 180);
    EXPECT_DOUBLE_EQ(PixelToWorldY(0, -90, yScale, 0, 322), 90);
    EXPECT_DOUBLE_EQ(PixelToWorldY(161, -90, yScale, 0, 322), 0);
    // Beyond the plot rectangle the position is beyond the world window.
    EXPECT_GT(PixelToWorldX(700, -180, xScale, 0), 180);
    EXPECT_LT(PixelToWorldY(330, -90, yScale, 0, 322), -90);
    // A pixel's position maps back onto the same pixel, with an offset plot.
    for (int px = -5; px < 700; px += 7) {
        const double x = PixelToWorldX(px, -56.19, 1.3, 4);
        EXPECT_EQ(WorldToPixelX(x, -56.19, 1.3, 4), px);
        const double y = PixelToWorldY(px, -28.06, 2.7, 3, 322);
        EXPECT_EQ(WorldToPixelY(y, -28.06, 2.7, 3, 322), px);
    }
}

TEST(PlotTransform, WorldYGrowsUpwards)
{
    // World y 0..100 on rows 0..100: y = 10.5 lies on row 89.5, which rounds to 90.
    EXPECT_EQ(WorldToPixelY(10.5, 0, 1, 0, 100), 90);
    EXPECT_EQ(WorldToPixelY(100, 0, 1, 0, 100), 0);
    EXPECT_EQ(WorldToPixelY(0, 0, 1, 0, 100), 100);
    EXPECT_EQ(WorldToPixelX(10.5, 0, 1, 0), 11);
    EXPECT_EQ(WorldToPixelX(-10.5, 0, 1, 0), -10);
}
