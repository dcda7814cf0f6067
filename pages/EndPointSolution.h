// The results of the end-point page: where a great circle from a start point
// along an azimuth ends after a distance, with the texts the page shows.
#pragma once

#include <wx/string.h>

class CWorld;

// One coordinate of the end point as the page shows it.
struct EndCoordinate
{
    int degrees = 0;
    int minutes = 0;
    double seconds = 0;  // rounded half up to 3 decimals, 60 carried
    wxString hemisphere; // "North"/"South" or "East"/"West"
};

struct EndPointSolution
{
    double lat2 = 0, lon2 = 0; // degrees; lon2 in [-180, 180] however far the course went
    double reverseAzimuth = 0; // degrees, at the end point back towards the start
    double declination1 = 0;   // degrees, east positive, at the start
    double declination2 = 0;   // at the end point
    EndCoordinate endLat, endLon;
    wxString reverseAzimuthText, milesText;
    // True minus the declination where the azimuth is taken, in [0, 360).
    wxString magAzimuthText, magReverseAzimuthText;
};

// azimuth in degrees, distance in km; the WGS84 ellipsoid (Vincenty) or the 6371 km sphere.
EndPointSolution SolveEndPoint(const CWorld& world, double lat1, double lon1, double azimuth, double distance,
                               bool ellipsoid, double magneticYear);
