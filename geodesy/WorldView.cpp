// The viewpoint frame of the globe view and the ray geometry of picking, on
// a spherical earth of radius R = 6378137 m. Lengths in metres.
#include "geodesy/World.h"

#include "geodesy/NumericFunctions.h"
#include "geodesy/WorldAngles.h"

#include <cmath>

namespace
{

constexpr double EarthRadius = WGS84SemiMajorAxis;     // m
constexpr double EarthRadiusSquared = 40680631590769;  // m²
constexpr double GeostationaryRadius = 42164570.0;     // m, from the earth's centre

// tan, sin and cos by their series: the view angles are small (the globe's
// field of view is pi/10).
double SeriesTan(double x)
{
    return x + x * x * x / 3 + 2 * std::pow(x, 5) / 15;
}
double SeriesSin(double x)
{
    return x - x * x * x / 6 + std::pow(x, 5) / 120;
}
double SeriesCos(double x)
{
    return 1 - x * x / 2 + std::pow(x, 4) / 24;
}

}  // namespace

CWorld::CWorld()
{
    SetViewpoint(0, 0, GeostationaryRadius);
}

void CWorld::SetViewpoint(double lat, double lon, double radius)
{
    const double cosPhi = CosDegrees(lat), sinPhi = SinDegrees(lat);
    const double cosLambda = CosDegrees(lon), sinLambda = SinDegrees(lon);
    // w = |cos phi|; with the program's pi the cosine of +-90 degrees is tiny
    // but not zero, so a viewpoint over a pole still has finite vectors.
    const double w = std::sqrt(cosPhi * sinLambda * (cosPhi * sinLambda) +
                               cosPhi * cosLambda * (cosPhi * cosLambda));

    viewX = radius * cosPhi * cosLambda;
    viewY = radius * cosPhi * sinLambda;
    viewZ = radius * sinPhi;
    northX = -cosPhi * sinPhi * cosLambda / w;
    northY = -cosPhi * sinPhi * sinLambda / w;
    northZ = cosPhi * cosPhi / w;
    eastX = -cosPhi * sinLambda / w;
    eastY = cosPhi * cosLambda / w;
    eastZ = 0;
    downX = -cosPhi * cosLambda;
    downY = -cosPhi * sinLambda;
    downZ = -sinPhi;
    tangentDistance = std::sqrt(radius * radius - EarthRadiusSquared);
    limbAngleDeg = AsinDegrees(EarthRadius / radius);
    limbAngleRad = limbAngleDeg * WorldPi / 180;
    viewRadius = radius;
}

void CWorld::RayToSurface(double a, double b, double& offAxis, double& azimuth, double& range) const
{
    const double ta = SeriesTan(a * DegToRad);
    const double tb = SeriesTan(b * DegToRad);
    offAxis = std::atan(std::sqrt(ta * ta + tb * tb));
    azimuth = Atan2Full(tb, ta);
    if (offAxis >= limbAngleRad)
    {  // the ray misses: take it to the horizon
        offAxis = limbAngleRad;
        range = tangentDistance;
        return;
    }
    const double s = SeriesSin(offAxis) * viewRadius;
    range = SeriesCos(offAxis) * viewRadius - std::sqrt(EarthRadiusSquared - s * s);
}
