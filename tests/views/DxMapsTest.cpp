// The map view drawn by Mesa into the offscreen framebuffer, with a synthetic
// world picture whose colour encodes the position (red = longitude, green =
// latitude), checked at the pixels that the view's geometry predicts.
#include "tests/support/Patience.h"
#include "tests/support/TestLog.h"
#include "tests/views/DxMapsTestSupport.h"

#include <wx/time.h>
#include <wx/utils.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace DxMapsTestSupport;

namespace {

// The picture's position code at a pixel of the drawn map.
void Decode(const Colour& c, double& lat, double& lon)
{
    lon = c.r / 255.0 * 360 - 180;
    lat = c.g / 255.0 * 180 - 90;
}

} // namespace

TEST_F(DxMapsTest, GlobeIsADiscCentredInTheViewWithEastToTheRight)
{
    HideMarkers();
    maps->viewLat = 20;
    maps->viewLon = 30;
    const wxImage image = Render();
    // Disc radius: the earth's half-angle seen from the camera on the focal length.
    const double focal = Height / 2.0 / std::tan(MapGeometry::Pi / 20);
    const double limb = std::asin(maps->radius / maps->baseDistance);
    const double discRadius = focal * std::tan(limb);
    const double cx = Width / 2.0, cy = Height / 2.0;
    for (int angle = 0; angle < 360; angle += 45) {
        SCOPED_TRACE(angle);
        const double c = std::cos(angle * MapGeometry::Pi / 180), s = std::sin(angle * MapGeometry::Pi / 180);
        EXPECT_FALSE(IsBlack(At(image, cx + (discRadius - 4) * c, cy + (discRadius - 4) * s)));
        EXPECT_TRUE(IsBlack(At(image, cx + (discRadius + 4) * c, cy + (discRadius + 4) * s)));
    }
    double lat = 0, lon = 0;
    Decode(At(image, cx, cy), lat, lon);
    EXPECT_NEAR(lat, 20, 1.5);
    EXPECT_NEAR(lon, 30, 1.5);
    Decode(At(image, cx + 60, cy), lat, lon);
    EXPECT_GT(lon, 40); // east to the right
    Decode(At(image, cx, cy - 60), lat, lon);
    EXPECT_GT(lat, 30); // north up
}

TEST_F(DxMapsTest, DrawnPictureAgreesWithPicking)
{
    struct Case { bool globe, mercator, zoomed; double viewLat, viewLon; };
    const Case cases[] = {
        {true, false, false, 0, 0},
        {true, false, true, -30, 150},
        {false, false, false, 0, 0},
        {false, true, false, 0, 0},
        {false, true, true, 40, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.globe ? "globe" : c.mercator ? "Mercator" : "flat")
                                        << (c.zoomed ? " zoomed" : ""));
        HideMarkers();
        maps->globe = c.globe;
        maps->mercator = c.mercator;
        maps->zoomed = c.zoomed;
        maps->viewLat = c.viewLat;
        maps->viewLon = c.viewLon;
        const wxImage image = Render();
        for (int y = 30; y < Height; y += 61) // rows off the equator line
            for (int x = 50; x < Width; x += 97) {
                double lat = 0, lon = 0, drawnLat = 0, drawnLon = 0;
                if (!maps->screenToLatLon(x, y, &lat, &lon) || std::abs(lat) > 80)
                    continue;
                SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
                Decode(At(image, x, y), drawnLat, drawnLon);
                EXPECT_NEAR(drawnLat, lat, 2.0);
                EXPECT_NEAR(drawnLon, lon, 2.5);
            }
    }
}

