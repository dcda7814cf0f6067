// The program's start-up: the splash comes first, painted before the main
// window's set-up begins, which runs under it; its own timer closes it after
// a second (or once the set-up is done, on a machine slower than that), then
// the main window shows. How fast the set-up is, is the benchmarks' business.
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
// existed when it was first painted, the time its timer was set to then,
// whether the timer had fired when it closed, and whether the main window
// was hidden until it closed.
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
    int timerMilliseconds = 0; // at the first paint; 0 when not running
    bool closedByItsTimer = false;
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
    void Exit(wxDialog* dialog) override
    {
        closed = Clock::now();
        // The timer is released when it fires.
        auto* about = dynamic_cast<AboutDialog*>(dialog);
        closedByItsTimer = about && !about->timer;
        const MainFrame* frame = ExistingMainFrame();
        frameHiddenUntilClosed = frame && !frame->IsShown();
    }
    int FilterEvent(wxEvent& event) override
    {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        auto* about = window ? dynamic_cast<AboutDialog*>(wxGetTopLevelParent(window)) : nullptr;
        if (!painted && event.GetEventType() == wxEVT_PAINT && about) {
            painted = true;
            frameExistedAtFirstPaint = ExistingMainFrame() != nullptr;
            if (about->timer && about->timer->IsRunning())
                timerMilliseconds = about->timer->GetInterval();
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
    EXPECT_EQ(watch.timerMilliseconds, 1000);
    EXPECT_TRUE(watch.closedByItsTimer);
    EXPECT_GE(std::chrono::duration<double>(watch.closed - watch.opened).count(), 1.0);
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
