// A 2-D RGBA texture from a picture, uploaded top row first (v = 0 is the
// picture's top row), with a full mipmap chain (each level the one above
// filtered linearly at half the size, as the driver would make it: for even
// sides a 2 x 2 box filter) and linear filtering. How it is sampled beyond its
// edges is the Sampler's business.
#pragma once

#include "gfx/Gl.h"

class wxImage;

class Texture2D
{
public:
    Texture2D() = default;
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // False for an invalid or empty picture (the texture is then empty).
    bool upload(const wxImage& image);
    void release();
    bool isValid() const { return texture != 0; }
    void bind(int unit) const;

    int width() const { return pixelsWide; }
    int height() const { return pixelsHigh; }

private:
    GLuint texture = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
};
