#include "geodesy/World.h"

#include "geodesy/NumericFunctions.h"

#include <climits>
#include <cmath>

namespace
{

// A fraction of a degrees or minutes field smaller than this is a whole value.
constexpr double FractionTolerance = 1e-8;

bool HasFraction(double x)
{
    return x - std::floor(x) > FractionTolerance;
}

}  // namespace

double CWorld::DmsToDegrees(double& deg, double& min, double& sec, bool positive)
{
    deg = std::fabs(deg);
    min = std::fabs(min);
    sec = std::fabs(sec);

    double value;
    bool rewrite = true;
    if (HasFraction(deg))
    {
        value = deg;
    }
    else if (HasFraction(min))
    {
        value = deg + min / 60;
    }
    else
    {
        value = deg + min / 60 + sec / 3600;
        rewrite = false;
    }

    if (rewrite)
    {
        int wholeDeg, wholeMin;
        bool ignored;
        DegreesToDms(value, 6, wholeDeg, wholeMin, sec, ignored);
        deg = wholeDeg;
        min = wholeMin;
    }
    return positive ? value : -value;
}

void CWorld::DegreesToDms(double value, int decimals, int& deg, int& min, double& sec,
                          bool& positive)
{
    positive = value >= 0;
    const double a = std::fabs(value);
    if (!(a < INT_MAX))  // no degrees field holds this (or NaN): nothing to split
    {
        deg = std::isnan(a) ? 0 : INT_MAX;
        min = 0;
        sec = 0;
        return;
    }
    deg = static_cast<int>(std::floor(a));
    const double m = (a - deg) * 60;
    min = static_cast<int>(std::floor(m));
    const double p = IntPower(10, decimals < 0 ? 0 : decimals);
    const double s = p * (m - min) * 60;
    const double whole = std::floor(s);
    sec = (s - whole >= 0.5 ? whole + 1 : whole) / p;  // halves round up
    if (sec >= 60)
    {
        sec = 0;
        if (++min == 60)
        {
            min = 0;
            ++deg;
        }
    }
    // The hemisphere of what is shown: all zeros is north or east.
    if (deg == 0 && min == 0 && sec == 0)
        positive = true;
}
