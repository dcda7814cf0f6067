// A framebuffer of its own (colour and depth) to draw a frame into and read
// back as a picture, independent of the window's buffers.
#pragma once

#include "gfx/Gl.h"

#include <wx/image.h>

class OffscreenTarget
{
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when the driver cannot make a complete framebuffer of that size.
    bool create(int width, int height);
    void release();
    // Drawing goes to this target until unbind().
    void bind() const;
    static void unbind();
    // The pixels, top row first.
    wxImage read() const;

private:
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};
