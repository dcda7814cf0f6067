// Rhumb lines (loxodromes): on the WGS84 ellipsoid through GeographicLib's
// exact rhumb solution, on the sphere of SphereRadiusKm in closed form.
// psi is the isometric latitude, q = dphi/dpsi along the line.
#include "geodesy/World.h"

#include "geodesy/WorldAngles.h"

#include <GeographicLib/Rhumb.hpp>

#include <cmath>

namespace
{

// ln tan(45 + lat/2) (radians) of lat in degrees: the isometric latitude on
// the sphere.
double SphericalIsometricLatitude(double lat)
{
    const double t = lat * 0.5 + 45;
    return std::log(SinDegrees(t) / CosDegrees(t));
}

// A course within 1e-12 degrees of due east or west moves the latitude by
// less than its resolution, so it is taken as exactly east or west.
bool IsEastWest(double bearing)
{
    return std::fabs(std::fabs(std::fmod(bearing, 180.0)) - 90) <= 1e-12;
}

// q = dphi/dpsi between two latitudes (degrees) on the sphere, with dpsi
// formed without the cancellation of psi2 - psi1 (which loses the digits of
// nearly equal latitudes): with t = 45 + lat/2, tan t2 / tan t1 - 1 =
// sin(t2 - t1) / (cos t2 sin t1). Along one parallel q is the limit cos(lat).
double SphereQ(double lat1, double lat2)
{
    const double phi12 = (lat2 - lat1) * DegToRad;  // exact difference first
    if (phi12 == 0)
    {
        return CosDegrees(lat1);
    }
    const double t1 = lat1 * 0.5 + 45, t2 = lat2 * 0.5 + 45;
    const double psi12 =
        std::log1p(SinDegrees((lat2 - lat1) / 2) / (CosDegrees(t2) * SinDegrees(t1)));
    return phi12 / psi12;
}

// The course (degrees, -180 to 180) and its reverse, each in [0, 360).
void SetRhumbBearings(double course, double& bearing, double& reverse)
{
    reverse = AzimuthInCircle(course - 180);
    bearing = AzimuthInCircle(course);
}

}  // namespace

double CWorld::IsometricLatitude(double lat) const
{
    const double s = WGS84Eccentricity * SinDegrees(lat);
    return SphericalIsometricLatitude(lat) -
           std::log((1 + s) / (1 - s)) * (WGS84Eccentricity * 0.5);
}

void CWorld::RhumbInverse(double lat1, double lon1, double lat2, double lon2, double& bearing,
                          double& reverse, double& distance, bool ellipsoid) const
{
    // The short way round; the remainder first so that differences beyond
    // +-540 degrees (e.g. -300 to 300) reduce too.
    double lon12 = lon2 - lon1;
    if (std::fabs(lon12) > 180)
    {
        lon12 = std::fmod(lon12, 360.0);
        if (lon12 > 180)
        {
            lon12 -= 360;
        }
        if (lon12 < -180)
        {
            lon12 += 360;
        }
    }
    // A pole lies on every meridian: the course to or from it is due north or
    // south (the program's pi leaves psi of 90 degrees large but finite).
    const bool pole = lat1 != lat2 && (std::fabs(lat1) == 90 || std::fabs(lat2) == 90);
    if (pole)
    {
        lon12 = 0;
    }
    if (ellipsoid)
    {
        // GeographicLib's one solution gives both the course and the length.
        double s12, azi12, ignoredArea;
        GeographicLib::Rhumb::WGS84().GenInverse(
            lat1, lon1, lat2, pole ? lon1 : lon2,
            GeographicLib::Rhumb::AZIMUTH | GeographicLib::Rhumb::DISTANCE, s12, azi12, ignoredArea);
        distance = s12 / 1000;
        // East or west as lon12 says: points exactly 180 degrees apart may be
        // reduced to opposite sides by the two reductions.
        SetRhumbBearings(lon12 == 0 ? std::fabs(azi12) : std::copysign(std::fabs(azi12), lon12),
                         bearing, reverse);
        return;
    }

    // Equal latitudes are one parallel, even at a pole where psi is infinite.
    const double psi12 =
        lat1 == lat2 ? 0 : SphericalIsometricLatitude(lat2) - SphericalIsometricLatitude(lat1);
    SetRhumbBearings(std::atan2(lon12 * DegToRad, psi12) * 180 / WorldPi, bearing, reverse);
    const double phi12 = (lat2 - lat1) * DegToRad;
    const double x = SphereQ(lat1, lat2) * lon12 * DegToRad;
    distance = SphereRadiusKm * std::sqrt(phi12 * phi12 + x * x);
}

void CWorld::RhumbDirect(double lat1, double lon1, double bearing, double distance, double& lat2,
                         double& lon2, double& reverse, bool ellipsoid) const
{
    reverse = AzimuthInCircle(bearing - 180);
    const bool eastWest = IsEastWest(bearing);

    if (ellipsoid)
    {
        const double course = eastWest ? (SinDegrees(bearing) > 0 ? 90 : 270) : bearing;
        double ignoredArea;
        GeographicLib::Rhumb::WGS84().GenDirect(lat1, lon1, course, distance * 1000,
                                                GeographicLib::Rhumb::LATITUDE |
                                                    GeographicLib::Rhumb::LONGITUDE |
                                                    GeographicLib::Rhumb::LONG_UNROLL,
                                                lat2, lon2, ignoredArea);
        return;
    }

    const double delta = distance / SphereRadiusKm;  // radians
    const double phi12 = eastWest ? 0 : delta * CosDegrees(bearing);
    lat2 = lat1 + phi12 * 180 / WorldPi;
    lon2 = lon1 + delta * SinDegrees(bearing) / SphereQ(lat1, lat2) * RadToDeg;
}
