// A file the user may write, in a folder where the user may not create
// files (a shared folder, say). No temporary can be made beside it, so it is
// written in place once its new text is whole; a file the user may not
// write, or a new one, is refused with a message naming the folder. The
// save was refused with "Error - Failed to open file:", blaming the file,
// and so was the choice of the file in the save dialog.
#include "fileio/FilePaths.h"
#include "fileio/TextFileWriter.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"
#include "tests/support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The messages logged since the last Clear, one after another.
std::string LoggedText()
{
    std::string text;
    for (const LoggedMessage& message : TestLog::Messages())
        text += message.text + "|";
    return text;
}

TEST(ReadOnlyFolder, AWritableFileIsWrittenInPlaceAndOthersAreRefusedNamingTheFolder)
{
    const std::string folder = testfiles::Path("read-only-folder").utf8_string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string mine = folder + "/mine.csv", theirs = folder + "/theirs.csv", fresh = folder + "/new.csv";
    testfiles::Write("read-only-folder/mine.csv", "old contents\n");
    testfiles::Write("read-only-folder/theirs.csv", "their contents\n");
    chmod(mine.c_str(), 0640);
    if (unprivileged::SwitchesUser()) {
        // Root's folder, which nobody may read but not add to; one file
        // given to nobody.
        ASSERT_EQ(chown(mine.c_str(), unprivileged::Nobody, unprivileged::NoGroup), 0);
        chmod(folder.c_str(), 0755);
    } else {
        chmod(theirs.c_str(), 0444);
        chmod(folder.c_str(), 0555);
    }
    struct stat before {};
    stat(mine.c_str(), &before);

    std::string why;
    const auto report = unprivileged::Run(
        [&] {
            std::ostringstream failures;
            const auto expect = [&](bool holds, const std::string& what) {
                if (!holds)
                    failures << what << "\n";
            };
            if (access(folder.c_str(), X_OK) != 0)
                return std::string("the test folder is out of this user's reach: ") + folder;
            expect(access(folder.c_str(), W_OK) != 0, "the folder takes new files: the case is not made");

            // Saved over, in place.
            TestLog::Clear();
            {
                TextFileWriter out(mine);
                expect(out.IsOpened(), "the writable file was not opened: " + LoggedText());
                out.Write("new contents\n");
                expect(out.Finish(), "the writable file was not saved: " + LoggedText());
            }
            expect(testfiles::Read(mine) == "new contents\n", "the file holds " + testfiles::Read(mine));
            expect(TestLog::Messages().empty(), "messages: " + LoggedText());

            // Whole or not at all: a disk that runs full before the text is
            // written keeps the old text.
            TestLog::Clear();
            {
                TextFileWriter out(mine);
                out.Write(std::string(1 << 16, 'n'));
                FileSizeLimit limit(4096);
                expect(!out.Finish(), "a save to a full disk succeeded");
            }
            expect(testfiles::Read(mine) == "new contents\n", "after a full disk the file holds "
                                                                   + testfiles::Read(mine).substr(0, 40));
            expect(LoggedText() == "Error Writing to File:\n" + mine + "|", "full disk: " + LoggedText());

            // A file this user may not write, and a new file: refused.
            TestLog::Clear();
            {
                TextFileWriter out(theirs);
                expect(!out.IsOpened() && !out.Finish(), "a file the user may not write was saved");
            }
            expect(LoggedText() == "Error - Failed to open file:\n" + theirs + "|", "theirs: " + LoggedText());
            TestLog::Clear();
            {
                TextFileWriter out(fresh);
                expect(!out.IsOpened() && !out.Finish(), "a new file was saved");
            }
            expect(LoggedText() == "Error - Failed to open file:\n" + fresh
                                       + "|Error - no write permission on this folder:\n" + folder + "\n|",
                   "new: " + LoggedText());

            // The save dialog's check lets the first through and says why not to the others.
            TestLog::Clear();
            expect(CanWriteFile(wxString::FromUTF8(mine)), "the check refuses the writable file: " + LoggedText());
            expect(!CanWriteFile(wxString::FromUTF8(fresh)), "the check lets a new file through");
            expect(!CanWriteFile(wxString::FromUTF8(theirs)), "the check lets the file of another through");
            expect(LoggedText() == "Error - no write permission on this folder:\n" + fresh
                                       + "\n|Error - no write permission on this folder:\n" + theirs + "\n|",
                   "check: " + LoggedText());
            return failures.str();
        },
        why);
    chmod(folder.c_str(), 0755);
    if (!report)
        GTEST_SKIP() << why << ": the case of a user who may not write in the folder is not run";
    EXPECT_EQ(*report, "");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"mine.csv", "theirs.csv"}));
    struct stat after {};
    stat(mine.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not written in place";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
}

// A real disk that runs full under such a save: the old text stays, and the
// write is blamed, not the folder, which played no part in the failure. The
// folder's permission was named after the write error, sending the user to
// mend the folder.
TEST(ReadOnlyFolder, AFullDiskUnderAFileWrittenInPlaceIsAFailedWrite)
{
    const SmallDisk disk(testfiles::Path("full-read-only-folder").utf8_string());
    SKIP_WITHOUT_SMALL_DISK(disk);
    const std::string old = "old contents\n", mine = disk.Path("mine.csv");
    ASSERT_TRUE(FullDiskOfNobodysFiles(disk, {"mine.csv"}, old));

    std::string why;
    const auto report = unprivileged::Run(
        [&] {
            if (access(disk.Path(".").c_str(), W_OK) == 0)
                return std::string("the folder takes new files: the case is not made\n");
            TestLog::Clear();
            TextFileWriter out(mine);
            out.Write(std::string(1 << 16, 'n'));
            if (!out.IsOpened() || out.Finish())
                return "the save did not fail as a write in place: " + LoggedText() + "\n";
            return LoggedText() == "Error Writing to File:\n" + mine + "|" ? std::string()
                                                                          : "messages: " + LoggedText() + "\n";
        },
        why);
    if (!report)
        GTEST_SKIP() << why << ": the full disk under a user who may not write the folder is not run";
    EXPECT_EQ(*report, "");
    EXPECT_EQ(testfiles::Read(mine), old);
    EXPECT_EQ(disk.Names(), std::set<std::string>{"mine.csv"});
}

} // namespace
