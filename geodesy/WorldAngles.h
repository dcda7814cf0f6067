#pragma once

#include "geodesy/World.h"

#include <cmath>

// An angle in degrees becomes radians for a sine or cosine only after its
// remainder modulo 360 (which keeps the sign) is taken, so every solution of
// the earth model converts alike.
inline double ReducedRadians(double degrees)
{
    return std::fmod(degrees, 360.0) * DegToRad;
}

inline double SinDegrees(double degrees)
{
    return std::sin(ReducedRadians(degrees));
}
inline double CosDegrees(double degrees)
{
    return std::cos(ReducedRadians(degrees));
}

// A longitude (degrees) brought into [-180, 180] by whole turns, however many:
// the remainder is exact for any finite value, so 100,000,000 km of
// travel lands where it should. An exact half turn keeps the side it came
// from: 540 gives 180, -540 gives -180; -0 gives 0; NaN and infinities give NaN.
inline double NormalizedLongitude(double lon)
{
    const double y = std::remainder(lon, 360.0);
    return std::fabs(y) == 180 ? std::copysign(180.0, lon) : y + 0.0;
}

// An azimuth (degrees) from the two-argument arctangent brought into
// [0, 360); a negative zero becomes 0 so nothing shows "-0".
inline double AzimuthInCircle(double azimuth)
{
    if (azimuth < 0)
    {
        azimuth += 360;
    }
    // A tiny negative angle plus 360 rounds to 360.
    if (azimuth >= 360)
    {
        azimuth -= 360;
    }
    return azimuth + 0.0;
}
