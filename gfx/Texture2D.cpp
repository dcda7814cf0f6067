#include "gfx/Texture2D.h"

#include <wx/image.h>

#include <algorithm>
#include <vector>

namespace {

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// The next smaller mipmap level of a picture with sides of powers of two:
// each texel the mean of a 2 x 2 block (a 2 x 1 or 1 x 2 block once a side
// is 1), the two pairs averaged first, each mean rounded half up, as the
// driver's linear filter reduces a level.
void HalveLevel(const unsigned char* above, int wide, int high, int channels, std::vector<unsigned char>& level)
{
    const int levelWide = std::max(wide / 2, 1), levelHigh = std::max(high / 2, 1);
    const int stepX = wide > 1 ? channels : 0;
    const std::size_t stepY = high > 1 ? static_cast<std::size_t>(wide) * channels : 0;
    level.resize(static_cast<std::size_t>(levelWide) * levelHigh * channels);
    unsigned char* out = level.data();
    for (int y = 0; y < levelHigh; ++y) {
        const unsigned char* top = above + 2 * y * stepY;
        const unsigned char* bottom = top + stepY;
        for (int x = 0; x < levelWide; ++x, top += 2 * stepX, bottom += 2 * stepX)
            for (int c = 0; c < channels; ++c) {
                const int upper = (top[c] + top[c + stepX] + 1) >> 1;
                const int lower = (bottom[c] + bottom[c + stepX] + 1) >> 1;
                *out++ = static_cast<unsigned char>((upper + lower + 1) >> 1);
            }
    }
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
    const int channels = alpha ? 4 : 3;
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
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    if (IsPowerOfTwo(w) && IsPowerOfTwo(h)) {
        // The driver's own generation renders every level with a shader of
        // its own, which a software renderer first compiles: the first
        // frame took several times longer than the frames after it.
        std::vector<unsigned char> above, level;
        int levelWide = w, levelHigh = h;
        for (int n = 1; levelWide > 1 || levelHigh > 1; ++n) {
            HalveLevel(n == 1 ? pixels : above.data(), levelWide, levelHigh, channels, level);
            levelWide = std::max(levelWide / 2, 1);
            levelHigh = std::max(levelHigh / 2, 1);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, levelWide, levelHigh, 0, format, GL_UNSIGNED_BYTE, level.data());
            above.swap(level);
        }
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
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
