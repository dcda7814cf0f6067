// A texture holds its picture unchanged in its top level, opaque where the
// picture has no alpha, and a full mipmap chain below it whose every texel
// is the level above filtered linearly at its centre: the mean of the 2 x 2
// block above it (2 x 1 once a side is 1) where a side is even.
#include "gfx/GlCanvas.h"
#include "gfx/Texture2D.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstdlib>
#include <vector>

namespace {

// A picture of w x h pixels with a different value in every channel.
wxImage Picture(int w, int h, bool withAlpha)
{
    wxImage image(w, h, false);
    if (withAlpha)
        image.InitAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            image.SetRGB(x, y, (i * 37) % 256, (i * 91 + 7) % 256, (255 - i * 13 % 256));
            if (withAlpha)
                image.SetAlpha(x, y, static_cast<unsigned char>((i * 53 + 11) % 256));
        }
    return image;
}

std::vector<int> Level(int level, int& w, int& h)
{
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(Texture2D, KeepsThePictureAndFiltersEachLevelFromTheOneAbove)
{
    if (!GlCanvas::IsAvailable())
        GTEST_SKIP() << "no OpenGL on this display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "texture test");
    auto* canvas = new GlCanvas(frame);
    ASSERT_TRUE(canvas->createContext());
    ASSERT_TRUE(canvas->makeCurrent());
    struct Case { int w, h; bool withAlpha; };
    // Label pictures have sides of any length; an odd side's level is
    // sampled between the texels above it.
    for (const Case c : {Case{16, 4, false}, Case{4, 8, true}, Case{45, 15, true}, Case{7, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.withAlpha ? " with alpha" : ""));
        const wxImage picture = Picture(c.w, c.h, c.withAlpha);
        Texture2D texture;
        ASSERT_TRUE(texture.upload(picture));
        texture.bind(0);
        int w = 0, h = 0;
        std::vector<int> above = Level(0, w, h);
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int* p = &above[(y * w + x) * 4];
                EXPECT_EQ(p[0], picture.GetRed(x, y));
                EXPECT_EQ(p[1], picture.GetGreen(x, y));
                EXPECT_EQ(p[2], picture.GetBlue(x, y));
                EXPECT_EQ(p[3], c.withAlpha ? picture.GetAlpha(x, y) : 255);
            }
        for (int level = 1, aboveW = w, aboveH = h; aboveW > 1 || aboveH > 1; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level);
            const std::vector<int> texels = Level(level, w, h);
            ASSERT_EQ(w, std::max(aboveW / 2, 1));
            ASSERT_EQ(h, std::max(aboveH / 2, 1));
            // The level above sampled linearly at each texel's centre.
            const auto sampled = [&](int x, int y, int k) {
                const double u = (x + 0.5) * aboveW / w - 0.5, v = (y + 0.5) * aboveH / h - 0.5;
                const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
                const double fu = u - x0, fv = v - y0;
                const auto at = [&](int ax, int ay) {
                    return above[(std::min(ay, aboveH - 1) * aboveW + std::min(ax, aboveW - 1)) * 4 + k];
                };
                return (1 - fv) * ((1 - fu) * at(x0, y0) + fu * at(x0 + 1, y0)) +
                       fv * ((1 - fu) * at(x0, y0 + 1) + fu * at(x0 + 1, y0 + 1));
            };
            // Within the rounding of each of the three blends, and for odd
            // sides of the weights in 256ths.
            const auto even = [](int side) { return side % 2 == 0 || side == 1; };
            const double tolerance = even(aboveW) && even(aboveH) ? 1.0 : 1.5;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int k = 0; k < 4; ++k)
                        EXPECT_LE(std::abs(texels[(y * w + x) * 4 + k] - sampled(x, y, k)), tolerance);
            above = texels;
            aboveW = w;
            aboveH = h;
        }
        texture.release();
    }
    frame->Destroy();
}
