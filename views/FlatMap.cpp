/*
 * Draws a world map into the plot panel's memory DC, with longitude and latitude in degrees mapped
 * to pixels by SetRange. SetView chooses the visible window: the whole world, or a crop of the
 * high-resolution picture around a centre. DrawBaseMap then paints the picture, the equator and
 * the grid and sets the plot range that every later overlay uses. The overlays are routes,
 * coverage circles, markers and map lists. Their geodesics come from EarthModel, on the ellipsoid
 * or the sphere, and each segment is split where it crosses the date line. Coverage shading is a
 * flood fill bounded by white outlines, seeded run by run.
 */
#include "views/FlatMap.h"

#include "geodesy/PaletteColours.h"
#include "geodesy/World.h"
#include "mapdata/MapList.h"
#include "resources/Resource.h"
#include "views/FlatMapGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The built-in low-resolution world picture.
constexpr const char* LowResMapResource = "defaultmap.png";

// The longest degree of latitude on the WGS84 ellipsoid (at the poles), km;
// it bounds the size of a pixel in km from above.
constexpr double MaxKmPerDegree = 111.7;
// The shortest degree of latitude, km: on WGS84 at the equator 110.574 (pi a
// (1 - e^2) / 180), on the 6371 km sphere 111.19.
constexpr double MinKmPerDegree = 110.57;

// A fill seed counts as inside the coverage circle only this many pixels in
// from its outline: drawn outlines stray up to about a pixel from the true
// circle, and a seed outside them would grey the whole map.
constexpr double SeedMarginPixels = 1.5;

// Geodesics on the earth model the caller chose.
class EarthModel
{
public:
    // The choice between ellipsoid and sphere is fixed for the object's lifetime.
    explicit EarthModel(bool ellipsoid) : ellipsoid_(ellipsoid) {}

    void Direct(double lat1, double lon1, double azimuth, double distanceKm, double& lat2, double& lon2) const
    {
        // The back azimuth is computed but discarded by these wrappers.
        double back;
        if (ellipsoid_)
            CWorld::VincentyDirect(lat1, lon1, azimuth, distanceKm, lat2, lon2, back);
        else
            world_.SphereDirect(lat1, lon1, azimuth, distanceKm, lat2, lon2, back);
    }
    void Inverse(double lat1, double lon1, double lat2, double lon2, double& azimuth, double& distanceKm) const
    {
        double back;
        // The Vincenty and sphere functions take the back azimuth and the distance in the same
        // argument order.
        if (ellipsoid_)
            CWorld::VincentyInverse(lat1, lon1, lat2, lon2, azimuth, back, distanceKm);
        else
            world_.SphereInverse(lat1, lon1, lat2, lon2, azimuth, back, distanceKm);
    }
    double Distance(double lat1, double lon1, double lat2, double lon2) const
    {
        double azimuth, distanceKm;
        Inverse(lat1, lon1, lat2, lon2, azimuth, distanceKm);
        return distanceKm;
    }

private:
    bool ellipsoid_;
    CWorld world_;
};

} // namespace

FlatMap::FlatMap(wxWindow* parent)
    : PlotPanel(parent)
{
    // If the resource cannot be loaded, an empty bitmap is stored, and ShownPicture skips it
    // because it is not OK.
    const wxImage picture = GetResourceImage(LowResMapResource);
    lowResMap = std::make_unique<wxBitmap>(picture.IsOk() ? wxBitmap(picture) : wxBitmap());
}

// The high-resolution picture, once it is valid, takes precedence over the built-in picture; null
// when neither can be drawn.
const wxBitmap* FlatMap::ShownPicture() const
{
    if (hiResMap && hiResMap->IsOk())
        return hiResMap;
    if (lowResMap && lowResMap->IsOk())
        return lowResMap.get();
    return nullptr;
}

// The zoomed case applies only when a high-resolution picture exists; otherwise the rectangle is
// left as passed in.
void FlatMap::FitMapRect(wxRect& rect) const
{
    if (!zoomed) {
        if (const wxBitmap* picture = ShownPicture())
            FitRectToPicture(rect, picture->GetWidth(), picture->GetHeight());
    } else if (hiResMap && hiResMap->IsOk()) {
        FitRectToCrop(rect, cropRect);
    }
}

