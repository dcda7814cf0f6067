// Shows the windows of Help > Check for Updates and the program's log boxes,
// while scripts/screenshots/update-check.sh captures the screen: the offer
// of a newer version in the real GTK message box, the progress window while
// a server that never answers is awaited, the box saying the program is up
// to date, the toolkit's log window with the details of a failed check, and
// the error box of a site file that cannot be read. A program showing a box
// ends itself from inside the box's own loop.
#include "tests/app/FrameDriver.h"

#include "app/CheckUpdatesWxurl.h"
#include "app/MyAppTraits.h"
#include "app/ShellOpen.h"
#include "tests/app/ExportTestSupport.h"
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/VersionServer.h"
#include "tests/support/FindWindows.h"
#include "tests/support/RealInput.h"

#include <gtest/gtest.h>
#include <wx/collpane.h>
#include <wx/timer.h>

#include <cstdlib>
#include <memory>

namespace {

// Runs the command and shows what it logged in the program's own log target,
// as the main loop does once idle; the program ends after the capture.
void RunAndShowLog(FrameDriver& driver, int command, std::unique_ptr<VersionServer>& server)
{
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&server](wxTimerEvent&) {
        server.reset();
        std::_Exit(0);
    });
    end.StartOnce(8000);
    // The details of a log window opened as a user opens them.
    wxTimer details;
    details.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        if (auto* window = ShownTopLevel<wxDialog>())
            if (auto panes = All<wxCollapsiblePane>(window); !panes.empty())
                RealInput::Click(*panes[0], wxPoint(12, panes[0]->GetSize().y / 2));
    });
    details.StartOnce(1500);
    delete wxLog::SetActiveTarget(MyAppTraits().CreateLogTarget());
    driver.Menu(command);
    wxLog::FlushActive();
    ADD_FAILURE() << "no box was shown";
}

} // namespace

TEST(Screenshots, UpdateOffer)
{
    auto server = std::make_unique<VersionServer>();
    ASSERT_TRUE(server->Ok());
    CheckUpdates::SetVersionListForTests(server->Publish("versions.txt", "Kestrilon,4\n"));
    SetShellOpener([](const wxString&, bool) { return true; });
    FrameDriver driver;
    RunAndShowLog(driver, MainFrame::ID_CHECK_UPDATES, server);
}

TEST(Screenshots, UpdateProgress)
{
    VersionServer server;
    ASSERT_TRUE(server.Ok());
    CheckUpdates::SetVersionListForTests(server.Publish("silent-versions.txt", ""));
    FrameDriver driver;
    driver.Menu(MainFrame::ID_CHECK_UPDATES); // the check gives up after its time
}

TEST(Screenshots, UpdateCurrent)
{
    auto server = std::make_unique<VersionServer>();
    ASSERT_TRUE(server->Ok());
    CheckUpdates::SetVersionListForTests(server->Publish("versions.txt", "Kestrilon,3.4\n"));
    FrameDriver driver;
    RunAndShowLog(driver, MainFrame::ID_CHECK_UPDATES, server);
}

TEST(Screenshots, UpdateFailure)
{
    std::unique_ptr<VersionServer> none;
    ClosedPort closed;
    CheckUpdates::SetVersionListForTests(closed.Address("soft/versions.txt"));
    FrameDriver driver;
    RunAndShowLog(driver, MainFrame::ID_CHECK_UPDATES, none);
}

TEST(Screenshots, SiteFileError)
{
    std::unique_ptr<VersionServer> none;
    const wxString sites = exporttest::Scratch("unreadable.gpx");
    ASSERT_TRUE(exporttest::WriteText(sites, "<gpx><trk>"));
    FileDialogAnswer files({sites});
    FrameDriver driver;
    RunAndShowLog(driver, MainFrame::ID_USER_SITE, none);
}
