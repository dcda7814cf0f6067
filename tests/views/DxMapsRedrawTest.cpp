// A frame drawn after the path's or circle's input changes shows the new
// path or circle: the view keeps their points between frames, and each change
// of a point, the distance, the earth model or the mode must be drawn as a
// view that never drew anything else draws it.
#include "tests/views/DxMapsTestSupport.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace DxMapsTestSupport;

namespace {

// A named edit of the view; what labels the failure trace.
struct Change
{
    std::string what;
    std::function<void(DxMaps&)> apply;
};

// Sets every input the changes touch, so each change starts from the same state whatever the
// previous change left behind.
void PathFromSydneyToLondon(DxMaps& maps)
{
    maps.globe = true;
    maps.viewLat = 0;
    maps.viewLon = 100;
    maps.coverageMode = false;
    maps.rhumbMode = false;
    maps.ellipsoid = false;
    maps.lat1 = -33.73;
    maps.lon1 = 151.25;
    maps.lat2 = 51.5;
    maps.lon2 = -0.45;
    maps.distance = 16990;
}

// The path's state, switched to a 5000 km circle around Sydney with the view centred on it.
void CircleAroundSydney(DxMaps& maps)
{
    PathFromSydneyToLondon(maps);
    maps.coverageMode = true;
    maps.viewLat = -33.73;
    maps.viewLon = 151.25;
    maps.distance = 5000;
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // Compares 3 bytes per pixel, RGB with no alpha, over a whole window-sized frame.
    return std::memcmp(a.GetData(), b.GetData(), Width * Height * 3) == 0;
}

} // namespace

class DxMapsRedrawTest : public DxMapsTest
{
protected:
    // The frame of a view of its own, drawn first with the same input.
    wxImage FirstFrameOfANewView()
    {
        auto* otherFrame = new wxFrame(nullptr, wxID_ANY, "reference view");
        auto* other = new DxMaps(otherFrame);
        otherFrame->SetClientSize(Width, Height);
        other->SetSize(0, 0, Width, Height);
        EXPECT_TRUE(other->initialised && other->loadMapTexture(picturePath));
        // Bools and doubles are copied in two loops, because each initializer list holds member
        // pointers of a single type.
        for (const auto& copy : {&DxMaps::globe, &DxMaps::coverageMode, &DxMaps::rhumbMode, &DxMaps::ellipsoid})
            other->*copy = maps->*copy;
        for (const auto& copy : {&DxMaps::viewLat, &DxMaps::viewLon, &DxMaps::lat1, &DxMaps::lon1, &DxMaps::lat2,
                                 &DxMaps::lon2, &DxMaps::distance})
            other->*copy = maps->*copy;
        // This view has never drawn anything else, so it holds no points from an earlier frame.
        const wxImage image = other->renderImage();
        otherFrame->Destroy();
        return image;
    }

    void ExpectEachChangeDrawn(void (*start)(DxMaps&), const std::vector<Change>& changes)
    {
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            // Restarting before each change keeps changes from piling up.
            start(*maps);
            const wxImage before = Render();
            change.apply(*maps);
            const wxImage after = Render();
            // The change must show on screen, and the frame must match a fresh view's frame byte
            // for byte, so no points from the frame before it survive.
            EXPECT_FALSE(SamePixels(before, after));
            EXPECT_TRUE(SamePixels(after, FirstFrameOfANewView()));
        }
    }
};

TEST_F(DxMapsRedrawTest, PathFollowsItsPointsAndOptions)
{
    ExpectEachChangeDrawn(PathFromSydneyToLondon,
                          {{"point 1 latitude", [](DxMaps& m) { m.lat1 = -20; }},
                           {"point 1 longitude", [](DxMaps& m) { m.lon1 = 130; }},
                           {"point 2 latitude", [](DxMaps& m) { m.lat2 = 35; }},
                           {"point 2 longitude", [](DxMaps& m) { m.lon2 = 20; }},
                           {"rhumb line", [](DxMaps& m) { m.rhumbMode = true; }},
                           {"earth model", [](DxMaps& m) { m.ellipsoid = true; }},
                           {"coverage", [](DxMaps& m) { m.coverageMode = true; }}});
}

TEST_F(DxMapsRedrawTest, CircleFollowsItsCentreRadiusAndEarthModel)
{
    ExpectEachChangeDrawn(CircleAroundSydney,
                          {{"centre latitude", [](DxMaps& m) { m.lat1 = -30; }},
                           {"centre longitude", [](DxMaps& m) { m.lon1 = 148; }},
                           {"radius", [](DxMaps& m) { m.distance = 3000; }},
                           {"earth model", [](DxMaps& m) { m.ellipsoid = true; }},
                           {"path", [](DxMaps& m) { m.coverageMode = false; }}});
}