void FlatMap::DrawBaseMap()
{
    ResizeBitmap();
    backgroundBrush = std::make_unique<wxBrush>(ColourBlack, wxBRUSHSTYLE_SOLID);
    // Without a DC nothing is drawn, though the bitmap has been resized and the brush set.
    if (!CanDraw())
        return;
    memoryDC->SetBackground(*backgroundBrush);
    memoryDC->Clear();

    // bitmapMaxX and bitmapMaxY are the last pixel indices, hence the +1.
    wxRect mapRect(0, 0, bitmapMaxX + 1, bitmapMaxY + 1);
    FitMapRect(mapRect);
    if (const wxBitmap* picture = ShownPicture()) {
        // Once loaded, the high-resolution picture serves the whole world too.
        const bool cropped = picture == hiResMap && zoomed;
        DrawBitmap(*picture, mapRect, cropped ? &cropRect : nullptr);
    }
    SetColour(ColourWhite);

    memoryDC->DestroyClippingRegion();
    // The plot area spans pixels 0 to width − 1 and 0 to height − 1 of the fitted rectangle, not
    // the whole bitmap.
    memoryDC->SetClippingRegion(0, 0, mapRect.width - 1, mapRect.height - 1);
    plotLeft = plotTop = 0;
    plotRight = mapRect.width - 1;
    plotBottom = mapRect.height - 1;
    // Every later world coordinate is mapped through this range, so SetView must set the view
    // limits before this call.
    SetRange(viewLonMin, viewLonMax, viewLatMin, viewLatMax);
    SetDefaultFont();
    SetFontSize(2);
    ClipToPlotArea();

    if (showEquator) {
        SetColour(ColourBlue);
        // A little past the date line, so the line reaches both edges.
        MoveTo(-180.1, 0);
        LineTo(180.1, 0);
    }
    if (showGrid)
        DrawGrid(mapRect.width);
    Refresh(true);
}

void FlatMap::DrawGrid(int mapWidth)
{
    SetColour(*wxLIGHT_GREY);
    const GridSpacing spacing = GridSpacingFor(zoomed, mapWidth);
    gridDots.clear();
    // Each dot's device pixel, after MoveTo, is collected so that all dots are drawn in one call.
    auto dot = [&](int lon, int lat) {
        MoveTo(lon, lat);
        gridDots.emplace_back(currentPixelX, currentPixelY);
    };
    // Meridians every spacing.line degrees, each dotted every spacing.dot degrees; e.g. 30 and 5
    // give 13 meridians of 37 dots. The parallels below follow the same pattern.
    for (int lon = -180; lon <= 180; lon += spacing.line)
        for (int lat = -90; lat <= 90; lat += spacing.dot)
            dot(lon, lat);
    for (int lat = -90; lat <= 90; lat += spacing.line)
        for (int lon = -180; lon <= 180; lon += spacing.dot)
            dot(lon, lat);
    DrawPixels(gridDots);
}

void FlatMap::DrawSegment(double lat1, double lon1, double lat2, double lon2)
{
    // A segment may come back as more than one piece; only pieces.count entries are drawn.
    const SegmentPieces pieces = SplitAtDateLine(lat1, lon1, lat2, lon2);
    for (int i = 0; i < pieces.count; ++i) {
        const MapLine& line = pieces.piece[i];
        MoveTo(line.x1, line.y1);
        LineTo(line.x2, line.y2);
    }
}

// Fewer than one segment draws nothing.
void FlatMap::DrawGreatCircle(int segments, double lat1, double lon1, double lat2, double lon2, bool ellipsoid)
{
    if (segments < 1)
        return;
    const EarthModel earth(ellipsoid);
    double azimuth, distanceKm;
    // Every point is found from the start along the initial azimuth at i × step, not from the
    // previous point, so errors do not build up. For example, 1000 km in 4 segments gives points
    // at 250, 500, 750 and 1000 km.
    earth.Inverse(lat1, lon1, lat2, lon2, azimuth, distanceKm);
    const double step = distanceKm / static_cast<float>(segments);
    double previousLat = lat1, previousLon = lon1;
    for (int i = 1; i <= segments; ++i) {
        double lat, lon;
        earth.Direct(lat1, lon1, azimuth, i * step, lat, lon);
        DrawSegment(previousLat, previousLon, lat, lon);
        previousLat = lat;
        previousLon = lon;
    }
}

void FlatMap::DrawEllipsoidPath(int segments, double lat1, double lon1, double lat2, double lon2)
{
    DrawGreatCircle(segments, lat1, lon1, lat2, lon2, true);
}

