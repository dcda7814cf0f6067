// Shows Help > Check for Updates offering a newer version in the real GTK
// message box, while scripts/screenshots/update-check.sh captures the screen,
// then ends the program from inside the box's own loop; and its progress
// window while a server that never answers is awaited.
#include "tests/app/FrameDriver.h"

#include "app/CheckUpdatesWxurl.h"
#include "app/ShellOpen.h"
#include "tests/app/VersionServer.h"

#include <gtest/gtest.h>
#include <wx/timer.h>

#include <cstdlib>
#include <memory>

TEST(Screenshots, UpdateOffer)
{
    auto server = std::make_unique<VersionServer>();
    ASSERT_TRUE(server->Ok());
    CheckUpdates::SetVersionListForTests(server->Publish("versions.txt", "Kestrilon,4\n"));
    SetShellOpener([](const wxString&, bool) { return true; });
    FrameDriver driver;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&server](wxTimerEvent&) {
        // Nothing can answer the native box from here: stop the server and leave.
        server.reset();
        std::_Exit(0);
    });
    end.StartOnce(8000);
    driver.Menu(MainFrame::ID_CHECK_UPDATES);
    ADD_FAILURE() << "no box was shown";
}

TEST(Screenshots, UpdateProgress)
{
    VersionServer server;
    ASSERT_TRUE(server.Ok());
    CheckUpdates::SetVersionListForTests(server.Publish("silent-versions.txt", ""));
    FrameDriver driver;
    driver.Menu(MainFrame::ID_CHECK_UPDATES); // the check gives up after its time
}
