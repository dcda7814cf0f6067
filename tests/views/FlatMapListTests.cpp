// Map lists drawn on the flat map: runs, joins, markers and names by label mode.
#include "tests/views/MapWindow.h"

#include "mapdata/MapList.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <gtest/gtest.h>

namespace {

// Each record in a test gets its own colour, so a matching pixel tells which record drew it.
const wxColour Orange(255, 128, 0), Cyan(0, 255, 255), Magenta(255, 0, 255);

// Converts to Rgb8 so a wxColour can be compared with PixelAt's result through Rgb8::operator==.
Rgb8 AsRgb(const wxColour& c)
{
    return {c.Red(), c.Green(), c.Blue()};
}

// The name defaults to empty, which the label-mode test uses for its unnamed marked point.
MapPoint Record(double lat, double lon, int kind, const wxColour& colour, const wxString& name = wxString())
{
    MapPoint p;
    p.lat = lat;
    p.lon = lon;
    p.kind = kind;
    p.colour = colour;
    p.name = name;
    return p;
}

// Pixels of the colour in the box right of a position and above it, where
// the upper half of a label centred on the position stands.
int LabelInk(FlatMap& map, const wxImage& image, double lat, double lon, const wxColour& colour)
{
    int px, py;
    map.WorldToDevice(lon, lat, px, py);
    int ink = 0;
    // Rows py-6 to py-1 and columns px+4 to px+30 make a 27 by 6 box, so at most 162 pixels count.
    // Callers take more than 5 as a drawn name.
    for (int y = py - 6; y < py; ++y)
        for (int x = px + 4; x <= px + 30; ++x)
            ink += PixelAt(image, x, y) == AsRgb(colour);
    return ink;
}

bool SquareMarkerAt(FlatMap& map, const wxImage& image, double lat, double lon, const wxColour& colour)
{
    int px, py;
    map.WorldToDevice(lon, lat, px, py);
    // With markerSize 2, a position on pixel (592, 221) is probed at (590, 219), (594, 223) and
    // (590, 223), three corners of the square outline.
    const int d = map.markerSize;
    return PixelAt(image, px - d, py - d) == AsRgb(colour) && PixelAt(image, px + d, py + d) == AsRgb(colour) &&
           PixelAt(image, px - d, py + d) == AsRgb(colour);
}

} // namespace

TEST(FlatMapList, NoListOrAnEmptyOneDrawsNothing)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    const wxImage before = window.Pixels();
    const MapList empty;
    // Both a null list and an empty one must leave the bitmap unchanged byte for byte.
    map.DrawMapList(nullptr, true, false, 0);
    map.DrawMapList(&empty, true, false, 0);
    const wxImage after = window.Pixels();
    // 644 * 324 is the default client size, and each pixel takes three bytes.
    EXPECT_EQ(0, memcmp(before.GetData(), after.GetData(), 644 * 324 * 3));
}

