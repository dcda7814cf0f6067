// Pictures of the main window on each of its four pages, reached by clicking
// the tabs, for scripts/screenshots/mainwindow-pages.sh: the window as it is
// on the screen, written to $KESTRILON_SCREENSHOT_DIR/mainwindow-page<N>.png.
#include "tests/app/FrameDriver.h"

#include "tests/support/RealInput.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <cstdlib>

TEST(Screenshots, MainWindowPages)
{
    const char* folder = std::getenv("KESTRILON_SCREENSHOT_DIR");
    ASSERT_NE(folder, nullptr);
    FrameDriver driver;
    MainFrame& f = driver.frame();
    RealInput::Activate(f);
    for (int page = PageInverse; page <= PageCoverage; ++page) {
        if (page != PageInverse)
            driver.RealTabClick(page);
        RealInput::Pass(500);
        // The screen as the X server has it (ImageMagick's import), cut to the window.
        const wxRect window = f.GetScreenRect();
        const wxString path = wxString::Format("%s/mainwindow-page%d.png", folder, page);
        const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage %s",
                                                  window.width, window.height, window.x, window.y, path);
        EXPECT_EQ(wxExecute(command, wxEXEC_SYNC), 0) << command;
    }
}
