// The results of a two-point page: distance and the azimuths (or bearings)
// at both ends, true and magnetic, with the texts the page shows.
#pragma once

#include <wx/string.h>

class CWorld;

struct PathSolution
{
    double distance = 0;     // km
    double forward = 0;      // degrees in [0, 360), at point 1 towards point 2
    double reverse = 0;      // degrees in [0, 360), at point 2 back towards point 1
    double declination1 = 0; // degrees, east positive, at point 1
    double declination2 = 0; // at point 2
    wxString forwardText, reverseText, distanceText, milesText;
    // True minus the declination where the azimuth is taken, in [0, 360).
    wxString magForwardText, magReverseText;
};

// The great circle on the WGS84 ellipsoid (Vincenty) or on the 6371 km sphere.
PathSolution SolveGreatCircle(const CWorld& world, double lat1, double lon1, double lat2, double lon2,
                              bool ellipsoid, double magneticYear);

// The rhumb line on the WGS84 ellipsoid or on the sphere.
PathSolution SolveRhumbLine(const CWorld& world, double lat1, double lon1, double lat2, double lon2,
                            bool ellipsoid, double magneticYear);