TEST_F(DxMapsTest, MercatorMapIsBlackBeyond180AndPutsThe60thParallelWhereTheFormulaDoes)
{
    HideMarkers();
    maps->globe = false;
    maps->mercator = true;
    const wxImage image = Render();
    // The world spans 1 / 1.564 of the window's width.
    const double halfWorld = Width / 2.0 / 1.564;
    for (int y : {40, 162, 280}) {
        EXPECT_TRUE(IsBlack(At(image, Width / 2 - halfWorld - 6, y)));
        EXPECT_TRUE(IsBlack(At(image, Width / 2 + halfWorld + 6, y)));
        EXPECT_FALSE(IsBlack(At(image, Width / 2 - halfWorld + 6, y)));
        EXPECT_FALSE(IsBlack(At(image, Width / 2 + halfWorld - 6, y)));
    }
    // 60 N lies at z = ln tan 75° / 2.436 × 90 map units above the equator.
    const double z60 = std::log(std::tan(75 * MapGeometry::Pi / 180)) / 2.436 * 90;
    const double y60 = Height / 2.0 - z60 * Width / 360.0;
    double lat = 0, lon = 0;
    Decode(At(image, Width / 2 + 40, static_cast<int>(std::lround(y60))), lat, lon);
    // Within the picture's steps of green (0.7 degrees), half a row (0.4
    // degrees at 60 N) and the spread of the anisotropic filter (a row).
    EXPECT_NEAR(lat, 60, 1.5);
    // The blue equator line lies on the boundary of the two middle rows, each
    // half covered, over the picture's blue of 64.
    const int above = At(image, Width / 2 + 40, Height / 2 - 1).b, below = At(image, Width / 2 + 40, Height / 2).b;
    EXPECT_GT(above + below - 2 * 64, 150);
}

TEST_F(DxMapsTest, MarkersAppearAtTheirPoints)
{
    struct Case { bool globe, mercator; double viewLat, viewLon; };
    const Case cases[] = {{true, false, 0, 100}, {false, false, 0, 0}, {false, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.globe ? "globe" : c.mercator ? "Mercator" : "flat");
        maps->globe = c.globe;
        maps->mercator = c.mercator;
        maps->viewLat = c.viewLat;
        maps->viewLon = c.viewLon;
        maps->lat1 = -20;
        maps->lon1 = 120;
        maps->lat2 = 10;
        maps->lon2 = 60;
        const wxImage image = Render();
        const glm::dvec2 p1 = Pixel(maps->lat1, maps->lon1, 0.025), p2 = Pixel(maps->lat2, maps->lon2, 0.025);
        // The 5-pixel squares, over the path that ends on them.
        EXPECT_GE(CountNear(image, p1, [](Colour c) { return c.r > 240 && c.g < 30 && c.b < 30; }), 12);
        EXPECT_GE(CountNear(image, p2, [](Colour c) { return c.r > 240 && c.g > 240 && c.b > 240; }), 12);
    }
}

TEST_F(DxMapsTest, MapPictureIsSampledWithAnisotropy8WhereTheDriverOffersIt)
{
    Render();
    ASSERT_TRUE(maps->canvas->makeCurrent());
    // Core from OpenGL 4.6, else an extension (Mesa's llvmpipe has both
    // extensions on OpenGL 4.5).
    GLint major = 0, minor = 0, extensions = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    bool offered = major * 10 + minor >= 46;
    for (GLint i = 0; i < extensions; ++i) {
        const wxString name(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i)));
        offered = offered || name == "GL_EXT_texture_filter_anisotropic" || name == "GL_ARB_texture_filter_anisotropic";
    }
    const float expected = offered ? 8 : 1;
    EXPECT_EQ(maps->wrapSampler.anisotropy(), expected);
    EXPECT_EQ(maps->borderSampler.anisotropy(), expected);
}

TEST_F(DxMapsTest, MapsBreakSegmentsAtTheDateLineAsTheFlatMapDoes)
{
    // An end exactly on the date line is taken on the other end's side: one
    // piece, with no run along the map's edge.
    const struct { double lat1, lon1, lat2, lon2; std::size_t pieces; } cases[] = {
        {20, -180, 30, 170, 1},
        {0, -20, 10, 180, 1},
        {10, 179, 12, -179, 2},
    };
    for (const bool mercator : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (mercator ? "Mercator " : "flat ") << c.lon1 << " to " << c.lon2);
            maps->globe = false;
            maps->mercator = mercator;
            maps->line.begin(1);
            maps->drawSegment(c.lat1, c.lon1, c.lat2, c.lon2, glm::vec4(1), 0.03);
            EXPECT_EQ(maps->line.segmentCount(), c.pieces);
        }
}

