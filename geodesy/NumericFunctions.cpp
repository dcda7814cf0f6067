#include "geodesy/NumericFunctions.h"

#include <cmath>

namespace {
// The program's pi and its multiples, as written into its angle arithmetic.
constexpr double Pi = 3.14159265358979;
constexpr double HalfPi = 1.570796326794895;
constexpr double TwoPi = 6.28318530717958;
// Radians to degrees for AsinDegrees, deliberately the shorter factor.
constexpr double AsinRadToDeg = 57.2957795130823;
}

double AsinDegrees(double x)
{
    if (x >= 1.0)
        return 90.0;
    if (x <= -1.0)
        return -90.0;
    return std::atan(x / std::sqrt(1.0 - x * x)) * AsinRadToDeg;
}

double Atan2Full(double y, double x)
{
    if (x == 0.0)
    {
        if (y > 0.0)
            return HalfPi;
        if (y < 0.0)
            return Pi + HalfPi;
        return 0.0;
    }
    double r = std::atan(y / x);
    if (x < 0.0)
        r += Pi;
    else if (y < 0.0)
        r += TwoPi;
    return r;
}

double IntPower(double x, int n)
{
    // The count as unsigned, so that n = INT_MIN has a magnitude too; taken
    // by squaring, so that a huge count costs 32 steps, not 2^31.
    unsigned count = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    double product = 1.0;
    for (double factor = x; count != 0; count >>= 1, factor *= factor)
        if (count & 1u)
            product *= factor;
    return n < 0 ? 1.0 / product : product;
}
