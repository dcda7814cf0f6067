// The points of the map view's path or coverage circle, kept between frames:
// the earth model's solutions are worked out again only when the points, the
// distance, the earth model or the mode change.
#pragma once

#include "views/PathPoints.h"

#include <vector>

struct OverlayInput
{
    double lat1, lon1, lat2, lon2; // degrees; point 1 is the circle's centre
    double distance;               // km: between the points, or the circle's radius
    bool ellipsoid;
    bool coverage;                 // the coverage circle, else the path
    bool rhumb;                    // the rhumb line as well as the great circle

    bool operator==(const OverlayInput& other) const;
    bool operator!=(const OverlayInput& other) const { return !(*this == other); }
};

struct OverlayLines
{
    std::vector<PathPoint> greatCircle, rhumb;  // the path; rhumb empty when not asked for
    std::vector<PathPoint> rim;                 // the circle: 361 points at azimuths 0 ... 360
    std::vector<std::vector<PathPoint>> spokes; // spokes[a] from the centre to rim[a], every 5 degrees
};

class OverlayPoints
{
public:
    const OverlayLines& get(const OverlayInput& input);

private:
    bool valid = false;
    OverlayInput last{};
    OverlayLines lines;
};
