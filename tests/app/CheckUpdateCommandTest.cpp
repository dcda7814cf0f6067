// Help > Check for Updates through the real main window, against version
// lists served by Python's http.server on 127.0.0.1: up to date, an offer
// answered No or Yes, and the failures that end in "No updates found.",
// a redirection among them.
#include "tests/app/FrameDriver.h"

#include "app/CheckUpdatesWxurl.h"
#include "app/MainApp.h"
#include "app/ShellOpen.h"
#include "tests/app/VersionServer.h"
#include "tests/support/AnswerHook.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/timer.h>

#include <optional>

#include <string>
#include <utility>
#include <vector>

namespace {

using Opened = std::vector<std::pair<wxString, bool>>;

// The messages logged since the last Clear, with their levels.
std::vector<std::pair<wxLogLevel, std::string>> Logged()
{
    std::vector<std::pair<wxLogLevel, std::string>> logged;
    for (const auto& m : TestLog::Messages())
        logged.emplace_back(m.level, m.text);
    return logged;
}

const std::string Offer4 =
    "A newer version of Kestrilon (4) is available.\n\nDo you want to go online to download it?\n";

class CheckUpdateCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Ok()) << "python3 tests/app/serve_versions.py did not start";
        SetShellOpener([this](const wxString& path, bool browser) {
            opened.emplace_back(path, browser);
            return true;
        });
        TestLog::Clear();
    }
    void TearDown() override
    {
        SetShellOpener(nullptr);
        CheckUpdates::SetVersionListForTests(wxString());
    }

    // Runs the command on this published list, answering any box with `answer`;
    // the boxes it showed.
    std::vector<AnswerHook::Seen> Check(const wxString& versionList, int answer = wxID_NO)
    {
        CheckUpdates::SetVersionListForTests(versionList);
        TestLog::Clear();
        opened.clear();
        AnswerHook hook(answer);
        driver.Menu(MainFrame::ID_CHECK_UPDATES);
        return hook.seen;
    }

    VersionServer server;
    PatientChecks patience;
    FrameDriver driver;
    MainFrame& f = driver.frame();
    Opened opened;
};

} // namespace

TEST_F(CheckUpdateCommand, ComparesThePublishedVersionWithTheProgramsAsNumbers)
{
    ASSERT_EQ(wxGetApp().version, "3.4");
    const std::string upToDate = "Kestrilon is up to date.";
    const std::string noUpdates = "No updates found.";
    const struct
    {
        const char* name;
        const char* list;
        std::string message; // logged at message level; empty when the offer is made
    } cases[] = {
        {"same.txt", "Kestrilon,3.4\n", upToDate},
        {"trailing-zero.txt", "Kestrilon,3.40\n", upToDate},     // 3.40 = 3.4
        {"three-ten.txt", "Kestrilon,3.10\n", upToDate},         // 3.1 < 3.4
        {"older.txt", "Kestrilon,2\n", upToDate},
        {"newer.txt", "Kestrilon,4\n", ""},
        {"newer-later-line.txt", "kestrilon,9\nKestrilon Pro,4\n", ""},
        {"letter.txt", "Kestrilon,3.5b\n", noUpdates},
        {"inner-blank.txt", "Kestrilon,\"3 5\"\n", noUpdates},
        {"two-points.txt", "Kestrilon,3.4.1\n", noUpdates},
        // Letters the C library would read as numbers are no version either.
        {"infinity.txt", "Kestrilon,inf\n", noUpdates},
        {"exponent.txt", "Kestrilon,1e1\n", noUpdates},
        {"hexadecimal.txt", "Kestrilon,0x10\n", noUpdates},
        {"no-line.txt", "Other,9\n", noUpdates},
        {"empty-version.txt", "Kestrilon,\n", noUpdates},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto boxes = Check(server.Publish(c.name, c.list));
        if (c.message.empty()) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].messageBox);
            EXPECT_EQ(boxes[0].message, Offer4);
            EXPECT_TRUE(Logged().empty());
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(Logged(), (std::vector<std::pair<wxLogLevel, std::string>>{{wxLOG_Message, c.message}}));
        }
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(CheckUpdateCommand, TheOfferAnsweredYesOpensTheProductPageInTheBrowser)
{
    EXPECT_EQ(wxGetApp().productPage, "http://" KESTRILON_UPDATE_HOST "/soft/kestrilon/");
    const auto boxes = Check(server.Publish("newer.txt", "Kestrilon,4\n"), wxID_YES);
    ASSERT_EQ(boxes.size(), 1u);
    const auto& box = boxes[0];
    EXPECT_EQ(box.message, Offer4);
    EXPECT_EQ(box.caption, "Update Available");
    EXPECT_TRUE(box.style & wxYES_NO);
    EXPECT_FALSE(box.style & (wxICON_INFORMATION | wxICON_WARNING | wxICON_ERROR | wxICON_QUESTION));
    EXPECT_TRUE(box.icon);
    EXPECT_EQ(opened, (Opened{{wxGetApp().productPage, true}}));
    EXPECT_TRUE(Logged().empty());
}