void FlatMap::DrawSpherePath(int segments, double lat1, double lon1, double lat2, double lon2)
{
    DrawGreatCircle(segments, lat1, lon1, lat2, lon2, false);
}

void FlatMap::DrawRoute(double lat1, double lon1, double lat2, double lon2, double distanceKm, bool rhumb,
                        bool ellipsoid, const wxString& name1, const wxString& name2)
{
    ApplyPoleRule(lat1, lon1, lat2, lon2);
    lon1 = WrapLongitude(lon1);
    // The start is marked in red and the end in white, each with its own name.
    DrawMarker(lat1, lon1, ColourRed, name1, 0);
    SetColour(ColourWhite);
    lon2 = WrapLongitude(lon2);
    DrawMarker(lat2, lon2, ColourWhite, name2, 0);

    // The great circle and the rhumb line are cut into the same number of pieces.
    const int segments = RouteSegmentCount(distanceKm);
    DrawGreatCircle(segments, lat1, lon1, lat2, lon2, ellipsoid);

    if (rhumb) {
        // The rhumb line always on the ellipsoid, whatever the earth model.
        SetColour(ColourGreen);
        const CWorld world;
        double bearing, reverse, rhumbKm;
        world.RhumbInverse(lat1, lon1, lat2, lon2, bearing, reverse, rhumbKm, true);
        // The rhumb line uses its own length, which is at least the great-circle distance, so its
        // step can differ from the one above.
        const double step = rhumbKm / static_cast<float>(segments);
        double previousLat = lat1, previousLon = lon1;
        for (int i = 1; i <= segments; ++i) {
            double lat, lon;
            world.RhumbDirect(lat1, lon1, bearing, i * step, lat, lon, reverse, true);
            DrawSegment(previousLat, previousLon, lat, lon);
            previousLat = lat;
            previousLon = lon;
        }
    }
}

void FlatMap::DrawCoverage(double lat, double lon, double radiusKm, bool shaded, bool ellipsoid, const wxString& name)
{
    // The perimeter is sampled every degree of azimuth; the 360° point closes the outline, and the
    // first segment, from azimuth 0 to itself, has zero length.
    lon = WrapLongitude(lon);
    // White outline and spokes; white also bounds the shading.
    SetColour(ColourWhite);
    const EarthModel earth(ellipsoid);
    const int spokeSegments = SpokeSegmentCount(radiusKm);

    double previousLat, previousLon;
    earth.Direct(lat, lon, 0, radiusKm, previousLat, previousLon);
    for (int azimuth = 0; azimuth <= 360; ++azimuth) {
        double perimeterLat, perimeterLon;
        earth.Direct(lat, lon, azimuth, radiusKm, perimeterLat, perimeterLon);
        // Spokes every 5° are drawn only when not shading; being white, they would bound the fill
        // and cut the disc into wedges.
        if (azimuth % 5 == 0 && !shaded)
            DrawGreatCircle(spokeSegments, lat, lon, perimeterLat, perimeterLon, ellipsoid);
        DrawSegment(previousLat, previousLon, perimeterLat, perimeterLon);
        previousLat = perimeterLat;
        previousLon = perimeterLon;
    }
    // Shading runs after the outline, because the white outline is what stops the fill.
    if (shaded)
        ShadeCoverage(lat, lon, radiusKm, ellipsoid);

    SetColour(ColourRed);
    DrawMarker(lat, lon, ColourRed, name, 0);
}

