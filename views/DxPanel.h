// The OpenGL panel base of the map view: owns the OpenGL canvas and its
// context, drives frames from paint events with a frame limiter and a
// one-shot redraw timer, recovers from a lost context, builds the sphere and
// grid meshes, and saves the view as an image. It draws nothing itself: the
// derived view supplies the camera update and the drawing.
//
// A "lost device" here is a canvas that cannot be drawn yet (nothing is drawn
// and the timer retries) or a context the driver has reset (every OpenGL
// object and the context are destroyed and built again).
#pragma once

#include "gfx/FrameClock.h"
#include "gfx/GlCanvas.h"
#include "gfx/Mesh.h"
#include "gfx/OffscreenTarget.h"
#include "gfx/ShaderProgram.h"
#include "gfx/SpriteBatch.h"
#include "gfx/TextCache.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class DxPanel : public wxPanel
{
public:
    explicit DxPanel(wxWindow* parent);
    ~DxPanel() override;

    // The text font (bold italic sans, 10 points at the screen's resolution)
    // and the sprite batch for markers and text.
    std::unique_ptr<TextCache> font; // made by labelFont
    SpriteBatch sprite;
    bool animate = false;        // every paint restarts the 33 ms timer
    float minFrameTime = 0.02f;  // seconds; paints sooner than this after a frame wait for the timer
    bool resetting = false;      // the device objects are being rebuilt
    bool notifyParent = true;    // a resize queues the refresh command to the parent
    bool initialised = false;    // OpenGL 3.3 set-up succeeded
    Mesh sphereMesh;             // the textured globe (buildSphereBuffers)
    ShaderProgram effect;        // the derived view's effect
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};
    FrameClock frameClock;
    wxSize backBufferSize;       // pixels of the frame being drawn
    bool painting = false;       // a paint is drawing a frame
    wxTimer timer;               // one-shot redraw
    GlCanvas* canvas = nullptr;  // the OpenGL window, filling the panel; null without OpenGL

    // The text font, made at the first label drawn (measuring a font by its
    // pixel height takes the toolkit several trial layouts, and the view is
    // hidden at start); null without OpenGL.
    TextCache* labelFont();

    // True: an OpenGL 3.3 core context has what the view needs.
    virtual bool verifyDeviceCaps();
    // Releases the OpenGL objects (the context is still current).
    virtual void handleLostDevice();
    // Builds the OpenGL objects in a new current context; false when one
    // cannot be built (a shader that does not compile, for instance).
    virtual bool handleResetDevice();
    // Once per drawn frame before renderFrame, with the seconds since the
    // last drawn frame and minFrameTime.
    virtual void updateView(float elapsed, float minimumFrameTime);
    // Draws one frame and presents it.
    virtual void renderFrame();

    // Creates the canvas and its OpenGL 3.3 core context and makes it
    // current; false when OpenGL cannot be used.
    bool initDirect3D();
    // True when no frame may be drawn now; rebuilds a reset context.
    bool isDeviceLost();
    // Fits the canvas to the client area, tells the parent and starts the timer.
    void resizeDevice();
    // Destroys every OpenGL object and the context, then builds them again;
    // when that fails the panel is left uninitialised and draws nothing.
    bool rebuildDevice();
    // The globe: 181 x 91 vertices every 2 degrees, 32040 triangles.
    void buildSphereBuffers(float radius);
    // A flat grid of columns x rows cells, dx and dz apart, centred on centre
    // in the plane y = centre.y: row 0 the northern edge (+z), column 0 the
    // western edge (-x); six indices per cell, clockwise seen from above.
    static void buildGridMesh(int columns, int rows, float dx, float dz, const glm::vec3& centre,
                              std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices);

    // Draws the current view into an offscreen framebuffer at the panel's
    // size and returns it; an invalid image when OpenGL cannot draw.
    wxImage renderImage();
    // Draws the current view into the canvas's back buffer without presenting
    // it, shown or hidden: what a first frame builds (textures, meshes, and
    // the shaders the driver compiles for the window) is then ready for the
    // first frame the user sees.
    void prepareFrame();
    // Draws the current view now and writes it by the file's extension, as
    // the flat map does (unknown extensions as PNG with ".png" appended).
    // The result is the result of the write. Works on the one OpenGL panel.
    static bool saveScreenshot(const wxString& fileName);

    // Repaints the OpenGL canvas too.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

protected:
    // Shows the frame just drawn (nothing when drawing offscreen or preparing).
    void present();
    // Draws a frame into the framebuffer bound, without presenting it.
    void drawUnseen();
    bool drawingUnseen = false;
    OffscreenTarget offscreen;   // renderImage's framebuffer, kept while the size holds
    wxSize offscreenSize;

private:
    void onEraseBackground(wxEraseEvent& event);
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onMove(wxMoveEvent& event);
    void onShow(wxShowEvent& event);
    void onTimer(wxTimerEvent& event);
    bool contextWasReset() const;

    static DxPanel* current; // the one OpenGL panel, for saveScreenshot

    wxDECLARE_ABSTRACT_CLASS(DxPanel);
    wxDECLARE_EVENT_TABLE();
};
