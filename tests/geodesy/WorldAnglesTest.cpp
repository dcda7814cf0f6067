#include "geodesy/WorldAngles.h"

#include <gtest/gtest.h>

#include <cmath>

// One turn was taken off before: 1e10 stayed 1e10 - 360, and a page showed a
// longitude of 1545 degrees or the largest int.
TEST(NormalizedLongitude, TakesOffAsManyTurnsAsItTakes)
{
    const struct
    {
        const char* what;
        double lon, normalized;
    } cases[] = {
        {"inside", 151.25, 151.25},
        {"zero", 0, 0},
        {"-0 is 0", -0.0, 0},
        {"180 stays east", 180, 180},
        {"-180 stays west", -180, -180},
        {"one turn east", 190, -170},
        {"one turn west", -190, 170},
        {"540 keeps its side", 540, 180},
        {"-540 keeps its side", -540, -180},
        {"541", 541, -179},
        {"a whole number of turns", 720, 0},
        {"the page's 1545", 1545, 105},
        // 10^10 = 27777777 turns and 280 degrees, exactly.
        {"ten billion", 1e10, -80},
        {"a start typed 360 60 60 W", -(360 + 1 + 1.0 / 60), -(1 + 1.0 / 60)},
        // 2^60 = 3202559735019019 turns and 136 degrees, exactly (python3:
        // math.remainder(2**60, 360)).
        {"2^60", 0x1p60, 136},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const double n = NormalizedLongitude(c.lon);
        EXPECT_NEAR(n, c.normalized, 1e-12);
        EXPECT_FALSE(std::signbit(n) && n == 0) << "-0";
    }
    EXPECT_TRUE(std::isnan(NormalizedLongitude(NAN)));
    EXPECT_TRUE(std::isnan(NormalizedLongitude(INFINITY)));
}

// What the End Point page shows of a normalised longitude: never a degree
// count beyond 180, whatever turned it round.
TEST(NormalizedLongitude, SplitsIntoDegreesTheEndPointPageCanShow)
{
    const struct
    {
        const char* what;
        double lon;
        int deg, min;
        double sec;
        bool east;
    } cases[] = {
        {"the page's 1545", 1545, 105, 0, 0, true},
        {"ten billion", 1e10 + 0.5, 79, 30, 0, false},
        {"just short of a turn", 359.9999999999, 0, 0, 0, true},
        {"a turn and a half west", -540.25, 179, 45, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        int deg = -1, min = -1;
        double sec = -1;
        bool east = !c.east;
        CWorld::DegreesToDms(NormalizedLongitude(c.lon), 3, deg, min, sec, east);
        EXPECT_EQ(deg, c.deg);
        EXPECT_EQ(min, c.min);
        EXPECT_NEAR(sec, c.sec, 1e-9);
        EXPECT_EQ(east, c.east);
    }
}
