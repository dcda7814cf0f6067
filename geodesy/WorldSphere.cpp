// Great circles on the sphere of SphereRadiusKm.
#include "geodesy/World.h"

#include "geodesy/NumericFunctions.h"
#include "geodesy/WorldAngles.h"

#include <algorithm>
#include <cmath>

// The distance comes from the haversine term, and the azimuths from the spherical forward-azimuth
// formula. azimuth2 is the same formula with the points swapped (lon12 negated), so it is the
// course at point 2 back toward point 1. For example, from (0, 0) to (0, 90): azimuth1 = atan2(1,
// 0) = 90 and azimuth2 = atan2(-1, 0) = -90 before reduction.
void CWorld::SphereInverse(double lat1, double lon1, double lat2, double lon2, double& azimuth1,
                           double& azimuth2, double& distance) const
{
    // Not wrapped: only the sine and cosine of lon12 enter.
    const double lon12 = lon2 - lon1;
    const double sinHalfLat12 = SinDegrees((lat2 - lat1) / 2);
    const double sinHalfLon12 = SinDegrees(lon12 / 2);
    const double sinLat1 = SinDegrees(lat1), cosLat1 = CosDegrees(lat1);
    const double sinLat2 = SinDegrees(lat2), cosLat2 = CosDegrees(lat2);

    // The haversine term; rounding can carry it just past 1 for antipodes.
    double a = sinHalfLat12 * sinHalfLat12 + sinHalfLon12 * sinHalfLon12 * cosLat2 * cosLat1;
    // Clamping keeps both square roots below real, so antipodes give a distance of pi times the
    // radius instead of NaN.
    a = std::clamp(a, 0.0, 1.0);
    // The atan2 form keeps precision at both small and near-antipodal separations, and the result
    // is in km.
    distance = std::fabs(2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * SphereRadiusKm);

    azimuth1 = std::atan2(SinDegrees(lon12) * cosLat2,
                          cosLat1 * sinLat2 - sinLat1 * cosLat2 * CosDegrees(lon12)) *
               RadToDeg;
    azimuth2 = std::atan2(SinDegrees(-lon12) * cosLat1,
                          sinLat1 * cosLat2 - sinLat2 * cosLat1 * CosDegrees(-lon12)) *
               RadToDeg;
    azimuth1 = AzimuthInCircle(azimuth1);
    azimuth2 = AzimuthInCircle(azimuth2);
}

void CWorld::SphereDirect(double lat1, double lon1, double azimuth, double distance, double& lat2,
                          double& lon2, double& azimuth2) const
{
    // The distance is in km, like SphereRadiusKm, so delta is an angle on the unit sphere.
    const double delta = distance / SphereRadiusKm;  // angular distance, radians
    const double sinDelta = std::sin(delta), cosDelta = std::cos(delta);
    const double sinTheta = SinDegrees(azimuth), cosTheta = CosDegrees(azimuth);
    const double sinLat1 = SinDegrees(lat1), cosLat1 = CosDegrees(lat1);

    lat2 = AsinDegrees(sinLat1 * cosDelta + cosLat1 * sinDelta * cosTheta);
    // lon2 is not wrapped, so a long course can leave it outside -180 to 180.
    lon2 = lon1 + std::atan2(sinTheta * sinDelta * cosLat1, cosDelta - sinLat1 * SinDegrees(lat2)) *
                      RadToDeg;

    // Solving the inverse from the end point gives azimuth2 in the same sense as SphereInverse:
    // the course from point 2 back to point 1.
    double ignoredAzimuth, ignoredDistance;
    SphereInverse(lat1, lon1, lat2, lon2, ignoredAzimuth, azimuth2, ignoredDistance);
}

// The midpoint is the direction of the sum of the two unit vectors, taken in a frame where point 1
// has longitude 0, so lon1 is added back at the end.
void CWorld::SphereMidpoint(double lat1, double lon1, double lat2, double lon2, double& midLat,
                            double& midLon) const
{
    const double lon12 = lon2 - lon1;
    const double cosLat1 = CosDegrees(lat1), cosLat2 = CosDegrees(lat2);
    const double bx = cosLat2 * CosDegrees(lon12);
    const double by = cosLat2 * SinDegrees(lon12);
    midLat = std::atan2(SinDegrees(lat1) + SinDegrees(lat2),
                        std::sqrt((cosLat1 + bx) * (cosLat1 + bx) + by * by)) *
             RadToDeg;
    midLon = lon1 + std::atan2(by, cosLat1 + bx) * RadToDeg;
}
