/*
 * Runs an OpenGL canvas, a child window that fills the panel, from the panel's paint, size, move,
 * show and timer events. The constructor creates the canvas and its context and builds the sprite
 * batch. Each paint on the canvas passes through isDeviceLost and the frame limiter before the
 * virtual updateView and renderFrame draw. A context the driver has reset is torn down and rebuilt
 * by rebuildDevice; if that fails, initialised is false and nothing is drawn again. renderImage
 * and prepareFrame draw with drawingUnseen set, so present skips the buffer swap. The static
 * current points at the most recently constructed panel, which saveScreenshot uses.
 */
#include "views/DxPanel.h"

#include "gfx/Gl.h"
#include "views/ImageFileWriter.h"

#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/log.h>

#include <cmath>

wxIMPLEMENT_ABSTRACT_CLASS(DxPanel, wxPanel);

// Only the panel's own events are routed here; initDirect3D binds the canvas's paint and erase
// events to the same handlers.
wxBEGIN_EVENT_TABLE(DxPanel, wxPanel)
    EVT_ERASE_BACKGROUND(DxPanel::onEraseBackground)
    EVT_PAINT(DxPanel::onPaint)
    EVT_SIZE(DxPanel::onSize)
    EVT_MOVE(DxPanel::onMove)
    EVT_SHOW(DxPanel::onShow)
wxEND_EVENT_TABLE()

DxPanel* DxPanel::current = nullptr;

namespace {

// Delay of the one-shot redraw timer, about 30 redraws a second.
constexpr int RedrawMilliseconds = 33;

// Bold italic sans with a character height of 10 points at the screen's
// vertical resolution (13 pixels at 96 pixels per inch).
wxFont ViewFont()
{
    // Integer division truncates: at 120 pixels per inch, 1200 / 72 gives 16 pixels, not 16.67.
    const int pixels = 10 * wxScreenDC().GetPPI().GetHeight() / 72;
    // A size with zero width asks for a font of that pixel height and lets the toolkit choose the
    // width.
    return wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_SWISS).Bold().Italic());
}

} // namespace

DxPanel::DxPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
              "panel")
    , timer(this)
{
    // The paint handlers cover the whole client area themselves, so the toolkit is told not to
    // erase the background first; this avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_TIMER, &DxPanel::onTimer, this, timer.GetId());
    // saveScreenshot draws whichever panel was constructed last.
    current = this;
    // Without OpenGL the canvas stays null and initialised stays false, so paints only validate
    // the window.
    if (initDirect3D()) {
        // Starts the frame clock, so the first paint's elapsed time counts from construction.
        frameClock.markFrame();
        animate = false;
        // Inside a constructor a derived class's overrides are not yet in force, so the call is
        // written to the base explicitly; it builds only the sprite batch.
        initialised = DxPanel::handleResetDevice();
    }
}

DxPanel::~DxPanel()
{
    // Stops any pending tick before the window goes away.
    timer.Stop();
    // OpenGL objects are released only when their context can still be made current.
    if (canvas && canvas->makeCurrent())
        DxPanel::handleLostDevice();
    // A later panel may already have replaced current; that pointer is left alone.
    if (current == this)
        current = nullptr;
}

TextCache* DxPanel::labelFont()
{
    // Made once, on first use, and never without a canvas, so callers must handle null.
    if (!font && canvas)
        font = std::make_unique<TextCache>(ViewFont());
    return font.get();
}

bool DxPanel::verifyDeviceCaps()
{
    return true;
}

// Clearing offscreenSize makes the next renderImage create a new framebuffer in whatever context
// is current then.
void DxPanel::handleLostDevice()
{
    if (font)
        font->release();
    sprite.release();
    sphereMesh.release();
    effect.release();
    offscreen.release();
    offscreenSize = wxSize();
}

// The base builds only the sprite batch; messages collects its build errors for the log.
bool DxPanel::handleResetDevice()
{
    std::string messages;
    if (!sprite.create(messages)) {
        wxLogError("%s", messages);
        return false;
    }
    return true;
}

