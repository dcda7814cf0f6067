#include "geodesy/NumericFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(AsinDegrees, TakesDegreesAndClampsOutsideTheDomain)
{
    struct Case { double x; double degrees; };
    const Case cases[] = {
        {0.0, 0.0},
        {0.5, 30.0},
        {-0.5, -30.0},
        {std::sqrt(0.5), 45.0},
        {1.0, 90.0},
        {1.0000000001, 90.0}, // rounding just past 1 must not give NaN
        {-1.0000000001, -90.0},
        {2.0, 90.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(AsinDegrees(c.x), c.degrees, 1e-12);
    }
}

TEST(Atan2Full, GivesTheFullCircleWithThePrograms_Pi)
{
    // The program's own pi constants: 3.14159265358979, 1.570796326794895,
    // 6.28318530717958.
    struct Case { double y, x, radians; };
    const Case cases[] = {
        {0.0, 0.0, 0.0},
        {1.0, 0.0, 1.570796326794895},
        {-1.0, 0.0, 4.71238898038469},
        {0.0, 1.0, 0.0},
        {1.0, 1.0, M_PI / 4},
        {1.0, -1.0, 3.14159265358979 - M_PI / 4},
        {0.0, -1.0, 3.14159265358979},
        {-1.0, -1.0, 3.14159265358979 + M_PI / 4},
        {-1.0, 1.0, 6.28318530717958 - M_PI / 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " x " << c.x);
        EXPECT_NEAR(Atan2Full(c.y, c.x), c.radians, 1e-14);
    }
}

TEST(IntPower, MultipliesRepeatedly)
{
    struct Case { double x; int n; double power; };
    const Case cases[] = {
        {10.0, 3, 1000.0},
        {10.0, 6, 1000000.0},
        {2.0, -2, 0.25},
        {-3.0, 3, -27.0},
        {0.0, 0, 1.0},
        {7.5, 0, 1.0},
        {-2.0, 0, 1.0},
        {10.0, -3, 0.001},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "^" << c.n);
        EXPECT_DOUBLE_EQ(IntPower(c.x, c.n), c.power);
    }
}

// The magnitude of INT_MIN does not fit in an int: it must still count
// 2^31 factors, not overflow to a negative count.
TEST(IntPower, SmallestIntExponentDoesNotOverflow)
{
    EXPECT_EQ(IntPower(1.0, INT_MIN), 1.0);
    EXPECT_EQ(IntPower(-1.0, INT_MIN), 1.0); // an even number of factors
    EXPECT_EQ(IntPower(2.0, INT_MIN), 0.0);
}

TEST(IntPower, PowersOfTenAreExact)
{
    // Every power of ten up to 10^22 is a double exactly.
    double expected = 1.0;
    for (int n = 0; n <= 22; ++n, expected *= 10.0)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(IntPower(10.0, n), expected);
    }
}
