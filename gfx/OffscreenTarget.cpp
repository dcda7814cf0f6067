/*
 * Builds a framebuffer with an RGBA8 colour renderbuffer and a combined depth-stencil
 * renderbuffer, redirects drawing to it through bind and unbind, and copies its colour back into a
 * wxImage. A failed create leaves nothing held, with width and height zero, and read then gives an
 * empty image.
 */
#include "gfx/OffscreenTarget.h"

#include <cstring>
#include <vector>

OffscreenTarget::~OffscreenTarget()
{
    release();
}

bool OffscreenTarget::create(int w, int h)
{
    release();
    // Nothing is made for an empty size, and the target stays released.
    if (w < 1 || h < 1)
        return false;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // This leaves the window's default framebuffer bound, whatever was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return false;
    }
    width = w;
    height = h;
    return true;
}

void OffscreenTarget::release()
{
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colour);
        glDeleteRenderbuffers(1, &depth);
    }
    framebuffer = colour = depth = 0;
    width = height = 0;
}

void OffscreenTarget::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void OffscreenTarget::unbind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

wxImage OffscreenTarget::read() const
{
    if (!framebuffer)
        return wxImage();
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * height * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows are packed with no padding, width * 3 bytes each, which is how wxImage lays out its RGB
    // data; the setting stays in effect after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // false leaves the image uncleared, since every row is overwritten below.
    wxImage image(width, height, false);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // OpenGL's rows run bottom to top.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.GetData() + y * stride, rows.data() + (height - 1 - y) * stride, stride);
    return image;
}
