// The flat map at the main window's size, 644 x 324: the picture fills
// 644 x 323 pixels and the plot rectangle is columns 0..643 and rows 0..322
// over longitude -180..180 and latitude 90..-90; the last column and row lie
// outside the clipping rectangle.
#include "tests/views/MapWindow.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

const Rgb8 Blue{0, 0, 255}, Red{255, 0, 0}, White{255, 255, 255}, LightGrey{192, 192, 192};

// Pixels that the drawing turned white: in `after` but not in `before`.
std::vector<wxPoint> NewWhite(const wxImage& before, const wxImage& after)
{
    std::vector<wxPoint> found;
    for (int y = 0; y < after.GetHeight(); ++y)
        for (int x = 0; x < after.GetWidth(); ++x)
            if (PixelAt(after, x, y) == White && !(PixelAt(before, x, y) == White))
                found.emplace_back(x, y);
    return found;
}

// The latitude where the WGS84 geodesic from point 1 to point 2 crosses the
// date line, by bisection along it (GeographicLib, independent of our code).
double DateLineCrossing(double lat1, double lon1, double lat2, double lon2)
{
    const GeographicLib::Geodesic& g = GeographicLib::Geodesic::WGS84();
    const GeographicLib::GeodesicLine line = g.InverseLine(lat1, lon1, lat2, lon2);
    double low = 0, high = line.Distance(); // metres; lon1 east of 0, lon2 west of it
    double lat = 0, lon = 0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        line.Position(mid, lat, lon);
        (lon > 0 ? low : high) = mid;
    }
    return lat;
}

} // namespace

TEST(FlatMap, EquatorRowIsBlueAcrossTheMap)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    const wxImage image = window.Pixels();
    ASSERT_EQ(image.GetSize(), wxSize(644, 324));
    // Latitude 0 lies on row 322 - 90 * 322 / 180 = 161.
    for (int x = 0; x <= 642; ++x) {
        SCOPED_TRACE(x);
        ASSERT_EQ(PixelAt(image, x, 161), Blue);
    }
    // The rows beside it show the picture, and the bottom row below the
    // fitted picture stays black.
    EXPECT_FALSE(PixelAt(image, 320, 160) == Blue);
    EXPECT_EQ(PixelAt(image, 320, 323), (Rgb8{0, 0, 0}));
}

TEST(FlatMap, PointMarkersSitWhereTheTransformPutsThePoints)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    map.DrawRoute(-33.73, 151.25, 51.5, -0.45, 16990, false, true, "", "");
    const wxImage image = window.Pixels();

    // Point 1 (-33.73, 151.25) lies on pixel (592, 221), point 2 (51.5, -0.45)
    // on (321, 69): px = nearest((lon + 180) * 643 / 360), py = nearest(322 -
    // (lat + 90) * 322 / 180). Markers are square outlines 2 pixels out. The
    // white path leaves point 1 upwards, so the red square's lower half is whole.
    int px, py;
    map.WorldToDevice(151.25, -33.73, px, py);
    EXPECT_EQ(wxPoint(px, py), wxPoint(592, 221));
    for (const wxPoint p : {wxPoint(590, 221), wxPoint(594, 221), wxPoint(590, 222), wxPoint(594, 222),
                            wxPoint(590, 223), wxPoint(591, 223), wxPoint(592, 223), wxPoint(593, 223),
                            wxPoint(594, 223)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(PixelAt(image, p.x, p.y), Red);
    }
    for (int i = -2; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PixelAt(image, 321 + i, 67), White);
        EXPECT_EQ(PixelAt(image, 321 + i, 71), White);
        EXPECT_EQ(PixelAt(image, 319, 69 + i), White);
        EXPECT_EQ(PixelAt(image, 323, 69 + i), White);
    }
}

