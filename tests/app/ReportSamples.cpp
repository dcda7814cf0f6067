// Writes the calculation reports of every page, a globe-view PDF and the
// batch reports through the main window's own commands into
// $KESTRILON_SAMPLES_DIR, for scripts/screenshots/reports.sh to render.
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/FrameDriver.h"

#include "app/ShellOpen.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Screenshots, Reports)
{
    const char* folder = std::getenv("KESTRILON_SAMPLES_DIR");
    ASSERT_NE(folder, nullptr);
    const wxString out = wxString::FromUTF8(folder) + "/";
    SetShellOpener([](const wxString&, bool) { return true; });
    FrameDriver driver;
    driver.frame().name1 = "Sydney & <Bondi>";
    for (int page = 0; page < 4; ++page)
    {
        driver.SelectPage(page);
        for (const char* ext : {"pdf", "htm"})
        {
            FileDialogAnswer answer({out + wxString::Format("report-page%d.%s", page, ext)});
            driver.Menu(MainFrame::ID_SAVE_REPORT);
        }
    }
    driver.SelectPage(0);
    driver.Menu(MainFrame::ID_GLOBE_VIEW);
    {
        FileDialogAnswer answer({out + "report-globe.pdf"});
        driver.Menu(MainFrame::ID_SAVE_REPORT);
    }
    for (const char* ext : {"pdf", "htm"})
    {
        FileDialogAnswer answer({KESTRILON_TEST_DATA_DIR "/batch-sites.txt", out + "batch." + ext});
        driver.Menu(MainFrame::ID_BATCH_REPORT);
    }
    SetShellOpener({});
}