TEST_F(CheckUpdateCommand, AnUnreachableServerGivesTheConnectionErrorAndNoUpdates)
{
    ClosedPort closed;
    const wxString url = closed.Address("soft/versions.txt");
    const auto boxes = Check(url);
    EXPECT_TRUE(boxes.empty());
    // Both wait together for the log to be shown.
    EXPECT_EQ(Logged(), (std::vector<std::pair<wxLogLevel, std::string>>{
                            {wxLOG_Error, "Connection error: " + url.utf8_string()},
                            {wxLOG_Message, "No updates found."}}));
}

TEST_F(CheckUpdateCommand, TheWindowsStateIsUntouched)
{
    const double lat1 = f.lat1, lon1 = f.lon1, lat2 = f.lat2, lon2 = f.lon2, distance = f.distance;
    const int page = f.currentPage;
    Check(server.Publish("newer.txt", "Kestrilon,4\n"), wxID_YES);
    EXPECT_EQ(f.lat1, lat1);
    EXPECT_EQ(f.lon1, lon1);
    EXPECT_EQ(f.lat2, lat2);
    EXPECT_EQ(f.lon2, lon2);
    EXPECT_EQ(f.distance, distance);
    EXPECT_EQ(f.currentPage, page);
    EXPECT_TRUE(f.IsEnabled()); // input comes back after the check
}

TEST_F(CheckUpdateCommand, NoInputReachesTheWindowWhileTheServerIsAwaited)
{
    CheckUpdates::SetVersionListForTests(server.Publish("slow-versions.txt", "Kestrilon,3.4\n"));
    // In a running main loop the toolkit's sockets dispatch events while
    // they wait for the server; a timer looks at the window meanwhile.
    std::optional<bool> enabledWhileWaiting;
    wxTimer probe;
    probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { enabledWhileWaiting = f.IsEnabled(); });
    wxTheApp->CallAfter([&] {
        // Started with the command, so it can only come while the server is awaited.
        probe.StartOnce(300);
        driver.Menu(MainFrame::ID_CHECK_UPDATES);
        wxTheApp->ExitMainLoop();
    });
    wxTheApp->MainLoop();
    ASSERT_TRUE(enabledWhileWaiting.has_value()) << "the check did not wait for the server";
    EXPECT_FALSE(*enabledWhileWaiting);
    EXPECT_TRUE(f.IsEnabled());
    EXPECT_EQ(Logged(), (std::vector<std::pair<wxLogLevel, std::string>>{{wxLOG_Message, "Kestrilon is up to date."}}));
}

TEST_F(CheckUpdateCommand, ARedirectionIsNoVersionListEvenWithAVersionLineInItsBody)
{
    const struct
    {
        const char* name;
        const char* body;
    } cases[] = {{"status-302-with-list.txt", "Kestrilon,4\n"}, {"status-302-plain.txt", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString url = server.Publish(c.name, c.body);
        EXPECT_TRUE(Check(url).empty()); // no offer
        EXPECT_EQ(Logged(), (std::vector<std::pair<wxLogLevel, std::string>>{
                                {wxLOG_Error, "An error occurred during negotiation: " + url.utf8_string()},
                                {wxLOG_Message, "No updates found."}}));
        EXPECT_TRUE(opened.empty());
    }
}
