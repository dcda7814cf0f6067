// The capturing log for map data tests that need no window: the toolkit's
// base is started without a display, so these tests can run side by side.
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/init.h>

namespace {

class LogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        wxInitialize();
        TestLog::Install();
    }
    void TearDown() override { wxUninitialize(); }
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new LogEnvironment);

} // namespace
