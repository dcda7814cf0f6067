// Australian Map Grid (AMG66, AMG84) and Map Grid of Australia (MGA94)
// coordinates to latitude and longitude by Redfearn's series for the inverse
// transverse Mercator projection (Geocentric Datum of Australia technical
// manual), and the abridged Molodensky shift from AGD66/AGD84 to GDA94.
// Lengths in metres; phi' is the foot-point latitude.
#include "geodesy/World.h"

#include "geodesy/WorldAngles.h"

#include <cmath>

namespace
{

constexpr double K0 = 0.9996;               // central scale factor
constexpr double FalseEasting = 500000;     // m
constexpr double FalseNorthing = 10000000;  // m, the grids lie south of the equator

// Australian National Spheroid (AGD66, AGD84) and GRS80 (GDA94).
constexpr double AnsA = 6378160;  // m
constexpr double AnsF = 1 / 298.25;
constexpr double Grs80A = 6378137;  // m
constexpr double Grs80F = 1 / 298.257222101;

// The datum shift on the Australian National Spheroid.
constexpr double AnsE2 = 0.006694541854587637;          // 2f - f²
constexpr double EllipsoidChange = -0.594959323392456;  // a df + f da, m

struct DatumShift
{
    double dX, dY, dZ;  // m
};
constexpr DatumShift Agd66Shift{-127.8, -52.3, 152.9};
constexpr DatumShift Agd84Shift{-128.5, -53.0, 153.4};

}  // namespace

void CWorld::AmgToLatLon(int zone, double easting, double northing, double& lat, double& lon,
                         int datum)
{
    const bool gda = datum == DatumMGA94;
    const double a = gda ? Grs80A : AnsA;
    const double f = gda ? Grs80F : AnsF;
    const double n = f / (2 - f);
    const double n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
    const double e = easting - FalseEasting;  // E'

    // G: the mean length of a radian of the meridian.
    const double G = a * (1 - n) * (1 - n2) * (1 + 9.0 / 4 * n2 + 225.0 / 64 * n4);
    const double sigma = (northing - FalseNorthing) / (K0 * G);
    const double phi = sigma + (3 * n / 2 - 27 * n3 / 32) * std::sin(2 * sigma) +
                       (21 * n2 / 16 - 55 * n4 / 32) * std::sin(4 * sigma) +
                       (151 * n3 / 96) * std::sin(6 * sigma) +
                       (1097 * n4 / 512) * std::sin(8 * sigma);

    const double e2 = 2 * f - f * f;
    const double sinPhi = std::sin(phi);
    const double w = 1 - e2 * sinPhi * sinPhi;
    const double rho = a * (1 - e2) / std::pow(w, 1.5);
    const double nu = a / std::sqrt(w);
    const double psi = nu / rho;
    const double psi2 = psi * psi, psi3 = psi2 * psi, psi4 = psi2 * psi2;
    const double t = std::tan(phi);
    const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double x = e / (K0 * nu);
    const double x3 = x * x * x, x5 = x3 * x * x, x7 = x5 * x * x;

    const double latitude =
        phi - (t / (K0 * rho)) *
                  (x * e / 2 - (e * x3 / 24) * (-4 * psi2 + 9 * psi * (1 - t2) + 12 * t2) +
                   (e * x5 / 720) * (8 * psi4 * (11 - 24 * t2) - 12 * psi3 * (21 - 71 * t2) +
                                     15 * psi2 * (15 - 98 * t2 + 15 * t4) +
                                     180 * psi * (5 * t2 - 3 * t4) + 360 * t4) -
                   (e * x7 / 40320) * (1385 + 3633 * t2 + 4095 * t4 + 1575 * t6));
    lat = latitude * 180 / WorldPi;

    // In double: 6 * zone overflows an int for absurd zones.
    const double centralMeridian = 6.0 * zone - 183;
    lon = centralMeridian + (180 / WorldPi) / std::cos(phi) *
                                (x - (x3 / 6) * (psi + 2 * t2) +
                                 (x5 / 120) * (-4 * psi3 * (1 - 6 * t2) + psi2 * (9 - 68 * t2) +
                                               72 * psi * t2 + 24 * t4) -
                                 (x7 / 5040) * (61 + 662 * t2 + 1320 * t4 + 720 * t6));
}

void CWorld::AgdToGda(double lat, double lon, double& gdaLat, double& gdaLon, int datum)
{
    if (datum != DatumAMG66 && datum != DatumAMG84)
    {
        gdaLat = lat;
        gdaLon = lon;
        return;
    }
    const DatumShift& d = datum == DatumAMG66 ? Agd66Shift : Agd84Shift;
    const double sinPhi = SinDegrees(lat), cosPhi = CosDegrees(lat);
    const double sinLambda = SinDegrees(lon), cosLambda = CosDegrees(lon);
    const double w = 1 - AnsE2 * sinPhi * sinPhi;

    const double meridianRadius = AnsA * (1 - AnsE2) / std::pow(w, 1.5);  // rho
    const double primeRadius = AnsA / std::sqrt(w);                       // nu
    const double dPhi = (d.dZ * cosPhi - (d.dX * sinPhi * cosLambda + d.dY * sinPhi * sinLambda) +
                         EllipsoidChange * SinDegrees(2 * lat)) /
                        meridianRadius;
    const double dLambda = (d.dY * cosLambda - d.dX * sinLambda) / (primeRadius * cosPhi);
    gdaLat = lat + dPhi * RadToDeg;
    gdaLon = lon + dLambda * RadToDeg;
}
