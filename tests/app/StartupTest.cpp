// The program's start-up: the splash is shown while the main window is
// still hidden, closes itself after about a second, then the main window shows.
#include "app/DataFolder.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "pages/AboutDialog.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/modalhook.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Watches the splash: when it opens and closes, and whether the main window was hidden meanwhile.
class SplashWatch : public wxModalDialogHook
{
public:
    SplashWatch() { Register(); }
    ~SplashWatch() override { Unregister(); }

    int dialogs = 0;
    bool splash = false;
    bool frameHiddenWhileOpen = false;
    Clock::time_point opened, closed;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++dialogs;
        auto* about = dynamic_cast<AboutDialog*>(dialog);
        splash = about && about->splash;
        wxWindow* frame = wxTheApp->GetTopWindow();
        frameHiddenWhileOpen = frame && !frame->IsShown();
        opened = Clock::now();
        return wxID_NONE; // shown for real
    }
    void Exit(wxDialog*) override { closed = Clock::now(); }
};

} // namespace

TEST(Startup, SplashThenTheMainWindow)
{
    MainApp& app = wxGetApp();
    SplashWatch watch;
    ASSERT_TRUE(app.MainApp::OnInit());
    auto* frame = dynamic_cast<MainFrame*>(app.GetTopWindow());
    ASSERT_NE(frame, nullptr);

    EXPECT_EQ(watch.dialogs, 1);
    EXPECT_TRUE(watch.splash);
    EXPECT_TRUE(watch.frameHiddenWhileOpen);
    const double seconds = std::chrono::duration<double>(watch.closed - watch.opened).count();
    EXPECT_GE(seconds, 0.95);
    EXPECT_LT(seconds, 2.5);
    EXPECT_TRUE(frame->IsShown());

    EXPECT_EQ(app.GetAppName(), "Kestrilon");
    EXPECT_EQ(app.GetVendorName(), "Tarvine Software");
    EXPECT_EQ(app.buildSuffix, "-dx2304.111");
    EXPECT_EQ(app.programFolder, DataFolder());
    EXPECT_TRUE(app.busyCursor.IsOk());
    EXPECT_NE(app.helpController, nullptr);
    // The help book is read by the first help command, not at start.
    EXPECT_TRUE(app.helpController->GetHelpData()->GetBookRecArray().IsEmpty());
    EXPECT_TRUE(app.aboutNote.empty());

    frame->Destroy();
    wxTheApp->ProcessIdle();
}