void DxPanel::updateView(float, float) {}

void DxPanel::renderFrame() {}

bool DxPanel::initDirect3D()
{
    if (!GlCanvas::IsAvailable()) {
        wxLogError("Failed to Initialise OpenGL 3.3.");
        initialised = false;
        return false;
    }
    canvas = new GlCanvas(this);
    // The canvas's paints reach onPaint, which tells them from the panel's own paints by the event
    // object.
    canvas->Bind(wxEVT_PAINT, &DxPanel::onPaint, this);
    canvas->Bind(wxEVT_ERASE_BACKGROUND, &DxPanel::onEraseBackground, this);
    // On failure the canvas is destroyed and left null, so every later draw path returns early.
    if (!canvas->createContext() || !canvas->makeCurrent()) {
        canvas->Destroy();
        canvas = nullptr;
        return false;
    }
    // The back buffer starts at the panel's client size; it is refreshed before each frame.
    backBufferSize = GetClientSize();
    return true;
}

bool DxPanel::contextWasReset() const
{
    // The reset query is core from OpenGL 4.5; an older context cannot tell.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Version numbers are compared as major × 10 + minor, e.g. 3.3 gives 33 and 4.6 gives 46,
    // against 45.
    if (major * 10 + minor < 45)
        return false;
    return glGetGraphicsResetStatus() != GL_NO_ERROR;
}

bool DxPanel::isDeviceLost()
{
    // A missing canvas, or one that cannot yet be made current, counts as lost; the caller retries
    // and no rebuild is tried.
    if (!canvas || !canvas->makeCurrent())
        return true;
    if (!contextWasReset())
        return false;
    // resetting blocks a second rebuild from starting while one is already running.
    if (!resetting && !rebuildDevice())
        wxLogError("Internal Driver Error..."); // once: the view is not drawn again
    return true;
}

bool DxPanel::rebuildDevice()
{
    if (!canvas)
        return false;
    resetting = true;
    // Objects of the old context are released while it is still current, before a new context
    // replaces it.
    if (canvas->makeCurrent())
        handleLostDevice();
    bool rebuilt = canvas->createContext() && canvas->makeCurrent();
    if (rebuilt)
        rebuilt = handleResetDevice();
    if (!rebuilt && canvas->makeCurrent())
        handleLostDevice(); // nothing half-built is ever drawn
    // A failed rebuild leaves initialised false, so later paints and renderImage return without
    // drawing.
    initialised = rebuilt;
    resetting = false;
    return rebuilt;
}

void DxPanel::resizeDevice()
{
    // Each call restarts the one-shot timer, so a burst of resize events ends in one redraw 33 ms
    // after the last one.
    backBufferSize = GetClientSize();
    if (canvas) {
        canvas->SetSize(backBufferSize);
        if (IsShownOnScreen() && GetParent() && notifyParent) {
            wxCommandEvent refresh(wxEVT_MENU, wxID_REFRESH);
            refresh.SetEventObject(this);
            // wxQueueEvent takes ownership of the event it is given, hence the heap clone.
            wxQueueEvent(GetParent(), refresh.Clone());
        }
    }
    timer.StartOnce(RedrawMilliseconds);
}

