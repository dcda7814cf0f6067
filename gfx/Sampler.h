// How a texture unit samples beyond the picture's edges: wrapping around, or
// an opaque black border. Linear filtering with mipmaps in both cases, and
// anisotropic filtering up to 8 samples where the driver offers it.
#pragma once

#include "gfx/Gl.h"

class Sampler
{
public:
    enum class Edge { Wrap, BlackBorder };
    static constexpr float MaxAnisotropy = 8;

    Sampler() = default;
    ~Sampler();
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;

    void create(Edge edge);
    void release();
    void bind(int unit) const;
    // The anisotropy set: 1 (none) where the driver offers no anisotropic filtering.
    float anisotropy() const;

private:
    GLuint sampler = 0;
};