void FlatMap::ShadeCoverage(double lat, double lon, double radiusKm, bool ellipsoid)
{
    if (!CanDraw())
        return;
    const EarthModel earth(ellipsoid);
    // A margin of 1.5 pixels converted to km; e.g. with a smaller scale of 4 pixels per degree it
    // is 1.5 × 111.7 / 4 ≈ 41.9 km.
    const double marginKm = SeedMarginPixels * MaxKmPerDegree / std::min(xScale, yScale);
    // The columns where the centre's meridian lies, on the map or a turn beyond it.
    std::array<int, 3> meridianColumns;
    for (int turn = -1; turn <= 1; ++turn) {
        int py;
        // The row is not used; only the three columns for lon − 360, lon and lon + 360 are kept.
        WorldToDevice(lon + 360 * turn, lat, meridianColumns[turn + 1], py);
    }
    // Every run of pixels between outlines seeds the fill when it reaches
    // clearly inside the circle: parts cut off by the date line, a pole or the
    // zoomed view's edges are shaded however thin they are. Along a parallel the
    // distance from the centre grows with the difference in longitude, so a run
    // reaches furthest inside at its column nearest the centre's meridian.
    const RunSeed seedOf = [&](int row, int left, int right) -> std::optional<int> {
        double x, y;
        DeviceToWorld(left, row, x, y);
        // Latitude is clamped so that a row beyond the map's poles still gives a valid latitude.
        const double rowLat = std::clamp(y, -90.0, 90.0);
        // No geodesic is shorter than its change of latitude at the shortest
        // degree of latitude: rows that far away need no distances.
        if (std::fabs(rowLat - lat) * MinKmPerDegree >= radiusKm)
            return std::nullopt;
        int best = left;
        double bestLon = 0, bestDifference = 360;
        for (const int meridian : meridianColumns) {
            // A meridian outside the run is moved to the nearer end of the run.
            const int column = std::clamp(meridian, left, right);
            DeviceToWorld(column, row, x, y);
            // remainder gives the signed difference in −180..180, so a meridian copy a turn away
            // still counts as near.
            const double difference = std::fabs(std::remainder(x - lon, 360.0));
            if (difference < bestDifference) {
                best = column;
                bestLon = x;
                bestDifference = difference;
            }
        }
        // Example: a 500 km radius with a 41.9 km margin seeds only if the nearest point lies
        // within 458.1 km.
        if (earth.Distance(lat, lon, rowLat, WrapLongitude(bestLon)) < radiusKm - marginKm)
            return best;
        return std::nullopt;
    };

    memoryDC->SetBrush(wxNullBrush);
    // Grey at half alpha.
    brush = wxBrush(wxColour(ColourGrey.Red(), ColourGrey.Green(), ColourGrey.Blue(), 128), wxBRUSHSTYLE_SOLID);
    memoryDC->SetBrush(brush);
    // The grey is ORed onto the picture, so the map stays visible beneath it; copying mode is
    // restored afterwards.
    SetLogicalFunction(wxOR);
    FloodFillRuns(ColourWhite, seedOf);
    SetLogicalFunction(wxCOPY);
}

// Shapes: 1 an X, 2 a circle, 3 a triangle with its point down, 4 a single point, 5 a diamond, 6 a
// cross with arms of 2d, and anything else a square; d is half the marker's width.
void FlatMap::DrawMarker(double lat, double lon, const wxColour& colour, const wxString& label, int shape)
{
    lon = WrapLongitude(lon);
    SetColour(colour);
    int px, py;
    WorldToDevice(lon, lat, px, py);
    const int d = markerSize;
    auto polyline = [&](std::initializer_list<wxPoint> points) {
        auto it = points.begin();
        MoveToDevice(it->x, it->y);
        for (++it; it != points.end(); ++it)
            LineToDevice(it->x, it->y);
    };
    switch (shape) {
    case 1:
        polyline({{px - d, py + d}, {px + d, py - d}});
        polyline({{px - d, py - d}, {px + d, py + d}});
        break;
    case 2:
        // The circle is drawn on the DC directly, so it needs the DC to exist.
        if (CanDraw())
            memoryDC->DrawEllipse(px - d, py - d, 2 * d, 2 * d);
        break;
    case 3:
        polyline({{px - d, py - d}, {px + d, py - d}, {px, py + d}, {px - d, py - d}});
        break;
    case 4:
        polyline({{px, py}, {px, py}});
        break;
    case 5:
        polyline({{px - d, py}, {px, py - d}, {px + d, py}, {px, py + d}, {px - d, py}});
        break;
    case 6:
        polyline({{px, py + 2 * d}, {px, py - 2 * d}});
        polyline({{px - 2 * d, py}, {px + 2 * d, py}});
        break;
    default:
        polyline({{px - d, py + d}, {px - d, py - d}, {px + d, py - d}, {px + d, py + d}, {px - d, py + d}});
        break;
    }
    // Sets the text position at the marker's point.
    MoveTo(lon, lat);
    if (!label.empty())
        DrawText(label);
}

