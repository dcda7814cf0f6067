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

#include <cstdio>
#include <cstdlib>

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

    wxApp::SetInstance(CreateTestApp());
    // Said, not only returned: a run that fails before any test must show why.
    if (!wxEntryStart(argc, argv)) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "the toolkit did not start on display \"%s\"\n", display ? display : "");
        return 1;
    }
    if (!wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the test application did not start\n");
        return 1;
    }
    TestLog::Install();
    wxSetAssertHandler(FailOnAssert);

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
