// The points the map view joins with straight segments: great circles and
// rhumb lines between two points, and the perimeter of a coverage circle,
// from the earth model's direct and inverse solutions. Degrees and km.
#pragma once

#include <vector>

struct PathPoint
{
    double lat, lon; // longitudes as the earth model gives them (may pass ±180)
};

// Path segments: 100 below 5000 km, else 300.
int PathSteps(double distance);
// Segments of a coverage circle's spokes: 40 below 5000 km, else 100.
int SpokeSteps(double radius);

// steps + 1 points from point 1 to point 2 at equal distances along the
// great circle (WGS84 geodesic when ellipsoid is set, else the sphere);
// nothing when steps < 1.
std::vector<PathPoint> GreatCirclePoints(int steps, double lat1, double lon1, double lat2,
                                         double lon2, bool ellipsoid);
// steps + 1 points along the rhumb line from point 1 to point 2.
std::vector<PathPoint> RhumbPoints(int steps, double lat1, double lon1, double lat2, double lon2,
                                   bool ellipsoid);
// 361 points at the azimuths 0, 1 ... 360 at radius from the centre.
std::vector<PathPoint> CirclePoints(double lat, double lon, double radius, bool ellipsoid);
