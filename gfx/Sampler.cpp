/*
 * Builds a sampler object with trilinear filtering, repeating or black-border edges, and the
 * driver's anisotropy capped at MaxAnisotropy. Binding it to a unit overrides the filter and edge
 * settings of the texture bound there.
 */
#include "gfx/Sampler.h"

#include <algorithm>
#include <cstring>

namespace {

// The largest anisotropy the driver offers (core from OpenGL 4.6, else one of
// two extensions), or 0 where it offers none.
float OfferedAnisotropy()
{
    GLint major = 0, minor = 0, extensions = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    // Anisotropy is core from 4.6. Version 4.5, for example, gives 45 and falls through to the
    // extension scan, which stops at the first match.
    bool offered = major * 10 + minor >= 46;
    for (GLint i = 0; i < extensions && !offered; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        offered = name && (std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0 ||
                           std::strcmp(name, "GL_ARB_texture_filter_anisotropic") == 0);
    }
    GLfloat limit = 0;
    if (offered)
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &limit);
    return limit;
}

} // namespace

Sampler::~Sampler()
{
    release();
}

void Sampler::create(Edge edge)
{
    release();
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint mode = edge == Edge::Wrap ? GL_REPEAT : GL_CLAMP_TO_BORDER;
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, mode);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, mode);
    // The border colour takes effect only with GL_CLAMP_TO_BORDER; with repeating edges it goes
    // unused.
    const GLfloat black[4] = {0, 0, 0, 1};
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, black);
    const float offered = OfferedAnisotropy();
    // An offer of 16 is cut to 8, and an offer of 0 leaves the driver's default of 1.
    if (offered >= 1)
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY, std::min(offered, MaxAnisotropy));
}

void Sampler::release()
{
    if (sampler)
        glDeleteSamplers(1, &sampler);
    sampler = 0;
}

void Sampler::bind(int unit) const
{
    glBindSampler(unit, sampler);
}

float Sampler::anisotropy() const
{
    GLfloat value = 1;
    // Each call asks the driver again; without a sampler the answer is 1.
    if (sampler && OfferedAnisotropy() >= 1)
        glGetSamplerParameterfv(sampler, GL_TEXTURE_MAX_ANISOTROPY, &value);
    return value;
}
