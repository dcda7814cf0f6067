// Geodesics on the WGS84 ellipsoid by Vincenty's formulae (T. Vincenty,
// Survey Review 23(176), 1975). Distances are metres inside, km outside.
#include "geodesy/World.h"

#include "geodesy/NumericFunctions.h"
#include "geodesy/WorldAngles.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace
{

constexpr double f = WGS84Flattening;
constexpr double b = WGS84SemiMinorAxis;  // m
constexpr double OneMinusF = 0.9966471893352525;
constexpr double FOver16 = 0.00020955066654671753;
constexpr int MaxPasses = 50;
constexpr double AngleTolerance = 1e-8;  // radians

// Sine and cosine of the reduced latitude U of a geodetic latitude (degrees),
// with tan U = (1 - f) tan(lat).
struct ReducedLatitude
{
    double sinU, cosU;
    explicit ReducedLatitude(double lat)
    {
        const double tanU = SinDegrees(lat) / CosDegrees(lat) * OneMinusF;
        const double u = tanU == 0 ? 0 : std::atan(tanU) * RadToDeg;  // degrees
        sinU = SinDegrees(u);
        cosU = CosDegrees(u);
    }
};

// Vincenty's series coefficients A and B of u² = cos²(alpha) e'².
void SeriesAB(double cos2Alpha, double& A, double& B)
{
    const double u2 = cos2Alpha * WGS84SecondEccSquared;
    A = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
    B = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
}

double DeltaSigma(double B, double sinSigma, double cosSigma, double cos2SigmaM)
{
    const double c2 = cos2SigmaM * cos2SigmaM;
    return B * sinSigma *
           (cos2SigmaM + B / 4 *
                             (cosSigma * (2 * c2 - 1) -
                              B / 6 * cos2SigmaM * (4 * sinSigma * sinSigma - 3) * (4 * c2 - 3)));
}

double FactorC(double cos2Alpha)
{
    return FOver16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
}

// The longitude correction lambda - L on the auxiliary sphere (radians).
double LongitudeCorrection(double C, double sinAlpha, double sigma, double sinSigma,
                           double cosSigma, double cos2SigmaM)
{
    return (1 - C) * f * sinAlpha *
           (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1)));
}

}  // namespace

void CWorld::VincentyInverse(double lat1, double lon1, double lat2, double lon2, double& azimuth1,
                             double& azimuth2, double& distance)
{
    // Exact comparison: longitudes 360 apart are not one meridian here.
    if (lon1 == lon2 && lat1 == lat2)
    {
        azimuth1 = azimuth2 = distance = 0;
        return;
    }
    const bool dueNorth = lon1 == lon2 && lat2 > lat1;
    const bool dueSouth = lon1 == lon2 && lat2 < lat1;

    const double L = (lon2 - lon1) * DegToRad;  // not wrapped: only sin and cos enter
    const ReducedLatitude p1(lat1), p2(lat2);
    const double sinU1 = p1.sinU, cosU1 = p1.cosU, sinU2 = p2.sinU, cosU2 = p2.cosU;

    double lambda = L, lambdaNext = L;
    double sinSigma = 0, cosSigma = 0, sigma = 0, cos2Alpha = 0, cos2SigmaM = 0;
    bool settled = false;
    for (int pass = 0; pass < MaxPasses && !settled; ++pass)
    {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        const double y = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(y * y + cosU2 * sinLambda * (cosU2 * sinLambda));
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan(sinSigma / cosSigma);
        if (sigma < 0)
        {
            sigma += WorldPi;
        }
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        // On the equator alpha is +-90 degrees, whose cosine with the program's
        // constants is tiny but not zero: the quotient below stays finite.
        const double cosAlpha = CosDegrees(AsinDegrees(sinAlpha));
        cos2Alpha = cosAlpha * cosAlpha;
        cos2SigmaM = cosSigma - 2 * sinU1 * sinU2 / cos2Alpha;
        const double C = FactorC(cos2Alpha);
        lambdaNext = L + LongitudeCorrection(C, sinAlpha, sigma, sinSigma, cosSigma, cos2SigmaM);
        // Written so that a NaN (points on the antipodal singularity) never settles.
        settled = std::fabs(lambdaNext - lambda) <= AngleTolerance;
        lambda = lambdaNext;
    }

    if (!settled)
    {
        // Nearly antipodal points, where Vincenty's iteration is known to fail:
        // the last pass can be off by ~100 km and ~90 degrees of azimuth.
        double s12, azi1, azi2;
        GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, s12, azi1, azi2);
        azimuth1 = AzimuthInCircle(azi1);
        azimuth2 = AzimuthInCircle(azi2 + 180);  // azi2 is the heading onwards at point 2
        distance = s12 / 1000;
        return;
    }

    double A, B;
    SeriesAB(cos2Alpha, A, B);
    distance = std::fabs(b * A * (sigma - DeltaSigma(B, sinSigma, cosSigma, cos2SigmaM))) / 1000;

    if (dueNorth)
    {
        azimuth1 = 0;
        azimuth2 = 180;
    }
    else if (dueSouth)
    {
        azimuth1 = 180;
        azimuth2 = 0;
    }
    else
    {
        const double sinLambda = std::sin(lambdaNext), cosLambda = std::cos(lambdaNext);
        azimuth1 = AzimuthInCircle(
            Atan2Full(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda) * RadToDeg);
        azimuth2 = AzimuthInCircle(
            Atan2Full(cosU1 * sinLambda, cosU1 * sinU2 * cosLambda - sinU1 * cosU2) * RadToDeg -
            180);
    }
}

