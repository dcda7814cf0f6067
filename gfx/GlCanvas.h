// The OpenGL window of the map view: a canvas that owns its OpenGL 3.3 core
// context. Mouse button presses are handed on to the parent window, which the
// canvas fills, so the parent sees the clicks at the same coordinates.
#pragma once

#include <wx/glcanvas.h>

#include <memory>

class GlCanvas : public wxGLCanvas
{
public:
    explicit GlCanvas(wxWindow* parent);
    ~GlCanvas() override;

    // True when the display offers OpenGL (GLX) with a double-buffered RGBA
    // visual and a depth buffer; asks without creating a window.
    static bool IsAvailable();

    // Creates an OpenGL 3.3 core context for this canvas; false when the
    // driver cannot give one. Replaces any context held.
    bool createContext();
    void destroyContext();
    bool hasContext() const { return context != nullptr; }

    // Makes the context current. A canvas that has never been shown has no
    // native window yet: it is realised first (without being shown).
    bool makeCurrent();

private:
    void forwardMouse(wxMouseEvent& event);

    std::unique_ptr<wxGLContext> context;
};
