/*
 * Implements the flat map's geometry as stateless free functions, so each result depends only on
 * the arguments. Longitudes are wrapped, and a segment becomes one or two MapLine pieces depending
 * on whether it crosses the date line. A plot rectangle is shrunk to the proportions of a whole
 * picture or of a crop. A 1:1 crop is placed around a centre and its corners are turned back into
 * degrees. Grid spacing and polyline segment counts are picked from fixed thresholds.
 */
#include "views/FlatMapGeometry.h"

#include "geodesy/WorldAngles.h"
#include "views/PlotTransform.h"

#include <cmath>

double WrapLongitude(double lon)
{
    return NormalizedLongitude(lon);
}

SegmentPieces SplitAtDateLine(double lat1, double lon1, double lat2, double lon2)
{
    // The tests below rely on both longitudes being in -180..180 first.
    lon1 = WrapLongitude(lon1);
    lon2 = WrapLongitude(lon2);
    SegmentPieces result;
    result.count = 1;
    // An end exactly on the date line is taken on the other end's side of the
    // map, where the segment needs no split.
    if (std::fabs(lon2) == 180) {
        // When both ends lie on the date line, end 2 takes end 1's sign. Otherwise it takes the
        // side of end 1's sign. For example, lon1 -170 and lon2 180 give a short piece from -170
        // to -180 at the left edge.
        lon2 = std::fabs(lon1) == 180 ? lon1 : (lon1 < 0 ? -180 : 180);
        result.piece[0] = {lon1, lat1, lon2, lat2};
        return result;
    }
    // Ends less than 180 apart stay one piece. An end 1 on the date line is moved to end 2's side,
    // so lon1 180 with lon2 -10 becomes -180.
    if (std::fabs(lon1) == 180 || std::fabs(lon1 - lon2) < 180) {
        if (std::fabs(lon1) == 180)
            lon1 = lon2 < 0 ? -180 : 180;
        result.piece[0] = {lon1, lat1, lon2, lat2};
        return result;
    }
    // E is the end east of the map's middle, W the other; the line leaves E
    // going east across 180 and comes back in at -180 towards W.
    const bool firstIsEast = lon1 >= 0;
    const double latE = firstIsEast ? lat1 : lat2, lonE = firstIsEast ? lon1 : lon2;
    const double latW = firstIsEast ? lat2 : lat1, lonW = firstIsEast ? lon2 : lon1;
    // lonW + 360 continues W's longitude eastwards past 180, and the fraction is how far along
    // that run the date line lies. For example, E at lon 170, lat 10 and W at lon -170, lat 30
    // give 10 / 20 = 0.5, so the crossing is at lat 20.
    const double crossing = latE + (180 - lonE) / (lonW + 360 - lonE) * (latW - latE);
    result.count = 2;
    // Pieces run in the order from point 1 to point 2, whichever end is east.
    if (firstIsEast) {
        result.piece[0] = {lon1, lat1, 180, crossing};
        result.piece[1] = {-180, crossing, lon2, lat2};
    } else {
        result.piece[0] = {lon1, lat1, -180, crossing};
        result.piece[1] = {180, crossing, lon2, lat2};
    }
    return result;
}

