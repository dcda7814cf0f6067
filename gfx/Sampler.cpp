#include "gfx/Sampler.h"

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
    const GLfloat black[4] = {0, 0, 0, 1};
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, black);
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
