// Shows the main window in the Globe mode with the grid for a few seconds
// ($KESTRILON_SHOW_SECONDS, default 6), while scripts/screenshots/mainwindow-globe.sh
// captures the screen.
#include "tests/app/FrameDriver.h"

#include <gtest/gtest.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstdlib>

TEST(Screenshots, MainWindowGlobe)
{
    FrameDriver driver;
    ASSERT_TRUE(driver.frame().directXAvailable);
    driver.Menu(MainFrame::ID_GLOBE_VIEW);
    driver.Menu(MainFrame::ID_LATLONG_GRID);
    const char* seconds = std::getenv("KESTRILON_SHOW_SECONDS");
    const wxLongLong end = wxGetLocalTimeMillis() + 1000 * (seconds ? std::atoi(seconds) : 6);
    while (wxGetLocalTimeMillis() < end) {
        FrameDriver::Settle();
        wxMilliSleep(20);
    }
}