// The points' names with line breaks are labelled on one line, as the same
// names written so: the same pixels.
TEST(FlatMap, NamesWithLineBreaksAreLabelledOnOneLine)
{
    MapWindow window;
    FlatMap& map = window.Map();
    const auto drawn = [&](const wxString& name1, const wxString& name2) {
        map.DrawBaseMap();
        map.DrawRoute(-33.73, 151.25, 51.5, -0.45, 16990, false, true, name1, name2);
        return window.Pixels();
    };
    const wxImage unnamed = drawn("", "");
    const wxImage oneLine = drawn("First line", "Second line");
    const wxImage broken = drawn("First\nline", "Second\r\n\tline");
    ASSERT_EQ(oneLine.GetSize(), broken.GetSize());
    EXPECT_NE(0, std::memcmp(unnamed.GetData(), oneLine.GetData(), 644 * 324 * 3));
    EXPECT_EQ(0, std::memcmp(oneLine.GetData(), broken.GetData(), 644 * 324 * 3));
}

TEST(FlatMap, PathAcrossThePacificLeavesAtOneEdgeAndReturnsAtTheOther)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    const wxImage base = window.Pixels();
    // Sydney to San Francisco, 11,950 km.
    map.DrawRoute(-33.87, 151.21, 37.77, -122.42, 11950, false, true, "", "");
    const std::vector<wxPoint> path = NewWhite(base, window.Pixels());
    ASSERT_FALSE(path.empty());

    // The path meets the date line where GeographicLib's geodesic does; on
    // the map that is one row at both edges: column 0 (-180) and the last
    // column inside the clipping rectangle, 642.
    const double crossing = DateLineCrossing(-33.87, 151.21, 37.77, -122.42);
    const int row = static_cast<int>(std::lround(322 - (crossing + 90) * 322 / 180));
    auto pathAt = [&](int x, int y) {
        return std::find(path.begin(), path.end(), wxPoint(x, y)) != path.end();
    };
    EXPECT_TRUE(pathAt(0, row) || pathAt(0, row - 1) || pathAt(0, row + 1)) << "row " << row;
    EXPECT_TRUE(pathAt(642, row) || pathAt(642, row - 1) || pathAt(642, row + 1)) << "row " << row;
    for (const wxPoint& p : path) {
        // Nothing between the cities' markers: columns 106 to 589 hold
        // longitudes -120.7 to 150.2.
        EXPECT_FALSE(p.x > 105 && p.x < 590) << "path pixel at " << p.x << ", " << p.y;
    }
}

TEST(FlatMap, RhumbLineIsGreenWhereGeographicLibPutsIt)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    map.DrawRoute(-33.73, 151.25, 51.5, -0.45, 16990, true, true, "", "");
    const wxImage image = window.Pixels();
    // Where GeographicLib's WGS84 rhumb line from Sydney to London crosses
    // the meridian 75 E, by bisection along it.
    const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
    double length, bearing;
    rhumb.Inverse(-33.73, 151.25, 51.5, -0.45, length, bearing);
    const GeographicLib::RhumbLine line = rhumb.Line(-33.73, 151.25, bearing);
    double low = 0, high = length, lat = 0, lon = 0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        line.Position(mid, lat, lon);
        (lon > 75 ? low : high) = mid;
    }
    int px, py;
    map.WorldToDevice(75, lat, px, py);
    bool green = false;
    for (int y = py - 1; y <= py + 1; ++y)
        green = green || PixelAt(image, px, y) == (Rgb8{0, 255, 0});
    EXPECT_TRUE(green) << "no green at " << px << ", " << py;
}

TEST(FlatMap, GridDotsLieOnTheWholeDegrees)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.showGrid = true;
    map.DrawBaseMap();
    const wxImage image = window.Pixels();
    // 644 pixels wide: lines every 10 degrees, dots every 2 along them.
    for (const wxRealPoint& p : {wxRealPoint(10, 20), wxRealPoint(-170, -36), wxRealPoint(100, 62)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        int px, py;
        map.WorldToDevice(p.x, p.y, px, py);
        EXPECT_EQ(PixelAt(image, px, py), LightGrey);
    }
}

