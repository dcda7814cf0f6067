// Pictures of the globe and the Mercator map with the grid, the program's
// default points and their path, and with a coverage circle, whole and zoomed
// in, drawn with the high-resolution world picture into
// $KESTRILON_SCREENSHOT_DIR (run by scripts/screenshots/globe.sh).
#include "geodesy/World.h"
#include "views/DxMaps.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stdpaths.h>

#include <cstdlib>

TEST(Screenshots, GlobeAndMercator)
{
    const char* folder = std::getenv("KESTRILON_SCREENSHOT_DIR");
    // Without the folder there is nowhere to write, so the test fails at once.
    ASSERT_NE(folder, nullptr);
    // Any value set in this variable doubles both sides of the picture.
    const int scale = std::getenv("KESTRILON_SCREENSHOT_SCALE") ? 2 : 1;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Kestrilon");
    auto* maps = new DxMaps(frame);
    frame->SetClientSize(644 * scale, 324 * scale);
    maps->SetSize(0, 0, 644 * scale, 324 * scale);
    ASSERT_TRUE(maps->initialised);
    const wxString picture =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/map2048.jpg";
    ASSERT_TRUE(maps->loadMapTexture(picture));

    maps->lat1 = -33.73;
    maps->lon1 = 151.25;
    maps->lat2 = 51.5;
    maps->lon2 = -0.45;
    maps->name1 = "Sydney";
    maps->name2 = "London";
    maps->ellipsoid = true;
    maps->showGrid = true;
    double azimuth1 = 0, azimuth2 = 0;
    // Writes the ellipsoidal distance straight into the view; the two azimuths are not used.
    CWorld::VincentyInverse(maps->lat1, maps->lon1, maps->lat2, maps->lon2, azimuth1, azimuth2, maps->distance);
    // Centres the globe on the path's midpoint, which is kept so the last shot can return to it.
    CWorld().SphereMidpoint(maps->lat1, maps->lon1, maps->lat2, maps->lon2, maps->viewLat, maps->viewLon);
    const wxString out = wxString(folder) + "/";
    EXPECT_TRUE(DxPanel::saveScreenshot(out + "globe-path.png"));
    const double globeLat = maps->viewLat, globeLon = maps->viewLon, pathDistance = maps->distance;

    maps->globe = false;
    maps->mercator = true;
    // The Mercator map shows the whole world from 0, 0.
    maps->viewLat = maps->viewLon = 0;
    EXPECT_TRUE(DxPanel::saveScreenshot(out + "mercator-path.png"));

    maps->coverageMode = true;
    maps->distance = 3000;
    // With no second name, the coverage shots label only the centre.
    maps->name2.clear();
    EXPECT_TRUE(DxPanel::saveScreenshot(out + "mercator-coverage.png"));

    maps->globe = true;
    maps->mercator = false;
    // Centres the globe on the circle's centre.
    maps->viewLat = maps->lat1;
    maps->viewLon = maps->lon1;
    EXPECT_TRUE(DxPanel::saveScreenshot(out + "globe-coverage.png"));

    // Zoom stays on for every shot after this one.
    maps->zoomed = true;
    EXPECT_TRUE(DxPanel::saveScreenshot(out + "globe-coverage-zoomed.png"));

    maps->globe = false;
    maps->mercator = true;
    EXPECT_TRUE(DxPanel::saveScreenshot(out + "mercator-coverage-zoomed.png"));

    maps->coverageMode = false;
    maps->name2 = "London";
    // Restores the path's distance, which the coverage shots had set to a 3000 km radius.
    maps->distance = pathDistance;
    maps->viewLat = maps->lat2; // London beside the 0-degree meridian
    maps->viewLon = maps->lon2;
    EXPECT_TRUE(DxPanel::saveScreenshot(out + "mercator-zoomed.png"));

    maps->globe = true;
    maps->mercator = false;
    maps->viewLat = globeLat;
    // Back to the path's midpoint, saved after the first shot.
    maps->viewLon = globeLon;
    EXPECT_TRUE(DxPanel::saveScreenshot(out + "globe-zoomed.png"));
    frame->Destroy();
}
