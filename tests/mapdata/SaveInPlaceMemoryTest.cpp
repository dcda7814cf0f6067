// A file the user may write, in a folder that takes no new file from the
// user, is saved in place: its new text is gathered in memory first and
// written over the old one only once it is whole. When that memory could
// not grow, the save went on regardless: the C library's memory stream sets
// no error flag then, and the short counts of the writes were not looked
// at. 400,000 points (14 MB of text) saved under a limit of 90 MB of address
// space left the first 4.2 MB in place of the old text, without a word.
#include "tests/support/Sanitizers.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the helper prints when it saves its 400,000 points to path with this
// many KiB of address space beyond what it holds (no limit when empty).
std::string SaveWithLimitedMemory(const std::string& path, const std::string& kib = "")
{
    const std::string command = std::string(KESTRILON_SAVE_HELPER) + " '" + path + "' " + kib;
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return "the helper did not start";
    std::string text;
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, out)) > 0;)
        text.append(block, n);
    const int status = pclose(out);
    return status == 0 ? text : "the helper ended with status " + std::to_string(status) + ": " + text;
}

TEST(SaveInPlaceMemory, ThatRunsOutKeepsTheOldFileOrSavesAll)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer cannot run with a limited address space";
    const std::string folder = testfiles::Path("in-place-memory").utf8_string();
    const std::string path = folder + "/sites.maplist.txt", old = "-33.8,151.2,Old\n";
    std::filesystem::create_directories(folder);
    testfiles::Write("in-place-memory/sites.maplist.txt", old);
    if (unprivileged::SwitchesUser())
        ASSERT_EQ(chown(path.c_str(), unprivileged::Nobody, unprivileged::NoGroup), 0);
    else
        chmod(folder.c_str(), 0555);

    // The whole text, saved as a new file, which is not written in place.
    const std::string wholePath = testfiles::Path("in-place-memory-whole.maplist.txt").utf8_string();
    ASSERT_EQ(SaveWithLimitedMemory(wholePath), "saved");
    const std::string whole = testfiles::Read(wholePath);
    ASSERT_GT(whole.size(), size_t(12) << 20);

    std::string why;
    const auto report = unprivileged::Run(
        [&] {
            if (access(folder.c_str(), W_OK) == 0)
                return std::string("the folder takes new files: the case is not made\n");
            std::ostringstream failures;
            int kept = 0, saved = 0;
            // From too little memory for the text to plenty, in steps that
            // meet the growth of its buffer at every size.
            for (size_t kib = 1024; kib <= 64 * 1024; kib += kib / 2) {
                const std::string outcome = SaveWithLimitedMemory(path, std::to_string(kib));
                const std::string now = testfiles::Read(path);
                const std::string limit = std::to_string(kib) + " KiB more: ";
                if (outcome == "saved") {
                    ++saved;
                    if (now != whole)
                        failures << limit << "saved, but the file holds " << now.size() << " of "
                                 << whole.size() << " bytes\n";
                } else {
                    ++kept;
                    if (outcome != "Error Writing to File:\n" + path + "|" && outcome != "out of memory")
                        failures << limit << "not saved, with " << outcome << "\n";
                    if (now != old)
                        failures << limit << "not saved, and the old text is gone: " << now.size() << " bytes\n";
                }
                // Each save starts from the old text.
                if (now != old) {
                    FILE* file = std::fopen(path.c_str(), "w");
                    if (!file || std::fputs(old.c_str(), file) < 0 || std::fclose(file) != 0)
                        return failures.str() + "the old text could not be put back\n";
                }
            }
            if (kept == 0 || saved == 0)
                failures << "the limits did not span the save: " << kept << " kept, " << saved << " saved\n";
            return failures.str();
        },
        why);
    chmod(folder.c_str(), 0755);
    if (!report)
        GTEST_SKIP() << why << ": the case of a user who may not write in the folder is not run";
    EXPECT_EQ(*report, "");
}

} // namespace
