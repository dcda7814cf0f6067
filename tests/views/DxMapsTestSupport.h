// The map view in a frame of its own, drawn by Mesa into the offscreen
// framebuffer, and what the view tests read from its pixels.
#pragma once

#include "gfx/MapGeometry.h"
#include "views/DxMaps.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>

namespace DxMapsTestSupport {

constexpr int Width = 644, Height = 324;

struct Colour
{
    int r, g, b;
};

inline Colour At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

inline bool IsBlack(const Colour& c)
{
    return c.r < 8 && c.g < 8 && c.b < 8;
}

// Brightest pixel (sum of channels) within `reach` pixels of a point.
inline Colour Brightest(const wxImage& image, double x, double y, int reach = 1)
{
    Colour best{0, 0, 0};
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const Colour c = At(image, static_cast<int>(x) + dx, static_cast<int>(y) + dy);
            if (c.r + c.g + c.b > best.r + best.g + best.b)
                best = c;
        }
    return best;
}

// Pixels within 3 of a point that pass a test.
template <typename Test>
int CountNear(const wxImage& image, const glm::dvec2& p, Test test)
{
    int count = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            count += test(At(image, static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy)) ? 1 : 0;
    return count;
}

// 720 x 360: red = (lon + 180) / 360 × 255, green = (lat + 90) / 180 × 255,
// blue 64; lat and lon of each pixel's centre.
inline wxImage PositionPicture()
{
    wxImage image(720, 360, false);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 720; ++x) {
            const double lon = (x + 0.5) / 2 - 180, lat = 90 - (y + 0.5) / 2;
            image.SetRGB(x, y, static_cast<unsigned char>(std::lround((lon + 180) / 360 * 255)),
                         static_cast<unsigned char>(std::lround((lat + 90) / 180 * 255)), 64);
        }
    return image;
}

// The view showing a picture (by default the position picture), with the
// program's default points.
class DxMapsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "map view test");
        maps = new DxMaps(frame);
        frame->SetClientSize(Width, Height);
        maps->SetSize(0, 0, Width, Height);
        ASSERT_TRUE(maps->initialised);
        LoadPicture(PositionPicture());
        maps->lat1 = -33.73;
        maps->lon1 = 151.25;
        maps->lat2 = 51.5;
        maps->lon2 = -0.45;
    }

    void TearDown() override
    {
        frame->Destroy();
        if (!picturePath.empty())
            wxRemoveFile(picturePath);
    }

    // The picture through a file, as the program loads its map.
    void LoadPicture(const wxImage& picture)
    {
        if (picturePath.empty())
            picturePath = wxFileName::CreateTempFileName("kestrilon-map") + ".png";
        ASSERT_TRUE(picture.SaveFile(picturePath, wxBITMAP_TYPE_PNG));
        ASSERT_TRUE(maps->loadMapTexture(picturePath));
    }

    // Point 1 and 2 markers out of the way, for checks of the picture alone.
    void HideMarkers()
    {
        maps->coverageMode = false;
        maps->lat1 = maps->lat2 = -89;
        maps->lon1 = maps->lon2 = 0;
    }

    wxImage Render()
    {
        wxImage image = maps->renderImage();
        EXPECT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), Width);
        EXPECT_EQ(image.GetHeight(), Height);
        return image;
    }

    // The pixel of a point as the view's last frame projects it.
    glm::dvec2 Pixel(double lat, double lon, double height = 0)
    {
        const glm::dvec3 p = maps->globe
            ? MapGeometry::GlobePosition(lat, lon, maps->radius + height)
            : [&] {
                  const glm::dvec2 m = MapGeometry::MapPosition(lat, lon, maps->mercator);
                  return glm::dvec3(m.x, 2 + height, m.y);
              }();
        glm::dvec2 pixel{};
        EXPECT_TRUE(MapGeometry::ProjectToPixel(maps->projectionMatrix * maps->viewMatrix, p, Width,
                                                Height, pixel));
        return pixel;
    }

    wxFrame* frame = nullptr;
    DxMaps* maps = nullptr;
    wxString picturePath;
};

} // namespace DxMapsTestSupport