void CWorld::VincentyDirect(double lat1, double lon1, double azimuth, double distance, double& lat2,
                            double& lon2, double& azimuth2)
{
    const ReducedLatitude p1(lat1);
    const double sinU1 = p1.sinU, cosU1 = p1.cosU;
    const double sinAlpha1 = SinDegrees(azimuth), cosAlpha1 = CosDegrees(azimuth);

    // Only 2 sigma1 enters below, so the plain arctangent serves.
    const double sigma1 = std::atan(sinU1 / cosU1 / cosAlpha1);
    const double sinAlpha = cosU1 * sinAlpha1;
    double alpha;
    if (sinAlpha >= 1)
    {
        alpha = 1.570796326794895;
    }
    else if (sinAlpha <= -1)
    {
        alpha = -1.570796326794895;
    }
    else
    {
        alpha = std::atan(sinAlpha / std::sqrt(1 - sinAlpha * sinAlpha));
    }
    const double cosAlpha = std::cos(alpha);
    const double cos2Alpha = cosAlpha * cosAlpha;
    double A, B;
    SeriesAB(cos2Alpha, A, B);

    // s / (b A) with s = distance in m, formed so that no typed distance
    // overflows to infinity on the way.
    const double sigma0 = distance / (b / 1000 * A);
    double sigma = sigma0, cos2SigmaM = 0;
    for (int pass = 0; pass < MaxPasses; ++pass)
    {
        cos2SigmaM = std::cos(2 * sigma1 + sigma);
        const double next = sigma0 + DeltaSigma(B, std::sin(sigma), std::cos(sigma), cos2SigmaM);
        const bool settled = std::fabs(next - sigma) <= AngleTolerance;
        sigma = next;
        if (settled)
        {
            break;
        }
    }

    const double sinSigma = std::sin(sigma), cosSigma = std::cos(sigma);
    const double x = sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1;
    const double q = (sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1) /
                     (OneMinusF * std::sqrt(sinAlpha * sinAlpha + x * x));
    lat2 = q == 0 ? 0 : std::atan(q) * RadToDeg;

    const double lambda =
        std::atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
    const double C = FactorC(cos2Alpha);
    const double L =
        lambda - LongitudeCorrection(C, sinAlpha, sigma, sinSigma, cosSigma, cos2SigmaM);
    // A long course winds many times round: L grows without bound.
    lon2 = NormalizedLongitude(L * 180 / WorldPi + lon1);

    // In (0, 360]: a course that ends heading due south gives 360.
    azimuth2 = std::atan2(sinAlpha, -x) * RadToDeg + 180;
}
