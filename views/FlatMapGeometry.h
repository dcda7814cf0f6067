// The flat map's geometry as free functions, so that it can be checked
// without a window: longitude wrapping, date-line splitting, fitting the map
// rectangle to the picture, the zoom window and the grid and segment counts.
// The map is equirectangular: world x is longitude, world y latitude, both in
// degrees; pictures run from longitude -180 (left) to 180 and latitude 90
// (top) to -90, linear in the pixel position.
#pragma once

#include <wx/gdicmn.h>

// Brings a longitude into -180..180 by as many turns as it takes
// (NormalizedLongitude: 180 and -180 stay as they are).
double WrapLongitude(double lon);

// A straight piece of map line in world units (x = longitude, y = latitude).
struct MapLine
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A segment between two positions as drawn on the flat map and on the OpenGL
// view's maps: one piece, or two when it leaves the map at one side edge and
// re-enters at the other. Longitudes are wrapped first. Two longitudes 180 or
// more apart cross the date line, at the latitude interpolated linearly in
// longitude. An end lying exactly on the date line is taken on the other end's
// side, and the segment is one piece (so 0 to 180 is not drawn as a line across
// the whole map).
struct SegmentPieces
{
    int count = 0;
    MapLine piece[2];
};
SegmentPieces SplitAtDateLine(double lat1, double lon1, double lat2, double lon2);

// Shrinks the rectangle to the proportions of a whole picture of the given size
// (pixels); unchanged when either is empty.
void FitRectToPicture(wxRect& rect, int pictureWidth, int pictureHeight);

// Shrinks the rectangle to the proportions of a crop window of a picture;
// unchanged for an empty crop or one of the rectangle's own size.
void FitRectToCrop(wxRect& rect, const wxRect& crop);

// The zoom window: a 1:1 window of a W x H picture for a bw x bh bitmap around
// a centre, pushed back inside the picture at its edges.
struct ZoomWindow
{
    wxRect crop;                           // picture pixels
    double lonMin, lonMax, latMin, latMax; // degrees
};
ZoomWindow ZoomWindowAround(int pictureWidth, int pictureHeight, int bitmapWidth, int bitmapHeight,
                            double centreLat, double centreLon);

// Grid spacing in whole degrees: lines every `line`, dots along them every `dot`.
struct GridSpacing
{
    int line = 10;
    int dot = 2;
};
GridSpacing GridSpacingFor(bool zoomed, int mapWidth);

// Polyline segment counts: a route (by its length), a coverage spoke (by the
// radius) and a geodesic join of map-list records (by the differences in degrees).
int RouteSegmentCount(double distanceKm);
int SpokeSegmentCount(double radiusKm);
int JoinSegmentCount(double dLat, double dLon);

// A point at a pole has no longitude of its own: it takes the other point's,
// so that the path leaves the pole towards it. Point 1 is looked at first.
void ApplyPoleRule(double lat1, double& lon1, double lat2, double& lon2);
