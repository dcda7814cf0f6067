#include "gfx/GlCanvas.h"

#include <gtk/gtk.h>
#include <wx/utils.h>

// Xlib's macros (None, Bool, Status) clash with the toolkit's names: GLX last.
#include <GL/glx.h>

namespace {

const wxGLAttributes& CanvasAttributes()
{
    static const wxGLAttributes attributes = [] {
        wxGLAttributes a;
        a.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
        return a;
    }();
    return attributes;
}

} // namespace

GlCanvas::GlCanvas(wxWindow* parent)
    : wxGLCanvas(parent, CanvasAttributes(), wxID_ANY, wxDefaultPosition, parent->GetClientSize(),
                 wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, "glcanvas")
{
    Bind(wxEVT_LEFT_DOWN, &GlCanvas::forwardMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &GlCanvas::forwardMouse, this);
}

GlCanvas::~GlCanvas() = default;

bool GlCanvas::IsAvailable()
{
    // The toolkit's canvas needs GLX on an X display (on a Wayland desktop run
    // with GDK_BACKEND=x11); asking it on a display without GLX fails an assertion.
    const wxDisplayInfo info = wxGetDisplayInfo();
    auto* display = static_cast<Display*>(info.dpy);
    int errorBase = 0, eventBase = 0;
    if (info.type != wxDisplayX11 || !display || !glXQueryExtension(display, &errorBase, &eventBase))
        return false;
    return wxGLCanvas::IsDisplaySupported(CanvasAttributes());
}

bool GlCanvas::createContext()
{
    destroyContext();
    wxGLContextAttrs attributes;
    // PlatformDefaults sets the direct-rendering and RGBA flags, which the
    // toolkit leaves uninitialised: a zero there asks the X server for an
    // indirect context, which it refuses.
    attributes.PlatformDefaults().CoreProfile().OGLVersion(3, 3).EndList();
    auto created = std::make_unique<wxGLContext>(this, nullptr, &attributes);
    if (!created->IsOK())
        return false;
    context = std::move(created);
    return true;
}

void GlCanvas::destroyContext()
{
    context.reset();
}

bool GlCanvas::makeCurrent()
{
    if (!context)
        return false;
    // A canvas not shown yet has no X window until GTK realises its widget.
    if (!GetXWindow() && GetHandle())
        gtk_widget_realize(GetHandle());
    return GetXWindow() && context->SetCurrent(*this);
}

void GlCanvas::forwardMouse(wxMouseEvent& event)
{
    wxWindow* parent = GetParent();
    wxMouseEvent copy(event);
    copy.SetEventObject(parent);
    copy.SetId(parent->GetId());
    parent->GetEventHandler()->ProcessEvent(copy);
    event.Skip();
}
