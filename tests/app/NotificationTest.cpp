// The main window's short notices ("Hires map not found, using lores map."
// at start-up without the picture): a desktop notification with a warning
// icon for 5 seconds while a notification server runs, else a warning in the
// log, so the notice is never lost.
#include "tests/app/FrameDriver.h"

#include "app/MainApp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>

namespace {

const std::string Notice = "Hires map not found, using lores map.";

// Starts the main window with no picture in the data folder.
class NoticeAtStartUp : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = wxGetApp().programFolder;
        wxGetApp().programFolder = wxFileName::GetTempDir() + "/kestrilon-no-such-folder";
        TestLog::Clear();
    }
    void TearDown() override { wxGetApp().programFolder = folder; }

    wxString folder;
};

} // namespace

TEST_F(NoticeAtStartUp, IsShownAsADesktopNotificationWhileAServerRuns)
{
    ChildProcess server({KESTRILON_NOTIFICATION_SERVER});
    std::string line;
    ASSERT_TRUE(server.ReadLine(line) && line == "ready") << "the notification server did not start";
    FrameDriver driver;
    ASSERT_TRUE(driver.frame().directXAvailable) << "the notice comes with the OpenGL view";
    // Application, title, text, icon, urgency (1 normal), time shown in ms.
    ASSERT_TRUE(server.ReadLine(line)) << "no notification arrived";
    EXPECT_EQ(line, "Kestrilon\tKestrilon\t" + Notice + "\tdialog-warning\t1\t5000");
    EXPECT_FALSE(TestLog::Contains(Notice));
}

TEST_F(NoticeAtStartUp, GoesToTheLogWithoutANotificationServer)
{
    FrameDriver driver;
    ASSERT_TRUE(driver.frame().directXAvailable);
    EXPECT_TRUE(TestLog::Contains(Notice, wxLOG_Warning));
}
