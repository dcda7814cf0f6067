/*
 * Converts latitude and longitude to scene positions on the globe and on the flat and Mercator
 * maps, builds the cameras and matrices that view them, and maps window pixels back to map points.
 * ProjectToPixel goes forwards through the view and projection matrices, while PickMap goes
 * backwards through PixelAngles and the camera's height, which works because MapCamera always
 * looks straight down with north towards the window's top.
 */
#include "gfx/MapGeometry.h"

#include "geodesy/WorldAngles.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace MapGeometry {

namespace {

double MercatorZ(double lat)
{
    // ln tan(45° + lat/2) is the Mercator ordinate; dividing by MercatorEdgeOrdinate and scaling
    // by MapHalfHeight puts 80° N at z = 90, the grid's top edge.
    const double a = Radians(45 + lat / 2);
    return std::log(std::sin(a) / std::cos(a)) / MercatorEdgeOrdinate * MapHalfHeight;
}

} // namespace

double Radians(double degrees)
{
    return std::fmod(degrees, 360) * Pi / 180;
}

glm::dvec3 GlobePosition(double lat, double lon, double R)
{
    const double phi = Radians(lat), lambda = Radians(lon - 180);
    return {R * std::cos(phi) * std::cos(lambda), R * std::sin(phi), R * std::cos(phi) * std::sin(lambda)};
}

glm::dvec2 MapPosition(double lat, double lon, bool mercator)
{
    if (!mercator)
        return {lon, lat};
    return {lon / MercatorWidthScale, MercatorZ(lat)};
}

void MapToLatLon(double x, double z, bool mercator, double& lat, double& lon)
{
    if (!mercator) {
        lat = z;
        lon = x;
        return;
    }
    lon = x * MercatorWidthScale;
    // atan(sinh(y)) undoes ln tan(45° + lat/2): z = 90 gives y = 2.436 and lat = 80.
    lat = std::atan(std::sinh(z / MapHalfHeight * MercatorEdgeOrdinate)) * 180 / Pi;
}

void ClampViewCentre(double& viewLat, double& viewLon, bool mercator)
{
    viewLon = NormalizedLongitude(viewLon);
    // 180 and -180 are one meridian, and only -180 is kept.
    if (viewLon == 180)
        viewLon = -180;
    viewLat = std::clamp(viewLat, -ViewLatLimit, ViewLatLimit);
    // The second clamp is narrower, so on the Mercator map the 80° limit wins.
    if (mercator)
        viewLat = std::clamp(viewLat, -MercatorLimit, MercatorLimit);
}

Camera GlobeCamera(double viewLat, double viewLon, bool zoomed)
{
    // Zooming halves the eye's distance; the eye stays on the ray through the view centre and
    // looks at the globe's centre.
    const double d = zoomed ? BaseDistance / 2 : BaseDistance;
    return {GlobePosition(viewLat, viewLon, d), {0, 0, 0}, {0, 1, 0}, d};
}

Camera MapCamera(double viewLat, double viewLon, bool zoomed, bool mercator)
{
    if (!zoomed)
        return {{0, FlatDistance, 0}, {0, 0, 0}, {0, 0, 1}, FlatDistance};
    // Zoomed, the eye hangs straight above the view centre's map point, with +z (north) as up.
    const glm::dvec2 centre = MapPosition(viewLat, viewLon, mercator);
    return {{centre.x, FlatZoomedDistance, centre.y}, {centre.x, 0, centre.y}, {0, 0, 1},
            FlatZoomedDistance};
}

float FieldOfView(bool globe, float width, float height)
{
    if (globe)
        return static_cast<float>(Pi / 10);
    // The angle that spans x = -180 ... 180 from height FlatDistance, scaled by height / width: an
    // 800 x 400 window gives 0.356 x 0.5 = 0.178 radians.
    return 2 * std::atan2(180.0f, static_cast<float>(FlatDistance)) / width * height;
}

glm::mat4 ViewMatrix(const Camera& camera)
{
    return glm::lookAtLH(glm::vec3(camera.eye), glm::vec3(camera.target), glm::vec3(camera.up));
}

glm::mat4 ProjectionMatrix(float fieldOfView, float width, float height)
{
    return glm::perspectiveLH_NO(fieldOfView, width / height, NearPlane, FarPlane);
}

bool ProjectToPixel(const glm::mat4& viewProjection, const glm::dvec3& point, float width,
                    float height, glm::dvec2& pixel)
{
    const glm::dvec4 clip = glm::dmat4(viewProjection) * glm::dvec4(point, 1);
    if (clip.w <= 0)
        return false;
    // Normalized device coordinates -1 ... 1 become pixels, with y flipped so that row 0 is the
    // top.
    pixel = {(clip.x / clip.w + 1) / 2 * width, (1 - clip.y / clip.w) / 2 * height};
    return true;
}

void PixelAngles(double x, double y, double width, double height, double fieldOfView,
                 double& v, double& u)
{
    // Focal length in pixels: for example, height 600 and a field of view of pi/10 give 300 /
    // tan(pi/20) ≈ 1894.
    const double focal = (height / 2) / std::tan(fieldOfView / 2);
    double dy = height / 2 - y, dx = x - width / 2;
    if (std::abs(dy) < 1)
        dy = 0;
    if (std::abs(dx) < 1)
        dx = 0;
    v = std::atan(dy / focal) * 180 / Pi;
    u = std::atan(dx / focal) * 180 / Pi;
}

bool PickMap(double x, double y, double width, double height, double fieldOfView,
             const Camera& camera, bool mercator, double& lat, double& lon)
{
    double v = 0, u = 0;
    PixelAngles(x, y, width, height, fieldOfView, v, u);
    // Undoes PixelAngles: the tangent of the angle times the camera's height is the offset on the
    // map plane.
    const double mapZ = camera.target.z + std::tan(v * Pi / 180) * camera.distance;
    const double mapX = camera.target.x + std::tan(u * Pi / 180) * camera.distance;
    MapToLatLon(mapX, mapZ, mercator, lat, lon);
    // Beyond the grid's northern and southern edges (90 and 80 degrees on the
    // Mercator map) and beyond 180 degrees east and west lies black.
    return std::abs(mapZ) <= MapHalfHeight && lon >= -180 && lon <= 180;
}

} // namespace MapGeometry