TEST_F(DxMapsTest, CoverageCircleAndSpokesAreDrawn)
{
    // Circle of 2000 km on the sphere around 0, 0: its rim at azimuth 90 lies
    // at longitude 2000 / 6371 rad = 17.986 degrees.
    maps->globe = false;
    maps->coverageMode = true;
    maps->ellipsoid = false;
    maps->lat1 = maps->lon1 = 0;
    maps->distance = 2000;
    maps->zoomed = true;
    maps->viewLat = maps->viewLon = 0;
    const wxImage image = Render();
    const double rim = 2000 / 6371.0 * 180 / MapGeometry::Pi;
    for (const auto& [lat, lon] : {std::pair{0.0, rim}, std::pair{0.0, -rim}, std::pair{rim, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "rim " << lat << ", " << lon);
        const glm::dvec2 p = Pixel(lat, lon, 0.03);
        EXPECT_GT(Brightest(image, p.x, p.y).b, 150); // the picture's blue is 64
    }
    // The spokes: half way out along azimuth 90 (due east, a spoke) the line is
    // white; along azimuth 92.5 (between two spokes) there is none.
    const double half = rim / 2;
    const glm::dvec2 spoke = Pixel(0, half, 0.03);
    EXPECT_GT(Brightest(image, spoke.x, spoke.y).b, 200);
    const glm::dvec2 between = Pixel(-half * std::sin(2.5 * MapGeometry::Pi / 180), half, 0.03);
    EXPECT_LT(Brightest(image, between.x, between.y, 0).b, 150);
}

TEST_F(DxMapsTest, LabelsAreDrawnBesideTheirPoints)
{
    maps->globe = true;
    maps->viewLat = -10;
    maps->viewLon = 120;
    maps->lat1 = -33.73;
    maps->lon1 = 151.25;
    const wxImage plain = Render();
    maps->name1 = "Sydney";
    const wxImage labelled = Render();
    // East of and south of the view centre: the label extends right and down.
    const glm::dvec2 p = Pixel(maps->lat1, maps->lon1, 0.06);
    int changed = 0, changedElsewhere = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const Colour a = At(plain, x, y), b = At(labelled, x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b)
                continue;
            if (x >= p.x - 2 && x < p.x + 80 && y >= p.y - 2 && y < p.y + 20)
                ++changed;
            else
                ++changedElsewhere;
        }
    EXPECT_GT(changed, 40);
    EXPECT_EQ(changedElsewhere, 0);
}

// A name with line breaks is labelled on one line, as the same name written so.
TEST_F(DxMapsTest, LabelsWithLineBreaksAreDrawnOnOneLine)
{
    for (const bool globe : {true, false}) {
        SCOPED_TRACE(globe ? "globe" : "Mercator map");
        maps->globe = globe;
        maps->mercator = !globe;
        maps->name1 = "First line";
        maps->name2 = "Second line";
        const wxImage oneLine = Render();
        maps->name1 = "First\nline";
        maps->name2 = "Second\r\n\tline";
        const wxImage broken = Render();
        EXPECT_EQ(0, std::memcmp(oneLine.GetData(), broken.GetData(), Width * Height * 3));
    }
}

TEST_F(DxMapsTest, RebuiltContextDrawsTheSamePixels)
{
    maps->showGrid = true;
    maps->name1 = "Sydney";
    maps->name2 = "London";
    const wxImage before = Render();
    ASSERT_TRUE(maps->rebuildDevice());
    const wxImage after = Render();
    ASSERT_TRUE(after.IsOk());
    EXPECT_EQ(0, std::memcmp(before.GetData(), after.GetData(), Width * Height * 3));
}

TEST_F(DxMapsTest, PreparedFramesLeaveTheViewAsItWasAndItsFirstFrameAsAnyOther)
{
    // The flat map with a view centre that a globe frame would wrap and a
    // Mercator frame clamp.
    maps->globe = false;
    maps->mercator = false;
    maps->viewLat = 85;
    maps->viewLon = 200;
    maps->showGrid = true;
    maps->name1 = "Sydney";
    maps->name2 = "London";
    maps->prepareFrames(); // the view was never shown, as at the program's start
    EXPECT_FALSE(maps->globe);
    EXPECT_FALSE(maps->mercator);
    EXPECT_EQ(maps->viewLat, 85);
    EXPECT_EQ(maps->viewLon, 200);
    for (const bool globe : {true, false}) {
        SCOPED_TRACE(globe ? "globe" : "Mercator map");
        maps->globe = globe;
        maps->mercator = !globe;
        const wxImage prepared = Render();
        ASSERT_TRUE(maps->rebuildDevice()); // a new context: nothing prepared
        const wxImage unprepared = Render();
        ASSERT_TRUE(unprepared.IsOk());
        EXPECT_EQ(0, std::memcmp(prepared.GetData(), unprepared.GetData(), Width * Height * 3));
        maps->prepareFrames();
    }
}

