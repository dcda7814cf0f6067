// DxMaps: the overlays drawn over the globe or the map (graticule, paths,
// coverage circle, markers, labels) and the latitude and longitude under a
// window pixel.
#include "views/DxMaps.h"
#include "fileio/TextEscapes.h"

#include "geodesy/WorldAngles.h"
#include "gfx/MapGeometry.h"
#include "views/FlatMapGeometry.h"
#include "views/GlobePicking.h"

#include <glm/ext/matrix_transform.hpp>

#include <cmath>

namespace {

constexpr float GraticuleHeight = 0.01f; // above the surface, 1000 km
constexpr float PathHeight = 0.03f;
constexpr float MarkerHeight = 0.025f;
constexpr float LabelHeight = 0.06f;
constexpr double MapPlane = 2;           // the maps' overlays lie this far above the grid
constexpr float Pi = 3.1415927f;
constexpr float FarSideSine = 0.17364818f; // sin 10 degrees

glm::vec4 ColourVector(const wxColour& colour)
{
    return {colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f};
}

glm::mat4 RotationX(double radians)
{
    return glm::rotate(glm::mat4(1.0f), static_cast<float>(radians), glm::vec3(1, 0, 0));
}

glm::mat4 RotationY(double radians)
{
    return glm::rotate(glm::mat4(1.0f), static_cast<float>(radians), glm::vec3(0, 1, 0));
}

} // namespace

void DxMaps::buildGraticule()
{
    if (graticuleBuilt)
        return;
    graticule.clear();
    const double R = radius + GraticuleHeight;
    // meshAngle is the placement's lambda', so the longitude is meshAngle + 180.
    const auto addLine = [&](auto&& latOf, auto&& meshAngleOf, int first, int last, const wxColour& colour) {
        for (int j = first; j <= last; ++j) {
            const glm::vec3 p(MapGeometry::GlobePosition(latOf(j), meshAngleOf(j) + 180, R));
            graticule.push_back({p.x, p.y, p.z, j == last, colour});
        }
    };
    for (int i = -18; i <= 17; ++i) // meridians every 10 degrees, 85 S to 85 N
        addLine([](int j) { return 5.0 * j; }, [i](int) { return 10.0 * i - 180; }, -17, 17, gridColour);
    for (int i = -6; i <= 5; ++i) // every 30 degrees to the poles; 0 and 180 in their own colour
        addLine([](int j) { return 5.0 * j; }, [i](int) { return 30.0 * i - 180; }, -18, 18,
                i == 0 || i == -6 ? meridianColour : gridColour);
    for (int k = -8; k <= 8; ++k) // parallels every 10 degrees, a full turn each
        addLine([k](int) { return 10.0 * k; }, [](int l) { return 5.0 * l - 180; }, -36, 36,
                k == 0 ? equatorColour : gridColour);
    graticuleVertexCount = static_cast<int>(graticule.size());
    graticuleBuilt = true;
}

void DxMaps::drawGraticule()
{
    const bool grid = showGrid && graticuleBuilt;
    if (globe) {
        if (grid)
            drawGlobeGraticule(graticule, gridWidth);
        return;
    }
    if (grid)
        drawFlatGraticule();
    // The flat map's equator, drawn with or without the grid, over its grey.
    glm::vec3 west, east;
    flatSegmentPoints(0, -180, 0, 180, 0.02, west, east);
    line.begin(gridWidth);
    line.add(west, east, glm::vec4(0, 0, 1, 1));
    line.end(viewProjection());
}

