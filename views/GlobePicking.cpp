/*
 * Finds the latitude and longitude where a view ray meets the earth, by casting it from the earth
 * model's viewpoint and turning the hit into angles.
 */
#include "views/GlobePicking.h"

#include "geodesy/World.h"

#include <cmath>

bool PickGlobe(double viewLat, double viewLon, double cameraDistance, double v, double u,
               double& lat, double& lon)
{
    CWorld world;
    // The earth model takes the camera distance scaled by a million from the 1000 km units.
    world.SetViewpoint(viewLat, viewLon, cameraDistance * 1000000);
    // The angular distance of the ray from the view axis is compared with the limb angle, the edge
    // of the visible disc.
    if (std::sqrt(u * u + v * v) > world.limbAngleDeg)
        return false;
    double offAxis = 0, azimuth = 0, range = 0;
    world.RayToSurface(v, u, offAxis, azimuth, range);
    // offAxis and azimuth give a unit direction in the viewpoint's north, east and down frame.
    // Scaled by range and added to the viewpoint, it gives the surface point in the earth frame.
    const double north = std::sin(offAxis) * std::cos(azimuth);
    const double east = std::sin(offAxis) * std::sin(azimuth);
    const double down = std::cos(offAxis);
    const double x = world.viewX + range * (north * world.northX + east * world.eastX + down * world.downX);
    const double y = world.viewY + range * (north * world.northY + east * world.eastY + down * world.downY);
    const double z = world.viewZ + range * (north * world.northZ + east * world.eastZ + down * world.downZ);
    // Latitude is the angle of the point above the equatorial plane, and longitude its angle in
    // that plane.
    lat = std::atan2(z, std::hypot(x, y)) * RadToDeg;
    lon = std::atan2(y, x) * RadToDeg;
    // atan2 can return exactly 180, which is folded to -180.
    if (lon >= 180)
        lon -= 360;
    return true;
}