TEST(FlatMap, ZoomShowsThePictureOnePixelForOne)
{
    MapWindow window;
    window.ShowZoomed(-33.73, 151.25);
    FlatMap& map = window.Map();
    map.showEquator = false;
    map.DrawBaseMap();
    const wxImage image = window.Pixels();
    const wxImage picture = MapWindow::HiResPicture().ConvertToImage();
    const wxRect crop = map.cropRect;
    EXPECT_EQ(crop.GetSize(), wxSize(644, 324));
    for (const wxPoint p : {wxPoint(0, 0), wxPoint(100, 200), wxPoint(642, 322), wxPoint(321, 161)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(PixelAt(image, p.x, p.y), PixelAt(picture, crop.x + p.x, crop.y + p.y));
    }
    // Drawing lands on the picture's own pixel for a position: column
    // (lon + 180) * 2047 / 360 and row (90 - lat) * 1023 / 180 of the picture.
    // (The window is pushed left from the point by the picture's right edge.)
    int px, py;
    map.WorldToDevice(151.25, -33.73, px, py);
    EXPECT_NEAR(px, (151.25 + 180) * 2047 / 360 - crop.x, 1);
    EXPECT_NEAR(py, (90 + 33.73) * 1023 / 180 - crop.y, 1);
}

TEST(FlatMap, ZoomWithoutTheHighResolutionPictureShowsTheWorld)
{
    MapWindow window;
    FlatMap& map = window.Map();
    bool zoom = true;
    double lat = -33.73, lon = 151.25;
    map.SetView(zoom, lat, lon);
    EXPECT_FALSE(zoom);
    EXPECT_FALSE(map.zoomed);
    EXPECT_EQ(lat, 0);
    EXPECT_EQ(lon, 0);
    EXPECT_EQ(map.viewLonMin, -180);
    EXPECT_EQ(map.viewLatMax, 90);
    EXPECT_EQ(map.cropRect, wxRect(0, 0, 1, 1));
}

TEST(FlatMap, SavedPngHoldsExactlyThePanelsBitmap)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.showGrid = true;
    map.DrawBaseMap();
    map.DrawRoute(-33.73, 151.25, 51.5, -0.45, 16990, true, true, "Sydney", "London");
    const wxString folder = wxFileName::CreateTempFileName("kestrilon-map");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString png = folder + "/map.png";
    ASSERT_TRUE(map.SaveImage(png));
    const wxImage saved(png, wxBITMAP_TYPE_PNG);
    const wxImage shown = window.Pixels();
    ASSERT_TRUE(saved.IsOk());
    ASSERT_EQ(saved.GetSize(), shown.GetSize());
    EXPECT_EQ(0, memcmp(saved.GetData(), shown.GetData(), 644 * 324 * 3));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST(FlatMap, SaveImageChoosesTheFormatByExtension)
{
    MapWindow window;
    window.Map().DrawBaseMap();
    const wxString folder = wxFileName::CreateTempFileName("kestrilon-map");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    // The first bytes of each format.
    const struct { const char* name; const char* written; std::string magic; } cases[] = {
        {"a.PNG", "a.PNG", "\x89PNG"},
        {"b.jpg", "b.jpg", "\xFF\xD8\xFF"},
        // Regression: ".jpeg" was written as PNG under "c.jpeg.png".
        {"c.jpeg", "c.jpeg", "\xFF\xD8\xFF"},
        {"d.bmp", "d.bmp", "BM"},
        {"e.tif", "e.tif", "II*"},
        {"f.tga", "f.tga", std::string("\0\0\x02", 3)},
        {"g", "g.png", "\x89PNG"},
        {"h.gif", "h.gif.png", "\x89PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(window.Map().SaveImage(folder + "/" + c.name));
        std::ifstream file((folder + "/" + c.written).utf8_string(), std::ios::binary);
        ASSERT_TRUE(file.good());
        std::string head(c.magic.size(), '\0');
        file.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, c.magic);
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// Regression: every redraw made a new bitmap, and the grid and the shading
// each copied the whole picture out of it and back, every copy in fresh
// memory: a 1288 x 648 redraw could take 100 ms instead of 6.
TEST(FlatMap, RedrawsAtOneSizeDrawIntoTheSameMemoryAndShowOnlyTheLastDrawing)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.showGrid = true;
    // The memory the context draws into, told apart by a mark that only it carries.
    static cairo_user_data_key_t mark;
    auto pixelMemory = [&] {
        return cairo_get_target(static_cast<cairo_t*>(map.memoryDC->GetGraphicsContext()->GetNativeContext()));
    };
    auto drawCoverage = [&] {
        map.DrawBaseMap();
        map.DrawCoverage(-33.73, 151.25, 2000, true, true, "Sydney");
    };
    drawCoverage();
    const wxImage coverage = window.Pixels();
    cairo_surface_set_user_data(pixelMemory(), &mark, &mark, nullptr);

    // A different drawing, saved, then the first one again.
    map.DrawBaseMap();
    map.DrawRoute(51.5, -0.45, 40.64, -73.78, 5540, true, false, "London", "New York");
    const wxString folder = wxFileName::CreateTempFileName("kestrilon-map");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    EXPECT_TRUE(map.SaveImage(folder + "/route.png"));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    drawCoverage();

    EXPECT_EQ(cairo_surface_get_user_data(pixelMemory(), &mark), &mark);
    const wxImage again = window.Pixels();
    ASSERT_EQ(again.GetSize(), coverage.GetSize());
    EXPECT_EQ(0, memcmp(again.GetData(), coverage.GetData(), 644 * 324 * 3));

    // A new size takes new memory of that size.
    map.GetParent()->SetClientSize(700, 350);
    wxYield();
    drawCoverage();
    EXPECT_EQ(cairo_surface_get_user_data(pixelMemory(), &mark), nullptr);
    EXPECT_EQ(window.Pixels().GetSize(), wxSize(700, 350));
}

TEST(FlatMap, MarkerShapesCoverExactlyTheirPixels)
{
    // Shapes around the marked pixel 'o' with markerSize 2, end pixels
    // included; '#' the marker's colour. Rows run downwards.
    const struct { int shape; std::vector<std::string> rows; } cases[] = {
        {0, {"#####", "#...#", "#.o.#", "#...#", "#####"}},
        {1, {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
        {4, {".....", ".....", "..#..", ".....", "....."}},
        {5, {"..#..", ".#.#.", "#.o.#", ".#.#.", "..#.."}},
        {6, {"....#....", "....#....", "....#....", "....#....", "#########", "....#....", "....#....",
             "....#....", "....#...."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        MapWindow window;
        FlatMap& map = window.Map();
        // A white bitmap with the panel's default world window.
        map.ResizeBitmap();
        ASSERT_EQ(map.markerSize, 2);
        map.DrawMarker(50, 60, *wxBLACK, "", c.shape);
        int px, py;
        map.WorldToDevice(60, 50, px, py);
        const wxImage image = window.Pixels();
        const int half = static_cast<int>(c.rows.size()) / 2;
        std::vector<std::string> drawn(c.rows.size(), std::string(c.rows.size(), '.'));
        int outside = 0;
        for (int y = 0; y < 324; ++y)
            for (int x = 0; x < 644; ++x) {
                if (image.GetRed(x, y) != 0)
                    continue;
                const int dx = x - px + half, dy = y - py + half;
                if (dx < 0 || dy < 0 || dx >= static_cast<int>(drawn.size()) || dy >= static_cast<int>(drawn.size()))
                    ++outside;
                else
                    drawn[dy][dx] = '#';
            }
        std::vector<std::string> expected = c.rows;
        for (std::string& row : expected)
            std::replace(row.begin(), row.end(), 'o', '.');
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(outside, 0);
        // The current point ends on the marked position.
        EXPECT_EQ(wxPoint(map.currentPixelX, map.currentPixelY), wxPoint(px, py));
    }
}
