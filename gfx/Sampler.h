// How a texture unit samples beyond the picture's edges: wrapping around, or
// an opaque black border. Linear filtering with mipmaps in both cases.
#pragma once

#include "gfx/Gl.h"

class Sampler
{
public:
    enum class Edge { Wrap, BlackBorder };

    Sampler() = default;
    ~Sampler();
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;

    void create(Edge edge);
    void release();
    void bind(int unit) const;

private:
    GLuint sampler = 0;
};
