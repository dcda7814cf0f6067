// Help > Check for Updates against servers that do not end their reply, on
// 127.0.0.1 (tests/app/serve_versions.py): the check ends at its own time
// limit with the failure reported, reads no more than the first 64 KiB of a
// reply, and while it waits a progress window offers Cancel, which ends the
// wait at once; the main window takes no input meanwhile.
// The check's time is its own (CheckUpdates::TimeLimit); how much later a
// busy machine gets round to ending it is not. So the tests bound the wait
// from below by that limit, tell by the outcome which limit ended a request,
// and keep wall-clock bounds only as wide guards against a wait that never
// ends: the servers here take 100 s or more over a reply. Only the test of
// the limit runs against it; the others give the request the tests'
// patience, which a busy machine cannot use up.
#include "tests/app/FrameDriver.h"

#include "app/CheckUpdatesWxurl.h"
#include "tests/app/VersionServer.h"
#include "tests/support/FindWindows.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

using Messages = std::vector<std::pair<wxLogLevel, std::string>>;

Messages Logged()
{
    Messages logged;
    for (const auto& m : TestLog::Messages())
        logged.emplace_back(m.level, m.text);
    return logged;
}

// Peak memory of this process so far, in MiB.
double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The program's time limit of a request, in seconds.
const double TimeLimit = std::chrono::duration<double>(CheckUpdates::TimeLimit).count();

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The progress window of the check, if one is open.
wxGenericProgressDialog* ProgressWindow()
{
    return ShownTopLevel<wxGenericProgressDialog>();
}

class UpdateLimits : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.Ok()) << "python3 tests/app/serve_versions.py did not start"; }
    void TearDown() override { CheckUpdates::SetVersionListForTests(wxString()); }

    // Runs the command on the list at url; its seconds.
    double Check(const wxString& url)
    {
        CheckUpdates::SetVersionListForTests(url);
        TestLog::Clear();
        const auto start = std::chrono::steady_clock::now();
        driver.Menu(MainFrame::ID_CHECK_UPDATES);
        return SecondsSince(start);
    }

    VersionServer server;
    PatientChecks patience;
    FrameDriver driver;
    MainFrame& f = driver.frame();
};

} // namespace

TEST_F(UpdateLimits, AReplyThatDoesNotEndWithinTheTimeLimitIsAFailure)
{
    // What the whole check may take, the request's limit included.
    EXPECT_LT(TimeLimit, 10.0);
    CheckUpdates::SetTimeLimitForTests(CheckUpdates::TimeLimit);
    const struct
    {
        const char* name;
        std::string content;
    } cases[] = {
        {"silent-versions.txt", "Kestrilon,4\n"},          // connected, never answers
        {"drip-versions.txt", std::string(2000, 'x')},     // one byte every 0.05 s for 100 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString url = server.Publish(c.name, c.content);
        const double seconds = Check(url);
        EXPECT_GE(seconds, TimeLimit); // the server had the whole time
        // Ended by the limit, not by the server, which goes on for 100 s or more.
        EXPECT_LT(seconds, 45.0);
        EXPECT_EQ(Logged(), (Messages{{wxLOG_Error, "An error occurred during negotiation: " + url.utf8_string()},
                                      {wxLOG_Message, "No updates found."}}));
        EXPECT_TRUE(f.IsEnabled());
    }
}

TEST_F(UpdateLimits, ASlowReplyThatEndsInTimeIsRead)
{
    // 33 bytes of reply, one every 0.05 s: well within the time on a busy machine too.
    Check(server.Publish("drip-short-list.txt", "Kestrilon,3.4\n"));
    EXPECT_EQ(Logged(), (Messages{{wxLOG_Message, "Kestrilon is up to date."}}));
}

TEST_F(UpdateLimits, OnlyTheFirst64KiBOfAHugeReplyAreRead)
{
    // 200 MB without a line break: the first 64 KiB hold no version line.
    const double peak = PeakMiB();
    Check(server.Publish("endless-list.txt", ""));
    if (!UnderAddressSanitizer)
    {
        EXPECT_LT(PeakMiB() - peak, 32.0);
    }
    // No error: the request ended at its byte limit, not at its time limit.
    EXPECT_EQ(Logged(), (Messages{{wxLOG_Message, "No updates found."}}));
}

TEST_F(UpdateLimits, CancelInTheProgressWindowEndsTheWaitAtOnce)
{
    CheckUpdates::SetVersionListForTests(server.Publish("silent-list.txt", "Kestrilon,4\n"));
    TestLog::Clear();
    std::optional<bool> mainWindowEnabled;
    wxString title, message;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxGenericProgressDialog* progress = ProgressWindow();
        if (!progress)
            return;
        auto* cancel = dynamic_cast<wxButton*>(progress->FindWindow(wxID_CANCEL));
        if (!cancel || !cancel->IsShownOnScreen())
            return;
        poll.Stop();
        mainWindowEnabled = f.IsEnabled();
        title = progress->GetTitle();
        message = progress->GetMessage();
        // A real click, as the display server delivers it.
        progress->Raise();
        wxUIActionSimulator mouse;
        mouse.MouseMove(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2);
        wxYield();
        mouse.MouseClick();
    });
    poll.Start(200);
    wxTheApp->CallAfter([&] {
        driver.Menu(MainFrame::ID_CHECK_UPDATES);
        wxTheApp->ExitMainLoop();
    });
    const auto start = std::chrono::steady_clock::now();
    wxTheApp->MainLoop();
    const double seconds = SecondsSince(start);

    ASSERT_TRUE(mainWindowEnabled.has_value()) << "no progress window with Cancel came";
    EXPECT_FALSE(*mainWindowEnabled);
    EXPECT_EQ(title, "Check for Updates");
    EXPECT_EQ(message, "Asking for the latest version of Kestrilon...");
    // At once: before the request's own time was up, which would have been
    // reported as a failure.
    EXPECT_LT(seconds, PatienceSeconds);
    EXPECT_TRUE(Logged().empty()); // the user who cancelled is told nothing
    EXPECT_TRUE(f.IsEnabled());
    EXPECT_EQ(ProgressWindow(), nullptr);
}

TEST_F(UpdateLimits, ALoopEndedFromOutsideEndsTheCheckWithoutAnswer)
{
    // As the program quitting would: the loop that waits for the server is
    // told to end. The request ends with it; nothing of it is left to call back.
    wxTimer quit;
    quit.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxEventLoopBase::GetActive()->Exit(); });
    quit.StartOnce(500);
    const double seconds = Check(server.Publish("silent-quit.txt", "Kestrilon,4\n"));
    // Before the request's own time was up, which would have been reported.
    EXPECT_LT(seconds, PatienceSeconds);
    EXPECT_TRUE(Logged().empty());
    EXPECT_TRUE(f.IsEnabled());
}
