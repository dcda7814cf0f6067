// The OpenGL map view: the world picture on a globe seen from space, or on a
// flat grid as an equirectangular or a Mercator map, with the two points of
// the current calculation, the path between them or a coverage circle, name
// labels and an optional latitude/longitude graticule. The main window writes
// the public members and calls Refresh; each paint draws from them.
#pragma once

#include "gfx/LineBatch.h"
#include "gfx/Mesh.h"
#include "gfx/Sampler.h"
#include "gfx/Texture2D.h"
#include "views/DxPanel.h"
#include "views/OverlayPoints.h"

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

#include <glm/glm.hpp>

#include <list>
#include <string>
#include <vector>

// One vertex of the globe graticule (scene units).
struct GraticuleVertex
{
    float x, y, z;
    bool endOfLine; // the last vertex of its line
    wxColour colour;
};

struct DirectionalLight
{
    glm::vec4 ambient, diffuse, specular;
    glm::vec3 direction; // not read: the light shines from the camera
};

struct SurfaceMaterial
{
    glm::vec4 ambient, diffuse, specular;
    float specularPower;
};

class DxMaps : public DxPanel
{
public:
    explicit DxMaps(wxWindow* parent);
    ~DxMaps() override;

    // Written by the main window before it redraws the view.
    wxString name1, name2;      // labels; not drawn when empty
    bool zoomed = false;
    bool mercator = false;      // the flat view uses the Mercator projection
    bool globe = true;          // globe, else the flat map
    double lat1 = 0, lon1 = 0;  // point 1 (circle centre), degrees
    double lat2 = 0, lon2 = 0;  // point 2, degrees
    bool coverageMode = false;  // the coverage circle instead of two points and a path
    bool rhumbMode = false;     // the rhumb line as well as the great circle
    bool ellipsoid = false;     // paths and circles on WGS84, else on the sphere
    double distance = 0;        // km: between the points, or the circle's radius
    bool showGrid = false;
    double viewLon = 0;         // view centre, degrees; wrapped at each frame
    double viewLat = 0;         // clamped at each frame

    // View state.
    double radius;              // earth radius, 1000 km
    double baseDistance;        // unzoomed globe camera from the centre, 1000 km
    double cameraDistance;      // camera of the current view
    double fieldOfView = 0;     // radians, of the last projection
    float viewWidth = 0, viewHeight = 0; // pixels, of the last projection
    LineBatch line;
    Texture2D mapTexture;
    Texture2D markerTexture;
    glm::vec3 markerCentre{0.0f};
    Mesh flatMesh;
    Sampler wrapSampler;        // the globe's picture wraps at longitude 180
    Sampler borderSampler;      // black beyond the Mercator map's picture
    std::list<GraticuleVertex> graticule;
    bool graticuleBuilt = false;
    int graticuleVertexCount = 0;
    wxColour gridColour, equatorColour, meridianColour;
    float pathWidth = 1.0f;
    float gridWidth = 1.0f;
    DirectionalLight light;
    SurfaceMaterial material;
    std::string effectSource;   // GLSL of the effect, from the program's resource "FXCODE.glsl"

    bool verifyDeviceCaps() override;
    void handleLostDevice() override;
    bool handleResetDevice() override;
    void updateView(float elapsed, float minimumFrameTime) override;
    void renderFrame() override;

    // The world picture from a file (any format the toolkit reads); false,
    // with no map picture, when it cannot be read.
    bool loadMapTexture(const wxString& fileName);
    // The built-in low-resolution world picture.
    void loadDefaultTexture();
    // Draws one unseen frame of the globe and one of the Mercator map with
    // the members as they are (prepareFrame), so that switching to either
    // first draws as fast as any later frame; the main window calls it while
    // it is set up, when the view is still hidden. Keeps the surface and the
    // view centre.
    void prepareFrames();

    bool buildFX();
    void buildViewMatrix();
    void buildProjMatrix();
    void buildFlatGrid();
    void drawGlobe();
    void drawFlatMap();

    // Overlays and picking.
    void buildGraticule();
    void drawGlobeGraticule(const std::list<GraticuleVertex>& lines, float width);
    void drawFlatGraticule();
    void drawPath();
    void drawSegment(double lat1, double lon1, double lat2, double lon2, const glm::vec4& colour,
                     double height);
    void flatSegmentPoints(double lat1, double lon1, double lat2, double lon2, double height,
                           glm::vec3& p1, glm::vec3& p2) const;
    void drawCoverage();
    void drawMarker(double lat, double lon, const glm::vec4& colour, double scale);
    // A point's name on one line beside it.
    void drawLabel(const wxString& text, double lat, double lon, const wxColour& colour);
    // The latitude and longitude under a window pixel; false off the earth
    // or off the map.
    bool screenToLatLon(int x, int y, double* latitude, double* longitude) const;

private:
    // The graticule when it is shown, and the flat map's equator.
    void drawGraticule();
    // Joins the points with path segments.
    void drawPoints(const std::vector<PathPoint>& points, const glm::vec4& colour);
    void drawSurface(const Mesh& mesh, bool mercatorRemap);
    glm::mat4 viewProjection() const { return projectionMatrix * viewMatrix; }

    // The textures' pictures. A texture, like a mesh, is built by the first
    // frame that draws it (again after a new context): building mipmaps and
    // filling buffers is slow on a software renderer, and the view is hidden at start.
    wxImage mapImage;
    wxImage markerImage;
    OverlayPoints overlayPoints; // the path's or circle's points of the last frame
    glm::vec3 eyePosition{0.0f};
    glm::vec3 lightVector{0.0f};

    wxDECLARE_ABSTRACT_CLASS(DxMaps);
};
