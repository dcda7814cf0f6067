// The overlays over the map picture as a user zooming in sees them, on the
// globe and on the Mercator map: each stands whole over everything drawn
// before it, in the order picture, graticule, its coloured lines, paths,
// circle, markers, labels.
#include "tests/views/DxMapsTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

using namespace DxMapsTestSupport;

namespace {

wxImage OceanPicture()
{
    wxImage image(720, 360, false);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 720; ++x)
            image.SetRGB(x, y, 8, 16, 48); // dark ocean everywhere
    return image;
}

int Difference(const wxImage& a, const wxImage& b, int x, int y)
{
    const Colour p = At(a, x, y), q = At(b, x, y);
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

// A pixel the path changed more than a faint antialiased edge does.
bool IsPath(const wxImage& withPath, const wxImage& withoutPath, int x, int y)
{
    return Difference(withPath, withoutPath, x, y) > 60;
}

// True when the path's pixels form one 8-connected run from within `reach`
// of one end to within `reach` of the other.
bool PathRunsBetween(const wxImage& withPath, const wxImage& withoutPath, glm::dvec2 from, glm::dvec2 to,
                     int reach)
{
    const int w = withPath.GetWidth(), h = withPath.GetHeight();
    const auto isPath = [&](int x, int y) { return IsPath(withPath, withoutPath, x, y); };
    const auto near = [&](int x, int y, glm::dvec2 p) {
        return std::abs(x - p.x) <= reach && std::abs(y - p.y) <= reach;
    };
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    std::deque<wxPoint> queue;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (near(x, y, from) && isPath(x, y)) {
                seen[y * w + x] = 1;
                queue.emplace_back(x, y);
            }
    while (!queue.empty()) {
        const wxPoint p = queue.front();
        queue.pop_front();
        if (near(p.x, p.y, to))
            return true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x] || !isPath(x, y))
                    continue;
                seen[y * w + x] = 1;
                queue.emplace_back(x, y);
            }
    }
    return false;
}

bool InWindow(glm::dvec2 p)
{
    return p.x >= 0 && p.y >= 0 && p.x < Width && p.y < Height;
}

struct View
{
    bool globe, zoomed;
    double viewLat, viewLon;
};

const char* Name(const View& v)
{
    return v.globe ? (v.zoomed ? "globe zoomed" : "globe") : (v.zoomed ? "Mercator zoomed" : "Mercator");
}

class DxMapsOverlayTest : public DxMapsTest
{
protected:
    void SetUp() override
    {
        DxMapsTest::SetUp();
        LoadPicture(OceanPicture());
        maps->showGrid = true;
        maps->ellipsoid = false;
    }

    void Show(const View& v)
    {
        maps->globe = v.globe;
        maps->mercator = !v.globe;
        maps->zoomed = v.zoomed;
        maps->viewLat = v.viewLat;
        maps->viewLon = v.viewLon;
    }

    // Degrees of arc from the view's centre to a point.
    double AngleFromViewCentre(double lat, double lon) const
    {
        const double r = MapGeometry::Pi / 180, lat0 = maps->viewLat * r;
        return std::acos(std::sin(lat * r) * std::sin(lat0) +
                         std::cos(lat * r) * std::cos(lat0) * std::cos((lon - maps->viewLon) * r)) / r;
    }

    // The frame, and the same frame with its paths and circle drawn fully transparent.
    std::pair<wxImage, wxImage> RenderWithAndWithoutPaths()
    {
        const wxImage with = Render();
        maps->pathWidth = 0;
        const wxImage without = Render();
        maps->pathWidth = 1;
        return {with, without};
    }
};

// Cape Town to New York over the Atlantic, and paths along the 20-degree
// meridian, a grid line.
constexpr double CapeTown[2] = {-33.92, 18.42}, NewYork[2] = {40.71, -74.01};

} // namespace

TEST_F(DxMapsOverlayTest, PathIsOneUnbrokenRunFromMarkerToMarker)
{
    struct Case
    {
        View view;
        double lat1, lon1, lat2, lon2;
    };
    const Case cases[] = {
        {{false, false, 0, 0}, CapeTown[0], CapeTown[1], NewYork[0], NewYork[1]},
        {{false, true, 5, -30}, CapeTown[0], CapeTown[1], NewYork[0], NewYork[1]},
        {{true, false, 5, -30}, CapeTown[0], CapeTown[1], NewYork[0], NewYork[1]},
        {{true, true, 5, -30}, -10, -20, 20, -45},
        {{false, true, 10, 20}, -20, 20, 40, 20},
        {{true, true, 10, 20}, -5, 20, 25, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.view) << ": " << c.lat1 << ", " << c.lon1 << " to " << c.lat2
                                        << ", " << c.lon2);
        Show(c.view);
        maps->lat1 = c.lat1;
        maps->lon1 = c.lon1;
        maps->lat2 = c.lat2;
        maps->lon2 = c.lon2;
        maps->distance = 8000;
        const auto [with, without] = RenderWithAndWithoutPaths();
        const glm::dvec2 from = Pixel(c.lat1, c.lon1), to = Pixel(c.lat2, c.lon2);
        ASSERT_TRUE(InWindow(from) && InWindow(to));
        EXPECT_TRUE(PathRunsBetween(with, without, from, to, 6));
    }
}