TEST(FlatMapList, LabelModesChooseMarkersAndNames)
{
    // A named marked point, a named vertex, an unnamed marked point.
    MapList list;
    list.push_back(Record(10, 10, MarkedPoint, Orange, "Alpha"));
    list.push_back(Record(10, 40, PathVertex, Cyan, "Vertex"));
    list.push_back(Record(-20, 40, MarkedPoint, Magenta));
    list.AddBreak();

    // Mode 0 draws the marked points' squares and names, 1 only squares, 3 neither, and 4 also
    // names the vertex. In mode 2 the named point shows its name without a square, while the
    // unnamed point still gets one.
    const struct {
        int mode;
        bool alphaSquare, alphaName, vertexName, unnamedSquare;
    } cases[] = {
        {0, true, true, false, true}, {1, true, false, false, true}, {2, false, true, false, true},
        {3, false, false, false, false}, {4, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        MapWindow window;
        FlatMap& map = window.Map();
        map.showEquator = false;
        map.DrawBaseMap();
        map.DrawMapList(&list, true, false, c.mode);
        const wxImage image = window.Pixels();
        EXPECT_EQ(SquareMarkerAt(map, image, 10, 10, Orange), c.alphaSquare);
        EXPECT_EQ(LabelInk(map, image, 10, 10, Orange) > 5, c.alphaName);
        EXPECT_EQ(LabelInk(map, image, 10, 40, Cyan) > 5, c.vertexName);
        EXPECT_EQ(SquareMarkerAt(map, image, -20, 40, Magenta), c.unnamedSquare);
        // Each record joins the one before in its own colour, whatever the mode.
        int px, py;
        // WorldToDevice takes longitude first, so this probes lat 10, lon 25, midway along the
        // straight join from (10, 10) to (10, 40).
        map.WorldToDevice(25, 10, px, py);
        EXPECT_EQ(PixelAt(image, px, py), AsRgb(Cyan));
        // Lat -5, lon 40 lies midway between (10, 40) and (-20, 40), on the third record's join.
        map.WorldToDevice(40, -5, px, py);
        EXPECT_EQ(PixelAt(image, px, py), AsRgb(Magenta));
        // Drawing the labels must leave vAlign at 1 in every mode.
        EXPECT_EQ(map.vAlign, 1);
    }
}

TEST(FlatMapList, GeodesicJoinsFollowTheGeodesic)
{
    MapList list;
    list.push_back(Record(0, 0, PathVertex, Orange));
    list.push_back(Record(60, 90, PathVertex, Orange));
    list.AddBreak();
    // The geodesic's midpoint (GeographicLib) lies 14 pixels north of the
    // straight map line's midpoint (30, 45).
    const GeographicLib::Geodesic& g = GeographicLib::Geodesic::WGS84();
    const GeographicLib::GeodesicLine line = g.InverseLine(0, 0, 60, 90);
    double midLat, midLon;
    // Position at half the line's Distance gives the geodesic's midpoint in degrees.
    line.Position(line.Distance() / 2, midLat, midLon);
    ASSERT_GT(midLat, 37); // 37.87

    for (const bool geodesic : {false, true}) {
        SCOPED_TRACE(geodesic ? "geodesic" : "straight");
        MapWindow window;
        FlatMap& map = window.Map();
        map.DrawBaseMap();
        // Mode 3 draws no markers or names, so the only orange pixels come from the join.
        map.DrawMapList(&list, true, geodesic, 3);
        const wxImage image = window.Pixels();
        // A 3 by 3 box around the position allows one pixel of rounding.
        auto colourNear = [&](double lat, double lon) {
            int px, py;
            map.WorldToDevice(lon, lat, px, py);
            bool found = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    found = found || PixelAt(image, px + dx, py + dy) == AsRgb(Orange);
            return found;
        };
        EXPECT_EQ(colourNear(midLat, midLon), geodesic);
        EXPECT_EQ(colourNear(30, 45), !geodesic);
    }
}

TEST(FlatMapList, CircleRunsDrawTheirPerimeterAndTheCentresName)
{
    MapList list;
    list.push_back(Record(-20, 120, MarkedPoint, Orange, "Before"));
    // The radius 1500 is in kilometres; the perimeter check passes 1500e3 metres to GeographicLib
    // for the same circle.
    list.AddCircle(-33.87, 151.21, 1500, Cyan, "Sydney", true, NoAltitude, AltitudeAbsolute);
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        MapWindow window;
        FlatMap& map = window.Map();
        map.DrawBaseMap();
        map.DrawMapList(&list, true, false, mode);
        const wxImage image = window.Pixels();
        // The perimeter where GeographicLib puts it, within a pixel.
        for (int azimuth = 0; azimuth < 360; azimuth += 60) {
            SCOPED_TRACE(azimuth);
            double lat, lon;
            GeographicLib::Geodesic::WGS84().Direct(-33.87, 151.21, azimuth, 1500e3, lat, lon);
            int px, py;
            map.WorldToDevice(lon, lat, px, py);
            bool found = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    found = found || PixelAt(image, px + dx, py + dy) == AsRgb(Cyan);
            EXPECT_TRUE(found);
        }
        // The centre's name at the first perimeter point (azimuth 0) only in
        // mode 0; the circle is not joined to the point before it.
        double northLat, northLon;
        GeographicLib::Geodesic::WGS84().Direct(-33.87, 151.21, 0, 1500e3, northLat, northLon);
        EXPECT_EQ(LabelInk(map, image, northLat, northLon, Cyan) > 5, mode == 0);
        int px, py;
        // A join would take the circle's colour, Cyan, as in the label-mode test. Lat -27, lon 135
        // lies about midway between the point at (-20, 120) and the circle's centre, so Cyan there
        // would mean a join was drawn.
        map.WorldToDevice(135, -27, px, py);
        EXPECT_FALSE(PixelAt(image, px, py) == AsRgb(Cyan));
    }
}
