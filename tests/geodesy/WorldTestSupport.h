// Helpers shared by the earth-model tests.
#pragma once

#include <cmath>

// a - b (degrees) taken the short way round the circle, so that 359.9999999
// and 0 are close.
inline double AngleDifference(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

// The azimuth at point 2 back towards point 1 from GeographicLib's azi2
// (the heading onwards at point 2), in [0, 360).
inline double BackAzimuth(double azi2)
{
    const double back = std::fmod(azi2 + 360 + 180, 360.0);
    return back;
}
