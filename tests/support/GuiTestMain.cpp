// Test entry point for tests that need the toolkit: starts a wx application
// of its own, captures the log and turns toolkit assertions into failures.
// Listing the tests needs no display, so it is answered before wx starts.
#include "tests/support/GuiTestApp.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& func,
                  const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": "
        << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

// Says on stderr what did not start, and whether the display opens now: one
// that opens a moment later was busy rather than absent.
int StartFailed(const char* what)
{
    const char* display = std::getenv("DISPLAY");
    Display* x = XOpenDisplay(nullptr);
    const char* now = x ? "it opens now" : std::strerror(errno);
    std::fprintf(stderr, "%s did not start on display \"%s\" (%s)\n", what,
                 display ? display : "", now);
    if (x)
        XCloseDisplay(x);
    return 1;
}

} // namespace

// Weak: a test binary's own definition takes its place.
__attribute__((weak)) wxApp* CreateTestApp()
{
    return new TestApp;
}

int main(int argc, char** argv)
{
    ApplyTestEnvironment(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    // Until the test log takes over, wx reports to stderr.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxApp::SetInstance(CreateTestApp());
    // Said, not only returned: a run that fails before any test must show why.
    if (!wxEntryStart(argc, argv))
        return StartFailed("the toolkit");
    if (!wxTheApp->CallOnInit())
        return StartFailed("the test application");
    TestLog::Install();
    wxSetAssertHandler(FailOnAssert);

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