TEST_F(DxMapsTest, EffectThatDoesNotCompileLeavesTheViewUninitialised)
{
    TestLog::Clear();
    maps->effectSource = "this is not GLSL";
    EXPECT_FALSE(maps->rebuildDevice());
    EXPECT_FALSE(maps->initialised);
    EXPECT_FALSE(maps->renderImage().IsOk());
    ASSERT_FALSE(TestLog::Messages().empty());
    EXPECT_EQ(TestLog::Messages().front().level, wxLOG_Error); // the compiler's text
    maps->Refresh();
    wxYield(); // a paint of the uninitialised view draws nothing and does not crash
}

TEST_F(DxMapsTest, SaveScreenshotWritesTheCurrentViewInEveryMapImageFormat)
{
    maps->globe = true;
    const wxString folder = wxFileName::CreateTempFileName("kestrilon-shots");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    struct Case { const char* name; const char* written; wxBitmapType type; };
    const Case cases[] = {
        {"globe.png", "globe.png", wxBITMAP_TYPE_PNG},
        {"globe.JPG", "globe.JPG", wxBITMAP_TYPE_JPEG},
        {"globe.tif", "globe.tif", wxBITMAP_TYPE_TIFF},
        {"globe.bmp", "globe.bmp", wxBITMAP_TYPE_BMP},
        {"globe.tga", "globe.tga", wxBITMAP_TYPE_TGA},
        // A default name whose decimal points look like an extension.
        {"Distance_33.73S_151.25E", "Distance_33.73S_151.25E.png", wxBITMAP_TYPE_PNG},
        {"globe", "globe.png", wxBITMAP_TYPE_PNG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = folder + "/" + c.name;
        EXPECT_TRUE(DxPanel::saveScreenshot(path));
        const wxString written = folder + "/" + c.written;
        ASSERT_TRUE(wxFileExists(written));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(written, c.type));
        EXPECT_EQ(image.GetWidth(), Width);
        EXPECT_EQ(image.GetHeight(), Height);
        // The globe's centre, drawn at the moment of the call.
        EXPECT_FALSE(IsBlack(At(image, Width / 2, Height / 2)));
        EXPECT_TRUE(IsBlack(At(image, 3, 3)));
        wxRemoveFile(written);
    }
    TestLog::Clear();
    EXPECT_FALSE(DxPanel::saveScreenshot(folder + "/no such folder/globe.png"));
    EXPECT_FALSE(TestLog::Messages().empty());
    wxRmdir(folder);
}

namespace {

// Counts the frames that paints draw.
class CountingMaps : public DxMaps
{
public:
    using DxMaps::DxMaps;
    void renderFrame() override
    {
        ++frames;
        DxMaps::renderFrame();
    }
    int frames = 0;
};

// Runs the event loop until done() or `seconds` have passed.
template <typename Done>
bool RunUntil(Done done, int seconds = PatienceSeconds)
{
    const wxLongLong end = wxGetLocalTimeMillis() + 1000 * seconds;
    while (!done() && wxGetLocalTimeMillis() < end) {
        wxYield();
        wxMilliSleep(5);
    }
    return done();
}

} // namespace

TEST(DxMapsOnScreen, APaintThatComesTooSoonIsDrawnAtTheNextTimerTick)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "map view on screen");
    auto* maps = new CountingMaps(frame);
    frame->SetClientSize(Width, Height);
    ASSERT_TRUE(maps->initialised);
    frame->Show();
    ASSERT_TRUE(RunUntil([&] { return maps->frames > 0; }));

    const int drawn = maps->frames;
    maps->minFrameTime = 60; // every paint now comes too soon
    maps->Refresh();
    maps->canvas->Update();
    EXPECT_EQ(maps->frames, drawn);
    EXPECT_TRUE(maps->timer.IsRunning());
    maps->minFrameTime = 0;
    EXPECT_TRUE(RunUntil([&] { return maps->frames > drawn; }));

    // A hidden view draws nothing.
    maps->Hide();
    const int hidden = maps->frames;
    maps->Refresh();
    RunUntil([] { return false; }, 2); // many timer ticks
    EXPECT_EQ(maps->frames, hidden);
    frame->Destroy();
}