TEST_F(DxMapsOverlayTest, CoverageSpokeIsUnbroken)
{
    // The spoke due north from 0, 25 over 2000 km on the sphere (radius 6371
    // km), seen straight on: a vertical line on the screen. Beyond a quarter
    // of the radius it stands apart from its neighbours 5 degrees away.
    const double rimLat = 2000 / 6371.0 * 180 / MapGeometry::Pi;
    maps->coverageMode = true;
    maps->lat1 = 0;
    maps->lon1 = 25;
    maps->distance = 2000;
    for (const View& v : {View{false, true, 10, 25}, View{true, false, 10, 25}, View{true, true, 10, 25}}) {
        SCOPED_TRACE(Name(v));
        Show(v);
        const auto [with, without] = RenderWithAndWithoutPaths();
        const glm::dvec2 quarter = Pixel(rimLat / 4, 25), nearRim = Pixel(rimLat * 0.95, 25);
        const int x = static_cast<int>(std::lround(quarter.x));
        ASSERT_NEAR(nearRim.x, x, 1);
        int gaps = 0;
        for (int y = static_cast<int>(nearRim.y); y <= quarter.y; ++y)
            gaps += IsPath(with, without, x - 1, y) || IsPath(with, without, x, y) || IsPath(with, without, x + 1, y)
                ? 0
                : 1;
        EXPECT_EQ(gaps, 0);
    }
}

TEST_F(DxMapsOverlayTest, GridLeavesMarkersWhole)
{
    // London's marker half a degree from the 0-degree meridian (point 2,
    // white), and a marker on the crossing of 30 E and 20 N (point 1, red).
    maps->lat1 = 20;
    maps->lon1 = 30;
    maps->lat2 = 51.5;
    maps->lon2 = -0.45;
    maps->distance = 4000;
    const auto isRed = [](Colour c) { return c.r >= 250 && c.g <= 5 && c.b <= 5; };
    const auto isWhite = [](Colour c) { return c.r >= 250 && c.g >= 250 && c.b >= 250; };
    for (const View& v : {View{false, false, 0, 0}, View{false, true, 36, 15}, View{true, false, 36, 15},
                          View{true, true, 36, 15}}) {
        SCOPED_TRACE(Name(v));
        Show(v);
        maps->showGrid = false;
        const wxImage plain = Render();
        maps->showGrid = true;
        const wxImage gridded = Render();
        for (const auto& [lat, lon, isMarker] : {std::tuple{20.0, 30.0, +isRed}, std::tuple{51.5, -0.45, +isWhite}}) {
            SCOPED_TRACE(testing::Message() << "marker at " << lat << ", " << lon);
            const glm::dvec2 p = Pixel(lat, lon, 0.025);
            ASSERT_TRUE(InWindow(p));
            int markerPixels = 0, lost = 0;
            for (int y = static_cast<int>(p.y) - 6; y <= p.y + 6; ++y)
                for (int x = static_cast<int>(p.x) - 6; x <= p.x + 6; ++x)
                    if (isMarker(At(plain, x, y))) {
                        ++markerPixels;
                        lost += isMarker(At(gridded, x, y)) ? 0 : 1;
                    }
            EXPECT_GE(markerPixels, 9);
            EXPECT_EQ(lost, 0);
        }
    }
}

TEST_F(DxMapsOverlayTest, ColouredGraticuleLinesKeepTheirColourOverTheGrey)
{
    HideMarkers();
    // Blue: within a pixel of the line, a pixel far bluer than the grey lines
    // and the ocean beneath.
    const auto isBlueAt = [](const wxImage& image, glm::dvec2 p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Colour c = At(image, static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
                if (c.b - std::max(c.r, c.g) > 80)
                    return true;
            }
        return false;
    };
    struct Case
    {
        View view;
        bool alongMeridian; // else along the equator
        double at;          // the meridian's longitude, or 0
    };
    // Points between the 10-degree grid lines, at the graticule's vertices.
    const Case cases[] = {
        {{true, false, 20, 0}, true, 0},       {{true, true, 30, 0}, true, 0},
        {{true, false, 20, 180}, true, 180},   {{true, true, -30, 180}, true, 180},
        {{true, false, 20, 0}, false, 0},      {{false, false, 0, 0}, false, 0},
        {{false, true, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.view) << (c.alongMeridian ? ", meridian " : ", equator")
                                        << (c.alongMeridian ? std::to_string(c.at) : ""));
        Show(c.view);
        const wxImage image = Render();
        const double graticuleHeight = c.view.globe ? 0.01 : 0.02;
        int checked = 0;
        for (double along = -75; along <= 75; along += 10) {
            const double lat = c.alongMeridian ? along : 0;
            const double lon = c.alongMeridian ? c.at : along;
            const glm::dvec2 p = Pixel(lat, lon, graticuleHeight);
            if (!InWindow(p) || (c.view.globe && AngleFromViewCentre(lat, lon) > 60))
                continue; // off the window, or foreshortened towards the limb and beyond
            ++checked;
            EXPECT_TRUE(isBlueAt(image, p)) << "at " << lat << ", " << lon;
        }
        EXPECT_GE(checked, 3);
    }
}