void DxMaps::drawGlobeGraticule(const std::list<GraticuleVertex>& lines, float width)
{
    line.begin(width);
    // A segment whose ends both lie 10 degrees or more beyond the plane that
    // parts the camera's half of the globe from the far half is hidden deep
    // behind the globe, its drawn width and all: it is left out.
    const glm::vec3 towardCamera = glm::normalize(eyePosition);
    const auto farBehind = [&](const glm::vec3& p) {
        return glm::dot(p, towardCamera) <= -FarSideSine * glm::length(p);
    };
    // The grey lines first: the coloured equator and meridians stand over
    // them where they cross and where the 10-degree meridians run beneath.
    for (const bool coloured : {false, true}) {
        const GraticuleVertex* previous = nullptr;
        for (const GraticuleVertex& v : lines) {
            if (previous && !previous->endOfLine && (v.colour != gridColour) == coloured) {
                const glm::vec3 a(previous->x, previous->y, previous->z), b(v.x, v.y, v.z);
                if (!farBehind(a) || !farBehind(b))
                    line.add(a, b, ColourVector(v.colour));
            }
            previous = &v;
        }
    }
    line.end(viewProjection());
}

void DxMaps::drawFlatGraticule()
{
    line.begin(zoomed ? gridWidth : gridWidth / 2);
    const double edge = mercator ? 80 : 90;
    const glm::vec4 colour = ColourVector(gridColour);
    glm::vec3 a, b;
    for (int lon = -180; lon <= 180; lon += 10) {
        flatSegmentPoints(-edge, lon, edge, lon, GraticuleHeight, a, b);
        line.add(a, b, colour);
    }
    for (int lat = -static_cast<int>(edge); lat <= edge; lat += 10) {
        flatSegmentPoints(lat, -180, lat, 180, GraticuleHeight, a, b);
        line.add(a, b, colour);
    }
    line.end(viewProjection());
}

void DxMaps::drawPath()
{
    line.begin(pathWidth);
    const OverlayLines& lines =
        overlayPoints.get({lat1, lon1, lat2, lon2, distance, ellipsoid, false, rhumbMode});
    drawPoints(lines.greatCircle, glm::vec4(1, 1, 1, 1));
    drawPoints(lines.rhumb, glm::vec4(0, 1, 0, 1));
    line.end(viewProjection());
}

void DxMaps::drawPoints(const std::vector<PathPoint>& points, const glm::vec4& colour)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        drawSegment(points[i - 1].lat, points[i - 1].lon, points[i].lat, points[i].lon, colour, PathHeight);
}

void DxMaps::drawSegment(double fromLat, double fromLon, double toLat, double toLon,
                         const glm::vec4& colour, double height)
{
    if (globe) {
        line.add(glm::vec3(MapGeometry::GlobePosition(fromLat, fromLon, radius + height)),
                 glm::vec3(MapGeometry::GlobePosition(toLat, toLon, radius + height)), colour);
        return;
    }
    // The flat map's rule, so both maps break a path at the same places.
    const SegmentPieces pieces = SplitAtDateLine(fromLat, fromLon, toLat, toLon);
    glm::vec3 a, b;
    for (int i = 0; i < pieces.count; ++i) {
        const MapLine& piece = pieces.piece[i];
        flatSegmentPoints(piece.y1, piece.x1, piece.y2, piece.x2, height, a, b);
        line.add(a, b, colour);
    }
}

void DxMaps::flatSegmentPoints(double fromLat, double fromLon, double toLat, double toLon,
                               double height, glm::vec3& p1, glm::vec3& p2) const
{
    const glm::dvec2 a = MapGeometry::MapPosition(fromLat, fromLon, mercator);
    const glm::dvec2 b = MapGeometry::MapPosition(toLat, toLon, mercator);
    const float y = static_cast<float>(MapPlane + height);
    p1 = glm::vec3(a.x, y, a.y);
    p2 = glm::vec3(b.x, y, b.y);
}

void DxMaps::drawCoverage()
{
    line.begin(pathWidth);
    const OverlayLines& lines = overlayPoints.get({lat1, lon1, lat2, lon2, distance, ellipsoid, true, false});
    const std::vector<PathPoint>& rim = lines.rim;
    const glm::vec4 white(1, 1, 1, 1);
    for (std::size_t a = 1; a < rim.size(); ++a) {
        drawPoints(lines.spokes[a], white);
        drawSegment(rim[a - 1].lat, rim[a - 1].lon, rim[a].lat, rim[a].lon, white, PathHeight);
    }
    line.end(viewProjection());
}