void FitRectToPicture(wxRect& rect, int pictureWidth, int pictureHeight)
{
    if (rect.IsEmpty() || pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // The proportions are compared in single precision.
    const float r = static_cast<float>(rect.width) / static_cast<float>(rect.height);
    const float p = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    // The top left corner stays. The new far edge comes from the rectangle's last column or row
    // coordinate. For example, 0,0,801x600 against a 640 x 320 picture gives p 2 > r, so the
    // height becomes 800 / 2 + 1 = 401. Equal proportions leave it unchanged.
    if (p > r)
        rect.height = NearestPixel(static_cast<float>(rect.x + rect.width - 1) / p) - rect.y + 1;
    else if (p < r)
        rect.width = NearestPixel(static_cast<float>(rect.y + rect.height - 1) * p) - rect.x + 1;
}

void FitRectToCrop(wxRect& rect, const wxRect& crop)
{
    // Crops narrower or lower than 2 pixels are left alone, which also keeps ch - 1 from being
    // zero below.
    if (rect.IsEmpty() || crop.width < 2 || crop.height < 2)
        return;
    const float r = static_cast<float>(rect.width) / static_cast<float>(rect.height);
    const float cw = static_cast<float>(crop.width), ch = static_cast<float>(crop.height);
    // The rectangle is changed only when r lies outside the band the crop spans with one pixel
    // less in width or height. For example, a 640 x 480 crop spans 1.33125 to about 1.3361, so an
    // 800 x 600 rectangle (1.3333) stays.
    if ((cw - 1) / ch > r)
        rect.height = NearestPixel(static_cast<float>(rect.x + rect.width - 1) / cw * ch) - rect.y + 1;
    else if (r > cw / (ch - 1))
        rect.width = NearestPixel(static_cast<float>(rect.y + rect.height - 1) / ch * cw) - rect.x + 1;
}

ZoomWindow ZoomWindowAround(int pictureWidth, int pictureHeight, int bitmapWidth, int bitmapHeight,
                            double centreLat, double centreLon)
{
    const int W = pictureWidth, H = pictureHeight, bw = bitmapWidth, bh = bitmapHeight;
    const float lastColumn = static_cast<float>(W - 1), lastRow = static_cast<float>(H - 1);

    // The longitude maps linearly onto columns 0..W-1. For example, W 4000 and lon 90 give 270 *
    // 3999 / 360 = 2999.25, so column 2999, and an 800-wide window then starts at 2599.
    const int cx = NearestPixel(std::fabs((centreLon + 180) * lastColumn / 360));
    int cropX = cx - bw / 2;
    if (cropX < 0)
        cropX = 0;
    else if (cropX + bw - 1 >= W)
        cropX = W - bw;

    const int cy = NearestPixel(std::fabs((centreLat + 90) * lastRow / 180));
    // cy counts from the bottom row, but crop rows count from the top, hence H - 1 - cy.
    int cropY = H - 1 - cy - bh / 2;
    if (cropY < 0)
        cropY = 0;
    else if (cropY + bh - 1 >= H)
        cropY = H - bh;

    // Picture columns and rows are whole degrees' fractions in single precision.
    auto columnLon = [&](int column) { return static_cast<float>(column) * 360 / lastColumn - 180; };
    auto rowLat = [&](int row) { return static_cast<float>(row) * 180 / lastRow - 90; };
    ZoomWindow z;
    z.crop = wxRect(cropX, cropY, bw, bh);
    z.lonMin = columnLon(cropX);
    z.lonMax = columnLon(cropX + bw - 1);
    // rowLat counts rows upwards from the bottom, so the crop's top row cropY is turned into H -
    // cropY - 1 first.
    z.latMax = rowLat(H - cropY - 1);
    z.latMin = rowLat(H - cropY - bh - 1);
    return z;
}

GridSpacing GridSpacingFor(bool zoomed, int mapWidth)
{
    GridSpacing g;
    // Zoomed maps, or maps wider than 1000 pixels, get a dot every degree. Unzoomed maps under 500
    // pixels get lines every 20 degrees. A 400-pixel unzoomed map thus has lines every 20 and dots
    // every 2.
    if (zoomed || mapWidth > 1000)
        g.dot = 1;
    if (!zoomed && mapWidth < 500)
        g.line = 20;
    return g;
}

int RouteSegmentCount(double distanceKm)
{
    // These are the same thresholds as PathSteps and SpokeSteps in PathPoints, so the flat map and
    // the map view split paths alike.
    return distanceKm < 5000 ? 100 : 300;
}

int SpokeSegmentCount(double radiusKm)
{
    return radiusKm < 5000 ? 40 : 100;
}

int JoinSegmentCount(double dLat, double dLon)
{
    dLat = std::fabs(dLat);
    dLon = std::fabs(dLon);
    // Both differences must be below the limit. For example, dLat 1 and dLon 15 give 100.
    if (dLat < 2 && dLon < 2)
        return 5;
    if (dLat < 10 && dLon < 10)
        return 20;
    return 100;
}

void ApplyPoleRule(double lat1, double& lon1, double lat2, double& lon2)
{
    // The limit lies just below 90 so that a latitude rounded short of the pole still counts. When
    // both points are at poles, only point 1 changes.
    constexpr double pole = 89.999999; // degrees
    if (std::fabs(lat1) >= pole)
        lon1 = lon2;
    else if (std::fabs(lat2) >= pole)
        lon2 = lon1;
}