void DxPanel::buildSphereBuffers(float radius)
{
    // 181 × 91 = 16471 vertices. Each strip has one triangle at each pole row and two in each of
    // the 88 rows between, 178 in all, giving 32040 triangles and 96120 indices.
    constexpr int Strips = 180, Rows = 90; // 2-degree steps
    constexpr double Pi = 3.14159265358979;
    // fmod turns 360 into 0, so the last strip (b = 180) has exactly the positions of the first
    // but u = 1, closing the texture seam.
    const auto rad = [](double degrees) { return std::fmod(degrees, 360) * Pi / 180; };
    std::vector<MeshVertex> vertices((Strips + 1) * (Rows + 1));
    for (int b = 0; b <= Strips; ++b) {
        // The pole vertices sit in the middle of their strip.
        const float poleU = b < Strips ? (b + 0.5f) / Strips : 1.0f;
        for (int i = 0; i <= Rows; ++i) {
            MeshVertex& v = vertices[b * (Rows + 1) + i];
            if (i == 0 || i == Rows) {
                const float y = i == 0 ? 1.0f : -1.0f;
                v = {{0, y * radius, 0}, {0, y, 0}, {poleU, i == 0 ? 0.0f : 1.0f}};
                continue;
            }
            // Row i lies at latitude 90 − 2i, from 88° at i = 1 down to −88° at i = 89; strip b
            // lies at longitude 2b.
            const double phi = rad(90 - 2 * i), lambda = rad(2 * b);
            // Y points to the north pole; longitude turns from +x toward +z.
            const glm::vec3 unit(std::cos(phi) * std::cos(lambda), std::sin(phi),
                                 std::cos(phi) * std::sin(lambda));
            v = {unit * radius, unit, {float(b) / Strips, float(i) / Rows}};
        }
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(Strips * (Rows - 1) * 6);
    for (int b = 0; b < Strips; ++b)
        for (int i = 0; i < Rows; ++i) {
            // e is strip b's vertex in row i, and e + Rows + 1 is the vertex in the same row of
            // the next strip.
            const std::uint32_t e = b * (Rows + 1) + i;
            if (i == 0) {
                // The pole row needs only one triangle here, because both strips share the single
                // north-pole point.
                indices.insert(indices.end(), {e, e + Rows + 2, e + 1});
            } else if (i == Rows - 1) {
                // Here e + 1 is strip b's south-pole vertex, so the last row is one triangle as
                // well.
                indices.insert(indices.end(), {e, e + Rows + 1, e + 1});
            } else {
                indices.insert(indices.end(), {e, e + Rows + 1, e + 1, e + 1, e + Rows + 1, e + Rows + 2});
            }
        }
    sphereMesh.upload(vertices, indices);
}

void DxPanel::buildGridMesh(int columns, int rows, float dx, float dz, const glm::vec3& centre,
                            std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices)
{
    // Example: 2 columns, 1 row, dx = dz = 1, centre at the origin gives 3 × 2 points. Row 0 runs
    // along z = 0.5 and row 1 along z = −0.5, at x = −1, 0 and 1. Cell (0, 0) gets indices 0, 1,
    // 3, 3, 1, 4.
    const int pointsAcross = columns + 1, pointsDown = rows + 1;
    // Whatever the caller's vectors held before is replaced.
    vertices.assign(static_cast<std::size_t>(pointsAcross) * pointsDown, glm::vec3(0));
    indices.assign(static_cast<std::size_t>(columns) * rows * 6, 0);
    const glm::vec3 northWest(-columns * dx / 2, 0, rows * dz / 2);
    for (int r = 0; r < pointsDown; ++r)
        for (int c = 0; c < pointsAcross; ++c)
            vertices[r * pointsAcross + c] = northWest + glm::vec3(c * dx, 0, -r * dz) + centre;
    std::size_t n = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t k = r * pointsAcross + c, below = k + pointsAcross;
            for (std::uint32_t index : {k, k + 1, below, below, k + 1, below + 1})
                indices[n++] = index;
        }
}

wxImage DxPanel::renderImage()
{
    const wxSize size = GetClientSize();
    // isDeviceLost may rebuild the context; handleLostDevice then clears offscreenSize, so the
    // framebuffer is created again below.
    if (!initialised || size.x < 1 || size.y < 1 || isDeviceLost())
        return wxImage();
    // The framebuffer is kept while the size holds and is created again only when the panel size
    // changes.
    if (size != offscreenSize) {
        if (!offscreen.create(size.x, size.y))
            return wxImage();
        offscreenSize = size;
    }
    // The frame is drawn at the image's size, not the canvas's.
    backBufferSize = size;
    offscreen.bind();
    drawUnseen();
    wxImage image = offscreen.read();
    // Rebinds the default framebuffer so that later frames reach the window.
    OffscreenTarget::unbind();
    return image;
}