void DxMaps::drawMarker(double lat, double lon, const glm::vec4& colour, double scale)
{
    if (!markerTexture.isValid())
        markerTexture.upload(markerImage);
    glm::mat4 world;
    if (globe) {
        const glm::vec3 position(MapGeometry::GlobePosition(lat, lon, radius + MarkerHeight));
        const float s = static_cast<float>(
            ((cameraDistance - radius) * 0.025 / (baseDistance - radius) * scale) * 0.5);
        // Lying on the surface at its point.
        world = glm::translate(glm::mat4(1.0f), position) * RotationY((90 - lon) / 180 * Pi) *
                RotationX(lat / 180 * Pi) * glm::scale(glm::mat4(1.0f), glm::vec3(s));
    } else {
        const glm::dvec2 p = MapGeometry::MapPosition(lat, lon, mercator);
        const double y = MapPlane + (coverageMode ? 0.08 : MarkerHeight);
        float s = static_cast<float>(scale * 0.18f);
        if (zoomed)
            s /= 2;
        world = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, y, p.y)) * RotationX(Pi / 2) *
                glm::scale(glm::mat4(1.0f), glm::vec3(s));
    }
    sprite.begin(viewProjection());
    sprite.draw(markerTexture, world, glm::vec2(markerCentre), colour);
    sprite.end();
}

void DxMaps::drawLabel(const wxString& text, double lat, double lon, const wxColour& colour)
{
    TextCache* labels = labelFont();
    if (text.empty() || !labels)
        return;
    glm::mat4 placement; // from the label's plane to the scene
    float f;
    if (globe) {
        const glm::vec3 position(MapGeometry::GlobePosition(lat, lon, radius + LabelHeight));
        // Every label faces the camera over the view centre.
        placement = glm::translate(glm::mat4(1.0f), position) * RotationY((90 - viewLon) / 180 * Pi) *
                    RotationX(viewLat / 180 * Pi);
        f = static_cast<float>((cameraDistance - radius) * 0.035 / (baseDistance - radius));
    } else {
        const glm::dvec2 p = MapGeometry::MapPosition(lat, lon, mercator);
        placement = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, MapPlane + 0.08, p.y)) * RotationX(Pi / 2);
        f = zoomed ? 0.25f : 0.5f;
    }
    // The text extends away from the view centre: left of points west of it,
    // above points north of it.
    double d = NormalizedLongitude(viewLon - lon);
    if (d == 180)
        d = -180;
    const bool pushLeft = d > 0;
    const bool pushUp = (std::abs(d) < 45 && lat >= viewLat) || (std::abs(d) >= 45 && lat >= 0);
    // A name of millions of characters would need a texture far wider than
    // GL allows: the label shows its start.
    const Texture2D& texture = labels->get(OneLineText(ShownName(text)));
    const glm::vec3 offset(pushLeft ? -texture.width() : 0, pushUp ? -texture.height() : 0, 0);
    // RotationX(pi) turns the text's downward y axis up.
    const glm::mat4 world = placement * RotationX(Pi) * glm::scale(glm::mat4(1.0f), glm::vec3(f)) *
                            glm::translate(glm::mat4(1.0f), offset);
    sprite.begin(viewProjection());
    sprite.draw(texture, world, glm::vec2(0), ColourVector(colour));
    sprite.end();
}

bool DxMaps::screenToLatLon(int x, int y, double* latitude, double* longitude) const
{
    *latitude = *longitude = 0;
    double v = 0, u = 0;
    MapGeometry::PixelAngles(x, y, viewWidth, viewHeight, fieldOfView, v, u);
    if (globe)
        return PickGlobe(viewLat, viewLon, cameraDistance, v, u, *latitude, *longitude);
    const MapGeometry::Camera camera = MapGeometry::MapCamera(viewLat, viewLon, zoomed, mercator);
    return MapGeometry::PickMap(x, y, viewWidth, viewHeight, fieldOfView, camera, mercator, *latitude,
                                *longitude);
}
