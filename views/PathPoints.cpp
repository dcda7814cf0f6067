/*
 * Builds point lists for the map view from the earth model's inverse and direct solutions. The
 * inverse solution gives the azimuth or bearing and the distance. Direct solutions then step along
 * them in equal fractions. The sphere or the WGS84 ellipsoid is chosen per call.
 */
#include "views/PathPoints.h"

#include "geodesy/World.h"

int PathSteps(double distance)
{
    return distance < 5000 ? 100 : 300;
}

int SpokeSteps(double radius)
{
    return radius < 5000 ? 40 : 100;
}

std::vector<PathPoint> GreatCirclePoints(int steps, double lat1, double lon1, double lat2,
                                         double lon2, bool ellipsoid)
{
    // No steps means an empty list, without even point 1.
    if (steps < 1)
        return {};
    const CWorld world;
    double azimuth = 0, reverse = 0, distance = 0;
    // Only the forward azimuth and the distance are used. reverse is overwritten and ignored.
    if (ellipsoid)
        CWorld::VincentyInverse(lat1, lon1, lat2, lon2, azimuth, reverse, distance);
    else
        world.SphereInverse(lat1, lon1, lat2, lon2, azimuth, reverse, distance);
    // The first point is point 1 as given. The last comes from the direct solution at the full
    // distance, so it can differ slightly from point 2's given values. For example, 1000 km in 100
    // steps gives a point every 10 km.
    std::vector<PathPoint> points{{lat1, lon1}};
    for (int i = 1; i <= steps; ++i) {
        PathPoint p{};
        const double s = i * distance / steps;
        if (ellipsoid)
            CWorld::VincentyDirect(lat1, lon1, azimuth, s, p.lat, p.lon, reverse);
        else
            world.SphereDirect(lat1, lon1, azimuth, s, p.lat, p.lon, reverse);
        points.push_back(p);
    }
    return points;
}

std::vector<PathPoint> RhumbPoints(int steps, double lat1, double lon1, double lat2, double lon2,
                                   bool ellipsoid)
{
    if (steps < 1)
        return {};
    const CWorld world;
    double bearing = 0, reverse = 0, distance = 0;
    // The rhumb line keeps one bearing, so stepping along it with the direct solution gives its
    // points the same way.
    world.RhumbInverse(lat1, lon1, lat2, lon2, bearing, reverse, distance, ellipsoid);
    std::vector<PathPoint> points{{lat1, lon1}};
    for (int i = 1; i <= steps; ++i) {
        PathPoint p{};
        world.RhumbDirect(lat1, lon1, bearing, i * distance / steps, p.lat, p.lon, reverse, ellipsoid);
        points.push_back(p);
    }
    return points;
}

std::vector<PathPoint> CirclePoints(double lat, double lon, double radius, bool ellipsoid)
{
    const CWorld world;
    std::vector<PathPoint> points;
    points.reserve(361);
    // Azimuth 360 repeats 0, so the 361st point closes the rim.
    for (int azimuth = 0; azimuth <= 360; ++azimuth) {
        PathPoint p{};
        double reverse = 0;
        if (ellipsoid)
            CWorld::VincentyDirect(lat, lon, azimuth, radius, p.lat, p.lon, reverse);
        else
            world.SphereDirect(lat, lon, azimuth, radius, p.lat, p.lon, reverse);
        points.push_back(p);
    }
    return points;
}
