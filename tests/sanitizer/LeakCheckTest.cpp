// The leak check of the sanitizer build with the tests' suppressions, on the
// path every report's text takes (LeakProbe.cpp): the caches pango, cairo and
// fontconfig keep for the life of the process pass, and a block of ours lost
// there is reported, also where pango calls our code or where pango or cairo
// made the block for us. A report's stack ends at the first frame of a
// system library, so a suppression of pango, cairo or GLib, or one matching
// a name of ours, would hide one of these.
#include "tests/support/ShellCommand.h"

#include <gtest/gtest.h>

#include <string>

TEST(LeakCheck, ReportsOurLeaksOnTheTextPathAndNoneOfTheLibraries)
{
    const struct
    {
        const char* lost;     // what the probe loses
        const char* reported; // a frame the report names; null: no report
    } cases[] = {
        {"nothing", nullptr},
        {"block", "in DrawLabel"},
        {"callback", "in CopyShapeData"},
        {"pango-string", "libglib-2.0.so"},
        {"cairo-path", "libcairo.so"},
    };
    const std::string options =
        "LSAN_OPTIONS=suppressions=" + ShellQuote(KESTRILON_SOURCE_DIR "/tests/sanitizer/lsan.supp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lost);
        const CommandResult run = RunCommand(options + " " + ShellQuote(KESTRILON_LEAK_PROBE) + " " + c.lost);
        if (!c.reported) {
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
            continue;
        }
        EXPECT_NE(run.status, 0) << run.output;
        const size_t report = run.output.find("ERROR: LeakSanitizer: detected memory leaks");
        ASSERT_NE(report, std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reported, report), std::string::npos) << run.output;
    }
}
