#include "views/DxMaps.h"

#include "geodesy/PaletteColours.h"
#include "gfx/MapGeometry.h"
#include "resources/Resource.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <glm/gtc/matrix_inverse.hpp>

wxIMPLEMENT_ABSTRACT_CLASS(DxMaps, DxPanel);

namespace {

const glm::vec4 OpaqueWhite(1, 1, 1, 1);
const glm::vec4 OpaqueBlack(0, 0, 0, 1);

int NextPowerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace

DxMaps::DxMaps(wxWindow* parent)
    : DxPanel(parent)
    , radius(MapGeometry::EarthRadius)
    , baseDistance(MapGeometry::BaseDistance)
    , cameraDistance(MapGeometry::BaseDistance)
    , gridColour(ColourGrey)
    , equatorColour(ColourBlue)
    , meridianColour(ColourBlue)
    , light{OpaqueWhite, OpaqueWhite, OpaqueWhite, {0, 0, -1}}
    , material{OpaqueWhite, OpaqueBlack, OpaqueBlack, 8}
{
    if (!initialised)
        return; // no OpenGL: the view holds nothing and draws nothing
    const ResourceData source = GetResource("FXCODE.glsl");
    if (source.data)
        effectSource.assign(reinterpret_cast<const char*>(source.data), source.size);
    mapImage = GetResourceImage("defaultmap.png");
    // Stretched to the next power of two as Direct3D's loader did, which
    // gives the markers their size (10 x 10 becomes 16 x 16).
    markerImage = GetResourceImage("WHITEBOX.png");
    markerImage.Rescale(NextPowerOfTwo(markerImage.GetWidth()), NextPowerOfTwo(markerImage.GetHeight()));
    markerCentre = glm::vec3(markerImage.GetWidth() / 2, markerImage.GetHeight() / 2, 0);
    buildGraticule();
    if (!handleResetDevice()) {
        handleLostDevice();
        initialised = false;
    }
}

DxMaps::~DxMaps()
{
    if (canvas && canvas->makeCurrent())
        handleLostDevice();
    graticule.clear();
}

bool DxMaps::verifyDeviceCaps()
{
    return DxPanel::verifyDeviceCaps();
}

void DxMaps::handleLostDevice()
{
    line.release();
    mapTexture.release();
    markerTexture.release();
    flatMesh.release();
    wrapSampler.release();
    borderSampler.release();
    DxPanel::handleLostDevice();
}

bool DxMaps::handleResetDevice()
{
    if (!DxPanel::handleResetDevice())
        return false;
    // The meshes and textures are built by the first frame that draws them.
    wrapSampler.create(Sampler::Edge::Wrap);
    borderSampler.create(Sampler::Edge::BlackBorder);
    std::string messages;
    if (!line.create(messages)) {
        wxLogError("%s", messages);
        return false;
    }
    if (!buildFX())
        return false;
    buildProjMatrix();
    return true;
}

void DxMaps::updateView(float, float)
{
    MapGeometry::ClampViewCentre(viewLat, viewLon, mercator);
    buildViewMatrix();
}

bool DxMaps::loadMapTexture(const wxString& fileName)
{
    mapTexture.release();
    mapImage = wxImage();
    if (!wxFileExists(fileName))
        return false;
    {
        wxLogNull quiet; // the caller reports a picture it cannot use
        if (!mapImage.LoadFile(fileName))
            return false;
    }
    return mapImage.IsOk();
}

void DxMaps::loadDefaultTexture()
{
    mapTexture.release();
    mapImage = GetResourceImage("defaultmap.png");
}

void DxMaps::prepareFrames()
{
    // Each frame wraps and clamps the view centre by its surface.
    const bool wasGlobe = globe, wasMercator = mercator;
    const double wasLat = viewLat, wasLon = viewLon;
    for (const bool onGlobe : {true, false}) {
        globe = onGlobe;
        mercator = !onGlobe;
        prepareFrame();
    }
    globe = wasGlobe;
    mercator = wasMercator;
    viewLat = wasLat;
    viewLon = wasLon;
}

bool DxMaps::buildFX()
{
    std::string messages;
    const bool built = !effectSource.empty() && effect.buildEffect(effectSource, messages);
    if (!messages.empty())
        wxLogError("%s", messages);
    else if (!built)
        wxLogError("The map view's effect is missing.");
    return built;
}

void DxMaps::buildViewMatrix()
{
    const MapGeometry::Camera camera = globe
        ? MapGeometry::GlobeCamera(viewLat, viewLon, zoomed)
        : MapGeometry::MapCamera(viewLat, viewLon, zoomed, mercator);
    cameraDistance = camera.distance;
    viewMatrix = MapGeometry::ViewMatrix(camera);
    eyePosition = glm::vec3(camera.eye);
    buildProjMatrix();
    lightVector = glm::normalize(glm::vec3(camera.eye - camera.target));
}

void DxMaps::buildProjMatrix()
{
    viewWidth = static_cast<float>(std::max(backBufferSize.x, 1));
    viewHeight = static_cast<float>(std::max(backBufferSize.y, 1));
    const float fov = MapGeometry::FieldOfView(globe, viewWidth, viewHeight);
    fieldOfView = fov;
    projectionMatrix = MapGeometry::ProjectionMatrix(fov, viewWidth, viewHeight);
}

void DxMaps::buildFlatGrid()
{
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    // One cell: the picture's coordinates are linear in the map's x and z,
    // and the Mercator map's latitude is worked out per pixel by the effect,
    // so a finer grid would draw the same picture from many tiny triangles,
    // which cost a software renderer far more than the pixels they cover.
    constexpr auto Width = static_cast<float>(2 * MapGeometry::MapHalfWidth);
    constexpr auto Height = static_cast<float>(2 * MapGeometry::MapHalfHeight);
    buildGridMesh(1, 1, Width, Height, glm::vec3(0), positions, indices);
    std::vector<MeshVertex> vertices;
    vertices.reserve(positions.size());
    for (const glm::vec3& p : positions)
        vertices.push_back({p, {0, 1, 0}, {p.x / Width + 0.5f, 0.5f - p.z / Height}});
    flatMesh.upload(vertices, indices);
}

void DxMaps::renderFrame()
{
    glViewport(0, 0, backBufferSize.x, backBufferSize.y);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClearStencil(0);
    glDepthMask(GL_TRUE); // the clear writes depth only through the mask
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    effect.use();
    effect.set("gAmbientLight", light.ambient);
    effect.set("gDiffuseLight", light.diffuse);
    effect.set("gSpecularLight", light.specular);
    if (globe)
        drawGlobe();
    else
        drawFlatMap();

    // The overlays lie 10 to 80 km above the globe, or 2.01 to 2.08 units
    // above the maps: too close together for the depth buffer to tell them
    // apart, so each is tested against the picture alone (the globe hides its
    // far side) and writes no depth. What is drawn later stands over what was
    // drawn before.
    glDepthMask(GL_FALSE);
    drawGraticule();
    const glm::vec4 red(1, 0, 0, 1);
    if (coverageMode) {
        drawCoverage();
        drawMarker(lat1, lon1, red, 1);
    } else {
        drawPath();
        drawMarker(lat1, lon1, red, 1);
        drawMarker(lat2, lon2, OpaqueWhite, 1);
    }
    if (!name1.empty())
        drawLabel(name1, lat1, lon1, ColourRed);
    if (!coverageMode && !name2.empty())
        drawLabel(name2, lat2, lon2, ColourWhite);
    glDepthMask(GL_TRUE);
    present();
}

void DxMaps::drawSurface(const Mesh& mesh, bool mercatorRemap)
{
    effect.use();
    effect.set("gAmbientMtrl", material.ambient);
    effect.set("gDiffuseMtrl", material.diffuse);
    effect.set("gSpecularMtrl", material.specular);
    effect.set("gSpecularPower", material.specularPower);
    effect.set("gMercator", mercatorRemap ? 1 : 0);
    const glm::mat4 world(1.0f);
    effect.set("gWVP", projectionMatrix * viewMatrix * world);
    effect.set("gWorld", world);
    effect.set("gWorldInvTrans", glm::inverseTranspose(world));
    effect.set("gEyePosW", eyePosition);
    effect.set("gLightVecW", lightVector);
    // The picture sampled wrapping (TexS), or with a black border (MercS)
    // where the Mercator map reaches beyond it.
    effect.set("gTex", 0);
    if (!mapTexture.isValid())
        mapTexture.upload(mapImage);
    mapTexture.bind(0);
    (mercatorRemap ? borderSampler : wrapSampler).bind(0);
    // Direct3D's default culling: the meshes wind clockwise seen from the
    // front, so the globe's far side is not drawn.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    mesh.draw();
    glDisable(GL_CULL_FACE);
    glBindSampler(0, 0);
}

void DxMaps::drawGlobe()
{
    if (!sphereMesh.isValid())
        buildSphereBuffers(static_cast<float>(radius));
    drawSurface(sphereMesh, false);
}

void DxMaps::drawFlatMap()
{
    if (!flatMesh.isValid())
        buildFlatGrid();
    drawSurface(flatMesh, mercator);
}
