/*
 * Computes the end of a line from a start point, an azimuth and a distance, on the ellipsoid or on
 * the sphere. It then derives the page's texts: the end as degrees, minutes and seconds with
 * hemisphere names, and the true and magnetic azimuths at both ends.
 */
#include "pages/EndPointSolution.h"

#include "geodesy/MagneticDeclination.h"
#include "geodesy/World.h"
#include "geodesy/WorldAngles.h"
#include "pages/Declinations.h"
#include "pages/PageTexts.h"

namespace {

EndCoordinate SplitEnd(double value, const wxString& positiveName, const wxString& negativeName)
{
    EndCoordinate c;
    bool positive = true;
    // The sign comes back in `positive` and selects the hemisphere name, so the parts hold only
    // the size.
    CWorld::DegreesToDms(value, 3, c.degrees, c.minutes, c.seconds, positive);
    c.hemisphere = positive ? positiveName : negativeName;
    return c;
}

} // namespace

EndPointSolution SolveEndPoint(const CWorld& world, double lat1, double lon1, double azimuth, double distance,
                               bool ellipsoid, double magneticYear)
{
    EndPointSolution s;
    if (ellipsoid)
        CWorld::VincentyDirect(lat1, lon1, azimuth, distance, s.lat2, s.lon2, s.reverseAzimuth);
    else
        world.SphereDirect(lat1, lon1, azimuth, distance, s.lat2, s.lon2, s.reverseAzimuth);
    // The sphere's end lies within half a turn of a start typed up to 360
    // degrees east or west: what the page shows is within -180 to 180.
    s.lon2 = NormalizedLongitude(s.lon2);
    s.reverseAzimuthText = AzimuthText(s.reverseAzimuth);
    s.milesText = MileText(distance);
    s.endLat = SplitEnd(s.lat2, "North", "South");
    s.endLon = SplitEnd(s.lon2, "East", "West");
    // The end's declination is taken at the normalized end longitude, and the start's at lon1 as
    // typed.
    const Declinations d = DeclinationsAt(lat1, lon1, s.lat2, s.lon2, magneticYear);
    s.declination1 = d.at1;
    s.declination2 = d.at2;
    // Each azimuth is made magnetic with the declination at its own end: the forward one at the
    // start, the reverse one at the end.
    s.magAzimuthText = AzimuthText(ShownMagneticAzimuth(azimuth, d.at1, 1));
    s.magReverseAzimuthText = AzimuthText(ShownMagneticAzimuth(s.reverseAzimuth, d.at2, 1));
    return s;
}
