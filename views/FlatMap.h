// The rectangular world map: an equirectangular picture with longitude as the
// plot panel's world x and latitude as its world y, the equator, an optional
// dotted grid, two points with the great-circle path (and the rhumb line), or
// a coverage circle, lined or shaded. Zoomed, it shows a 1:1 window of the
// high-resolution picture. The owner sets showGrid and showEquator, calls
// DrawBaseMap and then DrawRoute or DrawCoverage for every redraw.
#pragma once

#include "mapdata/MapList.h"
#include "views/PlotPanel.h"

#include <wx/bitmap.h>

#include <memory>
#include <vector>

class FlatMap : public PlotPanel
{
public:
    explicit FlatMap(wxWindow* parent);

    // Clears the bitmap to black and draws the picture, the equator and the
    // grid; ends by refreshing the window.
    void DrawBaseMap();
    // Shrinks the rectangle to the proportions of the picture shown.
    void FitMapRect(wxRect& rect) const;
    // A straight map line between two positions (degrees), split at the date line.
    virtual void DrawSegment(double lat1, double lon1, double lat2, double lon2);
    // The geodesic on the WGS84 ellipsoid, or the great circle on the sphere,
    // from point 1 to point 2 as `segments` straight pieces.
    void DrawEllipsoidPath(int segments, double lat1, double lon1, double lat2, double lon2);
    void DrawSpherePath(int segments, double lat1, double lon1, double lat2, double lon2);
    // Point 1 in red, point 2 and the great-circle path in white, and with
    // `rhumb` the rhumb line in green. distanceKm only sets how finely the
    // paths are drawn.
    void DrawRoute(double lat1, double lon1, double lat2, double lon2, double distanceKm, bool rhumb,
                   bool ellipsoid, const wxString& name1, const wxString& name2);
    // The white circle of radiusKm around the centre, with spokes every 5
    // degrees, or shaded inside; the centre marked in red with its name.
    void DrawCoverage(double lat, double lon, double radiusKm, bool shaded, bool ellipsoid, const wxString& name);
    // Shapes: 1 cross, 2 filled circle, 3 triangle, 4 single pixel, 5
    // diamond, 6 plus, anything else a square; the label's bottom left on the
    // position by default.
    virtual void DrawMarker(double lat, double lon, const wxColour& colour, const wxString& label, int shape);
    // Every run of a map list (null or empty draws nothing), joined straight or
    // along geodesics; labelMode 0..4 chooses which markers and names show.
    virtual void DrawMapList(const MapList* list, bool ellipsoid, bool geodesicJoins, int labelMode);
    // Zoomed (with a high-resolution picture), a 1:1 window of the picture
    // around the centre, kept inside the picture; otherwise the whole world.
    // Writes back the zoom actually shown and the window's centre.
    void SetView(bool& zoom, double& centreLat, double& centreLon);

    double viewLonMin = 0, viewLonMax = 1, viewLatMin = 0, viewLatMax = 1; // degrees
    bool showEquator = true;
    std::unique_ptr<wxBitmap> lowResMap; // the built-in 640 x 320 world picture
    wxBitmap* hiResMap = nullptr;        // the owner's high-resolution picture, not owned
    bool zoomed = false;
    bool showGrid = false;
    wxRect cropRect; // the part of the high-resolution picture shown, picture pixels

private:
    void DrawGreatCircle(int segments, double lat1, double lon1, double lat2, double lon2, bool ellipsoid);
    void DrawGrid(int mapWidth);
    // Fills the coverage circle through the pixels, from every part of it that
    // the outline and the map's edges cut off.
    void ShadeCoverage(double lat, double lon, double radiusKm, bool ellipsoid);
    // A map list's marker and name for one record, by the label mode.
    void DrawListMarker(const MapPoint& point, int labelMode);
    // The circle run that starts at the radius record `first`; the break that
    // ends it, or the list's end.
    MapList::const_iterator DrawCircleRun(MapList::const_iterator first, MapList::const_iterator end, int labelMode);
    // A picture that can be drawn, preferring the high-resolution one; null if none.
    const wxBitmap* ShownPicture() const;

    std::vector<wxPoint> gridDots; // kept from redraw to redraw
};
