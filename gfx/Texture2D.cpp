#include "gfx/Texture2D.h"

#include <wx/image.h>

#include <algorithm>
#include <vector>

namespace {

// Where each texel of the next smaller mipmap level samples the level above
// along one axis: the two neighbours about the texel's centre and the second
// one's weight in 256ths. Halving a side (a power of two, say) weighs a pair
// evenly; an odd side leaves the pairs a little off centre.
struct Tap
{
    int first, second, weight;
};

std::vector<Tap> Taps(int above, int level)
{
    std::vector<Tap> taps(level);
    for (int i = 0; i < level; ++i) {
        // The centre in 256ths of a texel of the level above, less half a
        // texel, rounded half up.
        const long long scaled = static_cast<long long>(2 * i + 1) * above * 128;
        const long long at = (2 * scaled + level) / (2 * level) - 128;
        const int first = static_cast<int>(at >> 8);
        taps[i] = {first, std::min(first + 1, above - 1), static_cast<int>(at & 255)};
    }
    return taps;
}

// a + (b - a) * weight / 256, rounded half up, as the driver's 8-bit linear
// filter blends two texels.
inline int Blend(int a, int b, int weight)
{
    return a + (((b - a) * weight + 128) >> 8);
}

// The next smaller mipmap level (each side halved, rounded down, at least 1)
// of a level of the chain, as the driver's own generation filters it: each
// texel blended linearly from the four about its centre, along rows first.
// For even sides that is the mean of a 2 x 2 block (of a 2 x 1 or 1 x 2 block
// once a side is 1), the two pairs averaged first, each mean rounded half up.
template <int Channels>
void ReduceLevel(const unsigned char* above, int wide, int high, std::vector<unsigned char>& level)
{
    const int levelWide = std::max(wide / 2, 1), levelHigh = std::max(high / 2, 1);
    const std::vector<Tap> across = Taps(wide, levelWide), down = Taps(high, levelHigh);
    const std::size_t stride = static_cast<std::size_t>(wide) * Channels;
    level.resize(static_cast<std::size_t>(levelWide) * levelHigh * Channels);
    unsigned char* out = level.data();
    for (const Tap& row : down) {
        const unsigned char* top = above + row.first * stride;
        const unsigned char* bottom = above + row.second * stride;
        for (const Tap& column : across) {
            const unsigned char* topLeft = top + column.first * Channels;
            const unsigned char* topRight = top + column.second * Channels;
            const unsigned char* bottomLeft = bottom + column.first * Channels;
            const unsigned char* bottomRight = bottom + column.second * Channels;
            for (int c = 0; c < Channels; ++c) {
                const int upper = Blend(topLeft[c], topRight[c], column.weight);
                const int lower = Blend(bottomLeft[c], bottomRight[c], column.weight);
                *out++ = static_cast<unsigned char>(Blend(upper, lower, row.weight));
            }
        }
    }
}

int LevelCount(int w, int h)
{
    int levels = 1;
    for (int side = std::max(w, h); side > 1; side /= 2)
        ++levels;
    return levels;
}

} // namespace

Texture2D::~Texture2D()
{
    release();
}

bool Texture2D::upload(const wxImage& image)
{
    release();
    if (!image.IsOk() || image.GetWidth() < 1 || image.GetHeight() < 1)
        return false;
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    // An opaque picture goes up as it is; the driver adds the opaque alpha.
    const GLenum format = alpha ? GL_RGBA : GL_RGB;
    std::vector<unsigned char> rgba;
    if (alpha) {
        rgba.resize(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i) {
            rgba[4 * i + 0] = rgb[3 * i + 0];
            rgba[4 * i + 1] = rgb[3 * i + 1];
            rgba[4 * i + 2] = rgb[3 * i + 2];
            rgba[4 * i + 3] = alpha[i];
        }
    }
    const unsigned char* pixels = alpha ? rgba.data() : rgb;
    // Storage for the whole chain at once, each level filled in place: levels
    // given one by one make the driver guess the chain's storage and copy it
    // again when the guess fails. The levels are our own, not the driver's:
    // its generation renders every level with a shader of its own, which a
    // software renderer compiles afresh in each new context.
    const int levels = LevelCount(w, h);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels);
    std::vector<unsigned char> above, level;
    for (int n = 1, levelWide = w, levelHigh = h; n < levels; ++n) {
        const unsigned char* from = n == 1 ? pixels : above.data();
        if (alpha)
            ReduceLevel<4>(from, levelWide, levelHigh, level);
        else
            ReduceLevel<3>(from, levelWide, levelHigh, level);
        levelWide = std::max(levelWide / 2, 1);
        levelHigh = std::max(levelHigh / 2, 1);
        glTexSubImage2D(GL_TEXTURE_2D, n, 0, 0, levelWide, levelHigh, format, GL_UNSIGNED_BYTE, level.data());
        above.swap(level);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    pixelsWide = w;
    pixelsHigh = h;
    return true;
}

void Texture2D::release()
{
    if (texture)
        glDeleteTextures(1, &texture);
    texture = 0;
    pixelsWide = pixelsHigh = 0;
}

void Texture2D::bind(int unit) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}
