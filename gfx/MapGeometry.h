// Scene geometry of the map view, without OpenGL or the toolkit: where a
// latitude and longitude lie on the globe, the flat map and the Mercator map;
// the cameras that look at them; scene points to window pixels and back on
// the maps.
//
// Scene units: on the globe 1 unit = 1000 km, y towards the north pole; on
// the maps 1 unit = 1 degree, x east, z north, y up out of the map. Matrices
// are left-handed (x right, y up, z into the screen). Latitudes, longitudes
// and view centres in degrees; window pixels with x right, y down from the
// top-left corner.
#pragma once

#include <glm/glm.hpp>

namespace MapGeometry {

constexpr double Pi = 3.14159265358979;          // the view's own pi
constexpr double EarthRadius = 6.37816;          // 1000 km
constexpr double BaseDistance = 42.1642;         // globe camera from the centre, unzoomed
constexpr double FlatDistance = 1000;            // map camera height, unzoomed
constexpr double FlatZoomedDistance = 500;       // map camera height, zoomed
constexpr double MercatorWidthScale = 1.564;     // the map is this many picture widths wide
constexpr double MercatorEdgeOrdinate = 2.436;   // ln tan 85°: the ordinate of 80° N
constexpr double MercatorLimit = 80;             // latitude shown at the map's edges
constexpr double MapHalfWidth = 180;             // the maps' grid reaches x = -180 ... 180
constexpr double MapHalfHeight = 90;             // the maps' grid reaches z = -90 ... 90
constexpr double ViewLatLimit = 89.9;
constexpr float NearPlane = 1;
constexpr float FarPlane = 5000;

// fmod(degrees, 360) in radians.
double Radians(double degrees);

// On the globe at R (units from the centre); the mesh angle of longitude lon
// is lon - 180, where the picture's left edge lies.
glm::dvec3 GlobePosition(double lat, double lon, double R);
// On the flat or Mercator map: (x, z).
glm::dvec2 MapPosition(double lat, double lon, bool mercator);
// Inverse of MapPosition.
void MapToLatLon(double x, double z, bool mercator, double& lat, double& lon);

// Into [-180, 180) and [-89.9, 89.9] (Mercator: [-80, 80]); the longitude by
// whole turns, however many.
void ClampViewCentre(double& viewLat, double& viewLon, bool mercator);

struct Camera
{
    glm::dvec3 eye;
    glm::dvec3 target;
    glm::dvec3 up;
    double distance; // eye to the globe's centre, or height above the map
};
Camera GlobeCamera(double viewLat, double viewLon, bool zoomed);
// Unzoomed, the map camera always looks at latitude 0, longitude 0.
Camera MapCamera(double viewLat, double viewLon, bool zoomed, bool mercator);

// Vertical field of view (radians): pi/10 on the globe; on the maps, the
// 360 units of the map's width fill the window's width at the unzoomed height.
float FieldOfView(bool globe, float width, float height);
glm::mat4 ViewMatrix(const Camera& camera);
glm::mat4 ProjectionMatrix(float fieldOfView, float width, float height);

// The pixel of a scene point; false when it lies behind the camera.
bool ProjectToPixel(const glm::mat4& viewProjection, const glm::dvec3& point, float width,
                    float height, glm::dvec2& pixel);

// The angles (degrees) of a pixel's ray from the view axis: v towards the top
// of the window, u towards the right. Offsets under a pixel count as 0.
void PixelAngles(double x, double y, double width, double height, double fieldOfView,
                 double& v, double& u);

// The map point under a pixel (flat or Mercator). False, with the rejected
// values in lat and lon, when the pixel lies off the map: beyond its northern
// or southern edge or beyond 180 degrees.
bool PickMap(double x, double y, double width, double height, double fieldOfView,
             const Camera& camera, bool mercator, double& lat, double& lon);

} // namespace MapGeometry