void DxPanel::drawUnseen()
{
    // The flag makes present skip the swap, so nothing drawn here appears on screen.
    drawingUnseen = true;
    // The frame clock is not marked, so the next shown frame's elapsed time still counts from the
    // last shown frame.
    updateView(frameClock.elapsed(), minFrameTime);
    renderFrame();
    drawingUnseen = false;
}

void DxPanel::prepareFrame()
{
    if (!initialised || isDeviceLost())
        return;
    backBufferSize = canvas->GetClientSize();
    backBufferSize.IncTo(wxSize(1, 1)); // a hidden canvas may have no size yet
    drawUnseen();
    glFinish(); // the driver compiles and draws now, not at the first frame shown
}

bool DxPanel::saveScreenshot(const wxString& fileName)
{
    // With no panel alive, the image is invalid and the failure is logged below.
    const wxImage image = current ? current->renderImage() : wxImage();
    if (!image.IsOk()) {
        wxLogError("The map view could not be drawn for saving:\n%s", fileName);
        return false;
    }
    return WriteImageFile(image, fileName);
}

void DxPanel::Refresh(bool eraseBackground, const wxRect* rect)
{
    // The canvas covers the panel, so repainting only the panel would leave the frame unchanged.
    wxPanel::Refresh(eraseBackground, rect);
    if (canvas)
        canvas->Refresh(false, rect);
}

void DxPanel::present()
{
    // Expects a canvas to exist; renderFrame implementations call it.
    if (!drawingUnseen)
        canvas->SwapBuffers();
}

// Left empty so that nothing erases the window between frames and flickers.
void DxPanel::onEraseBackground(wxEraseEvent&) {}

void DxPanel::onPaint(wxPaintEvent& event)
{
    // The frame is drawn on the canvas; the panel beneath it is only validated.
    const bool onCanvas = canvas && event.GetEventObject() == canvas;
    // A paint handler must create a paint DC for the window that was painted, even when it draws
    // nothing; otherwise the toolkit keeps sending paint events.
    wxPaintDC dc(onCanvas ? static_cast<wxWindow*>(canvas) : this);
    if (!onCanvas || !initialised || !IsShownOnScreen())
        return;
    if (isDeviceLost()) {
        // Retried at the next timer tick, e.g. after the canvas has become drawable.
        timer.StartOnce(RedrawMilliseconds);
        return;
    }
    // painting stops a paint that arrives while a frame is still drawing from starting a second
    // frame.
    if (!painting) {
        painting = true;
        const float elapsed = frameClock.elapsed();
        // Example: with minFrameTime at 0.02, a paint 0.015 s after the last frame draws nothing
        // and waits for the 33 ms tick. A minFrameTime of 0 turns the limiter off.
        if (minFrameTime == 0 || elapsed >= minFrameTime) {
            frameClock.markFrame();
            backBufferSize = canvas->GetClientSize();
            updateView(elapsed, minFrameTime);
            renderFrame();
        } else {
            timer.StartOnce(RedrawMilliseconds); // too soon: drawn at the next tick
        }
        painting = false;
    }
    // With animate set, each paint schedules the next one, giving continuous redraws.
    if (animate)
        timer.StartOnce(RedrawMilliseconds);
}

void DxPanel::onSize(wxSizeEvent& event)
{
    // A hidden panel only keeps its canvas sized; it neither queues the refresh to the parent nor
    // starts the timer.
    if (IsShownOnScreen())
        resizeDevice();
    else if (canvas)
        canvas->SetSize(GetClientSize()); // kept fitting for drawing offscreen
    // Skipping lets the toolkit's default size and move handling still run.
    event.Skip();
}

void DxPanel::onMove(wxMoveEvent& event)
{
    resizeDevice();
    event.Skip();
}

void DxPanel::onShow(wxShowEvent& event)
{
    if (event.IsShown())
        resizeDevice();
    event.Skip();
}

void DxPanel::onTimer(wxTimerEvent& event)
{
    // Refresh only queues the repaint, so the Stop below runs before the paint can start the timer
    // again.
    Refresh(true);
    timer.Stop();
    event.Skip();
}
