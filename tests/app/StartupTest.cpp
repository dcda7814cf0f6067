// The program's start-up: the splash comes first, painted before the main
// window's set-up begins, which runs under it; it closes itself after about
// a second, then the main window shows.
#include "app/DataFolder.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "pages/AboutDialog.h"

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/html/helpctrl.h>
#include <wx/modalhook.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The main window, if it has been created.
MainFrame* ExistingMainFrame()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<MainFrame*>(window))
            return frame;
    return nullptr;
}

// Watches the splash: when it opens and closes, whether the main window
// existed when it was first painted, and whether it was hidden until it closed.
class SplashWatch : public wxModalDialogHook, public wxEventFilter
{
public:
    SplashWatch()
    {
        wxModalDialogHook::Register();
        wxEvtHandler::AddFilter(this);
    }
    ~SplashWatch() override
    {
        wxEvtHandler::RemoveFilter(this);
        wxModalDialogHook::Unregister();
    }

    int dialogs = 0;
    bool splash = false;
    bool painted = false;
    bool frameExistedAtFirstPaint = true;
    bool frameHiddenUntilClosed = false;
    Clock::time_point opened, closed;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++dialogs;
        auto* about = dynamic_cast<AboutDialog*>(dialog);
        splash = about && about->splash;
        opened = Clock::now();
        return wxID_NONE; // shown for real
    }
    void Exit(wxDialog*) override
    {
        closed = Clock::now();
        const MainFrame* frame = ExistingMainFrame();
        frameHiddenUntilClosed = frame && !frame->IsShown();
    }
    int FilterEvent(wxEvent& event) override
    {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (!painted && event.GetEventType() == wxEVT_PAINT && window &&
            dynamic_cast<AboutDialog*>(wxGetTopLevelParent(window))) {
            painted = true;
            frameExistedAtFirstPaint = ExistingMainFrame() != nullptr;
        }
        return Event_Skip;
    }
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
    EXPECT_TRUE(watch.painted);
    EXPECT_FALSE(watch.frameExistedAtFirstPaint);
    EXPECT_TRUE(watch.frameHiddenUntilClosed);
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
