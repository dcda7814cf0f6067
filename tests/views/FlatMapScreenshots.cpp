// Pictures of the flat map for people to look at, written only when
// KESTRILON_SCREENSHOT_DIR names a folder (scripts/screenshots/flatmap.sh).
#include "tests/views/MapWindow.h"

#include "geodesy/World.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

namespace {

wxString ScreenshotFolder()
{
    wxString folder;
    wxGetEnv("KESTRILON_SCREENSHOT_DIR", &folder);
    return folder;
}

// The main window's default points.
constexpr double Lat1 = -33.73, Lon1 = 151.25, Lat2 = 51.5, Lon2 = -0.45;

} // namespace

TEST(FlatMapScreenshots, WorldZoomedAndShadedCoverage)
{
    const wxString folder = ScreenshotFolder();
    if (folder.empty())
        GTEST_SKIP() << "KESTRILON_SCREENSHOT_DIR is not set";
    double azimuth1, azimuth2, distanceKm;
    CWorld::VincentyInverse(Lat1, Lon1, Lat2, Lon2, azimuth1, azimuth2, distanceKm);

    MapWindow window;
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    map.DrawRoute(Lat1, Lon1, Lat2, Lon2, distanceKm, false, true, "", "");
    EXPECT_TRUE(map.SaveImage(folder + "/flatmap-world.png"));

    map.showGrid = true;
    map.DrawBaseMap();
    map.DrawRoute(Lat1, Lon1, Lat2, Lon2, distanceKm, true, true, "Sydney", "London");
    EXPECT_TRUE(map.SaveImage(folder + "/flatmap-world-grid-rhumb.png"));

    // Zoomed on the great circle's midpoint, as the zoom button does.
    double midLat, midLon;
    CWorld().SphereMidpoint(Lat1, Lon1, Lat2, Lon2, midLat, midLon);
    window.ShowZoomed(midLat, midLon);
    map.DrawBaseMap();
    map.DrawRoute(Lat1, Lon1, Lat2, Lon2, distanceKm, false, true, "Sydney", "London");
    EXPECT_TRUE(map.SaveImage(folder + "/flatmap-zoomed.png"));

    window.ShowWorld();
    map.showGrid = false;
    map.DrawBaseMap();
    map.DrawCoverage(Lat1, Lon1, 2000, true, true, "Sydney");
    EXPECT_TRUE(map.SaveImage(folder + "/flatmap-coverage-shaded.png"));

    map.DrawBaseMap();
    map.DrawCoverage(Lat1, Lon1, 2000, false, true, "Sydney");
    EXPECT_TRUE(map.SaveImage(folder + "/flatmap-coverage-lined.png"));

    // Fiji: the circle's eastern part lies beyond the date line, at the map's left edge.
    map.DrawBaseMap();
    map.DrawCoverage(-17.8, 178.4, 800, true, true, "Suva");
    EXPECT_TRUE(map.SaveImage(folder + "/flatmap-coverage-dateline.png"));

    window.ShowZoomed(Lat1, Lon1);
    map.DrawBaseMap();
    map.DrawCoverage(Lat1, Lon1, 701, true, true, "Sydney");
    EXPECT_TRUE(map.SaveImage(folder + "/flatmap-coverage-zoomed.png"));
}
