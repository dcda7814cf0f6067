#include "geodesy/World.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(DmsToDegrees, ReadsFieldsAndRewritesFractions)
{
    struct Case
    {
        const char* what;
        double deg, min, sec;
        bool positive;
        double value;
        double newDeg, newMin, newSec;  // the fields afterwards
    };
    const Case cases[] = {
        {"south", 33, 44, 0, false, -(33 + 44.0 / 60), 33, 44, 0},
        {"whole fields with seconds", 151, 15, 30.25, true, 151 + 15 / 60.0 + 30.25 / 3600, 151, 15,
         30.25},
        {"decimal degrees", 33.5, 12, 7, true, 33.5, 33, 30, 0},
        {"decimal minutes", 33, 30.5, 59, true, 33 + 30.5 / 60, 33, 30, 30},
        {"75 minutes stand", 10, 75, 0, true, 11.25, 10, 75, 0},
        {"negative fields by magnitude", -33, -30, 0, true, 33.5, 33, 30, 0},
        {"negative decimal degrees, west", -0.5, 0, 0, false, -0.5, 0, 30, 0},
        {"zero", 0, 0, 0, true, 0, 0, 0, 0},
        {"fraction below 1e-8 is whole", 20.000000001, 6, 0, true, 20.100000001, 20.000000001, 6,
         0},
        {"decimal degrees rounded to 6 places of seconds", 10.1234567, 0, 0, true, 10.1234567, 10,
         7, 24.44412},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        double deg = c.deg, min = c.min, sec = c.sec;
        EXPECT_NEAR(CWorld::DmsToDegrees(deg, min, sec, c.positive), c.value, 1e-12);
        EXPECT_EQ(deg, c.newDeg);
        EXPECT_EQ(min, c.newMin);
        EXPECT_NEAR(sec, c.newSec, 1e-9);
    }
}

TEST(DegreesToDms, SplitsRoundsHalvesUpAndCarries)
{
    struct Case
    {
        const char* what;
        double value;
        int decimals;
        int deg, min;
        double sec;
        bool positive;
    };
    const Case cases[] = {
        {"negative half degree", -0.5, 0, 0, 30, 0, false},
        {"seconds carried to the degrees", 10.99999999, 3, 11, 0, 0, true},
        {"Sydney latitude", -33.73, 3, 33, 43, 48, false},
        {"three decimals", 151.2093, 3, 151, 12, 33.48, true},
        {"half rounds up", 0.5 / 3600, 0, 0, 0, 1, true},  // 0.5 seconds
        {"negative decimals count as none", 1.0 + 1.4 / 3600, -2, 1, 0, 1, true},
        {"zero is positive", 0.0, 3, 0, 0, 0, true},
        {"-0 is positive", -0.0, 3, 0, 0, 0, true},
        {"a tiny negative rounding to zero is positive", -8.2e-14, 3, 0, 0, 0, true},
        {"a negative rounding to zero seconds is positive", -0.4 / 3600, 0, 0, 0, 0, true},
        {"a negative half second rounds away from zero", -0.5 / 3600, 0, 0, 0, 1, false},
        {"no wrap at 360", 359.999999999, 3, 360, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int deg = -1, min = -1;
        double sec = -1;
        bool positive = !c.positive;
        CWorld::DegreesToDms(c.value, c.decimals, deg, min, sec, positive);
        EXPECT_EQ(deg, c.deg);
        EXPECT_EQ(min, c.min);
        EXPECT_NEAR(sec, c.sec, 1e-9);
        EXPECT_EQ(positive, c.positive);
    }
}

// Degrees beyond the range of int overflowed the whole-degree conversion.
TEST(DegreesToDms, HugeValuesSaturateInsteadOfOverflowing)
{
    int deg, min;
    double sec;
    bool positive;
    CWorld::DegreesToDms(-1e300, 3, deg, min, sec, positive);
    EXPECT_EQ(deg, INT_MAX);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(sec, 0);
    EXPECT_FALSE(positive);
    CWorld::DegreesToDms(NAN, 3, deg, min, sec, positive);
    EXPECT_EQ(deg, 0);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(sec, 0);
}