void FlatMap::DrawMapList(const MapList* list, bool ellipsoid, bool geodesicJoins, int labelMode)
{
    // A null or empty list draws nothing.
    if (!list || list->empty())
        return;
    hAlign = 0;
    vAlign = 1;
    // Reset at each break, so no line joins two runs.
    const MapPoint* previous = nullptr; // the record before, within the run
    for (auto it = list->begin(); it != list->end(); ++it) {
        const MapPoint& point = *it;
        if (point.IsBreak()) {
            previous = nullptr;
            continue;
        }
        if (point.kind == CirclePoint) {
            // DrawCircleRun returns the break or end that closes the run; the loop's ++it then
            // steps past the break.
            it = DrawCircleRun(it, list->end(), labelMode);
            previous = nullptr;
            if (it == list->end())
                break;
            continue;
        }
        SetColour(point.colour);
        // The join is drawn before the marker, so the marker sits on top of the line.
        if (previous) {
            if (geodesicJoins)
                DrawGreatCircle(JoinSegmentCount(point.lat - previous->lat, point.lon - previous->lon),
                                previous->lat, previous->lon, point.lat, point.lon, ellipsoid);
            else
                DrawSegment(previous->lat, previous->lon, point.lat, point.lon);
        }
        DrawListMarker(point, labelMode);
        previous = &point;
    }
}

// Marked points: modes 0 and 4 draw the marker with its name, 1 the marker alone, and 2 the marker
// for unnamed points and a labelled dot for named ones. Any other mode draws nothing. Path
// vertices get a labelled dot only in mode 4 and only when named.
void FlatMap::DrawListMarker(const MapPoint& point, int labelMode)
{
    const bool named = !point.name.empty();
    if (point.kind == MarkedPoint) {
        if (labelMode == 0 || labelMode == 4)
            DrawMarker(point.lat, point.lon, point.colour, point.name, 0);
        else if (labelMode == 1 || (labelMode == 2 && !named))
            DrawMarker(point.lat, point.lon, point.colour, wxString(), 0);
        else if (labelMode == 2)
            DrawMarker(point.lat, point.lon, point.colour, point.name, 4);
    } else if (point.kind == PathVertex && named && labelMode == 4) {
        DrawMarker(point.lat, point.lon, point.colour, point.name, 4);
    }
}

// The run's first record supplies only the colour; the centre has no marker, and perimeter points
// are joined in order up to the next break or end.
MapList::const_iterator FlatMap::DrawCircleRun(MapList::const_iterator first, MapList::const_iterator end,
                                               int labelMode)
{
    // The radius record, then the named centre, then the perimeter.
    SetColour(first->colour);
    auto centre = std::next(first);
    // A run with no centre stops at once, returning that break or end.
    if (centre == end || centre->IsBreak())
        return centre;
    const MapPoint* previous = nullptr;
    auto it = std::next(centre);
    for (; it != end && !it->IsBreak(); ++it) {
        if (previous) {
            DrawSegment(previous->lat, previous->lon, it->lat, it->lon);
        } else if (labelMode == 0 && !centre->name.empty()) {
            MoveTo(WrapLongitude(it->lon), it->lat);
            DrawText(centre->name);
        }
        previous = &*it;
    }
    return it;
}

void FlatMap::SetView(bool& zoom, double& centreLat, double& centreLon)
{
    // Latitude is clamped, and both centre values are written back for the caller.
    centreLat = std::clamp(centreLat, -90.0, 90.0);
    zoomed = zoom;
    if (zoomed && hiResMap && hiResMap->IsOk()) {
        const ZoomWindow window = ZoomWindowAround(hiResMap->GetWidth(), hiResMap->GetHeight(), bitmapMaxX + 1,
                                                   bitmapMaxY + 1, centreLat, centreLon);
        cropRect = window.crop;
        viewLonMin = window.lonMin;
        viewLonMax = window.lonMax;
        viewLatMin = window.latMin;
        viewLatMax = window.latMax;
        // The centre is rewritten as the middle of the computed window.
        centreLat = (viewLatMax + viewLatMin) / 2;
        centreLon = (viewLonMax + viewLonMin) / 2;
        return;
    }
    // Without a valid high-resolution picture the view falls back to the whole world, and zoom is
    // turned off for the caller as well.
    zoomed = zoom = false;
    viewLonMin = -180;
    viewLonMax = 180;
    viewLatMin = -90;
    viewLatMax = 90;
    // Unzoomed, the crop is the whole high-resolution picture, or a 1 × 1 rectangle when there is
    // none.
    cropRect = hiResMap && hiResMap->IsOk() ? wxRect(0, 0, hiResMap->GetWidth(), hiResMap->GetHeight())
                                            : wxRect(0, 0, 1, 1);
    centreLat = centreLon = 0;
}
