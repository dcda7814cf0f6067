// The file messages and the writing sink: a failed open or write is said,
// once, and a failed save leaves the file it was to replace as it was.
#include "fileio/FileMessages.h"
#include "fileio/TextFileWriter.h"
#include "tests/support/TestFiles.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace {

// A fresh, empty folder of the test run.
std::string Folder(const std::string& name)
{
    // A path under the test files, emptied and made again on each call, so a case run in a loop,
    // or a run after an earlier one, starts with no files left behind.
    const std::string folder = testfiles::Path(name).ToStdString();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Bare file names, not paths, go into a set, so comparing them ignores the order the directory
// lists them in.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t ModeOf(const std::string& path)
{
    // Zeroed first, so if stat fails the mode read is 0.
    struct stat status {};
    stat(path.c_str(), &status);
    // 07777 keeps the permission, set-id and sticky bits and drops the file type bits, so a
    // regular file saved with 0640 compares equal to 0640.
    return status.st_mode & 07777;
}

// Each message function must log exactly one error: its heading, a line end, then the path as
// given. The space in the path shows the path is neither quoted nor split. Only the
// write-permission message ends with a further line end.
TEST(FileMessages, EachLogsOneErrorWithThePathOnItsSecondLine)
{
    struct Case
    {
        void (*log)(const wxString&);
        const char* text;
    } cases[] = {
        {OpenFailedMessage, "Error - Failed to open file:\n/tmp/a b.txt"},
        {FileNotFoundMessage, "Error - File not found:\n/tmp/a b.txt"},
        {FileWriteErrorMessage, "Error Writing to File:\n/tmp/a b.txt"},
        {FileReadErrorMessage, "Error Reading from File:\n/tmp/a b.txt"},
        {NotAFileMessage, "Error - Not a regular file:\n/tmp/a b.txt"},
        {FileTooLargeMessage, "Error - File too large to load:\n/tmp/a b.txt"},
        {NoFolderWritePermissionMessage, "Error - no write permission on this folder:\n/tmp/a b.txt\n"},
        {DefaultViewerFailMessage, "Failed to open file in default viewer:\n/tmp/a b.txt"},
    };
    for (const Case& c : cases) {
        // Cleared in each round, so the one message counted is this call's.
        TestLog::Clear();
        c.log("/tmp/a b.txt");
        const auto& messages = TestLog::Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].level, wxLOG_Error);
        EXPECT_EQ(messages[0].text, c.text);
    }
}

TEST(TextFileWriter, WritesUtf8BytesAfterTheMark)
{
    const wxString path = testfiles::Path("sink.txt");
    TestLog::Clear();
    {
        TextFileWriter out(path);
        ASSERT_TRUE(out.IsOpened());
        // The mark is three bytes, written ahead of any text, and the text then goes out as UTF-8
        // after it.
        EXPECT_EQ(WriteUTF8BOM(out.File()), 3u);
        out.Write(wxString::FromUTF8("Z\xC3\xBCrich\n"));
        EXPECT_FALSE(out.Failed());
        EXPECT_TRUE(out.Finish());
    }
    EXPECT_EQ(testfiles::Read(path), "\xEF\xBB\xBFZ\xC3\xBCrich\n");
    // A save that succeeds logs nothing.
    EXPECT_TRUE(TestLog::Messages().empty());
}

// A full disk shows only when the buffered bytes go out: the flush or the
// close must fail the write, with the program's message and no double close.
TEST(TextFileWriter, AFullDiskIsAFailedWrite)
{
    TestLog::Clear();
    // The open succeeds on /dev/full, and so does the write while its bytes stay in the buffer;
    // only Finish meets the lack of room.
    TextFileWriter out("/dev/full");
    ASSERT_TRUE(out.IsOpened());
    out.Write("a short line\n");
    EXPECT_FALSE(out.Finish());
    const auto& messages = TestLog::Messages();
    // Exactly one message: a failing flush and a failing close must not each log it.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error Writing to File:\n/dev/full");
}

TEST(TextFileWriter, AFileThatCannotBeOpenedSaysSo)
{
    // A file where a folder must be: no write permission is needed to fail.
    const wxString blocker = testfiles::Write("blocker", "x");
    // The parent path is a regular file, so the open fails whatever the permissions.
    TestLog::Clear();
    TextFileWriter out(blocker + "/inside.txt");
    EXPECT_FALSE(out.IsOpened());
    // Finish on a writer that never opened returns false and adds no second message.
    EXPECT_FALSE(out.Finish());
    const auto& messages = TestLog::Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error - Failed to open file:\n" + (blocker + "/inside.txt").ToStdString());
}

// Regression: the target was opened in place, so a save that failed half-way
// left the old file cut short.
TEST(TextFileWriter, AFailedSaveLeavesTheOldFileAndNoTemporary)
{
    // Each save writes 64 KiB, far more than the 4096-byte limit that some cases set, so those
    // saves cannot fit.
    const std::string old = "old contents\n", large(1 << 16, 'n');
    const struct
    {
        const char* why;
        std::function<bool(TextFileWriter&)> save;
        size_t messages;
    } cases[] = {
        {"a disk that runs full at the flush",
         [&](TextFileWriter& out) {
             // The limit lives only while the lambda runs. The single 64 KiB write is expected to
             // stay buffered, so the failure comes at Finish.
             FileSizeLimit limit(4096);
             out.Write(large.data(), large.size());
             return out.Finish();
         },
         1},
        {"a disk that runs full at a write",
         [&](TextFileWriter& out) {
             FileSizeLimit limit(4096);
             // Up to four writes, stopping at the first that fails; the case needs the failure to
             // show in Failed before Finish is called.
             for (int i = 0; i < 4 && !out.Failed(); ++i)
                 out.Write(large.data(), large.size());
             EXPECT_TRUE(out.Failed());
             return out.Finish();
         },
         1},
        {"a save given up before its end",
         [&](TextFileWriter& out) {
             // Returns false without calling Finish. The writer's destructor at the end of the
             // block must then drop the temporary and leave the old file, logging nothing.
             out.Write(large.data(), large.size());
             return false;
         },
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A new folder for each case, so the names checked belong to this case only.
        const std::string folder = Folder("failed-save"), target = folder + "/list.txt";
        testfiles::Write("failed-save/list.txt", old);
        TestLog::Clear();
        {
            TextFileWriter out(target);
            ASSERT_TRUE(out.IsOpened());
            EXPECT_FALSE(c.save(out));
        }
        // Checked after the writer is gone: the old contents must be whole, and list.txt must be
        // the only name left.
        EXPECT_EQ(testfiles::Read(target), old);
        EXPECT_EQ(NamesIn(folder), std::set<std::string>{"list.txt"});
        ASSERT_EQ(TestLog::Messages().size(), c.messages);
        // Only the disk-full cases log; a save that is given up is silent.
        if (c.messages)
        {
            EXPECT_EQ(TestLog::Messages()[0].text, "Error Writing to File:\n" + target);
        }
    }
}

// The same on a real file system that runs out of room (a small tmpfs).
TEST(TextFileWriter, AFullDiskLeavesTheOldFileAndNoTemporary)
{
    const SmallDisk disk(Folder("small-disk") + "/disk");
    // The test is skipped where the small disk cannot be had.
    SKIP_WITHOUT_SMALL_DISK(disk);
    const std::string old = "old contents\n", target = disk.Path("list.txt");
    // The old file goes onto the disk before it is filled, so only the new save lacks room.
    std::ofstream(target, std::ios::binary) << old;
    disk.Fill();
    TestLog::Clear();
    {
        TextFileWriter out(target);
        out.Write(std::string(1 << 16, 'n'));
        EXPECT_FALSE(out.Finish());
    }
    EXPECT_EQ(testfiles::Read(target), old);
    EXPECT_EQ(disk.Names(), std::set<std::string>{"list.txt"});
    ASSERT_EQ(TestLog::Messages().size(), 1u);
    EXPECT_EQ(TestLog::Messages()[0].text, "Error Writing to File:\n" + target);
    // With room again the same target saves, so the failed save left nothing in its way.
    disk.Empty();
    TextFileWriter again(target);
    again.Write("new\n");
    EXPECT_TRUE(again.Finish());
    EXPECT_EQ(testfiles::Read(target), "new\n");
}

// An existing file's mode is kept whatever the umask: 0604 stays 0604 under 077. A new file gets
// 0666 less the umask: 0666 & ~022 is 0644, and 0666 & ~077 is 0600.
TEST(TextFileWriter, TheNewFileKeepsTheModeOfTheOldOne)
{
    const struct
    {
        int oldMode; // -1: no file there yet
        mode_t umask;
        mode_t expected;
    } cases[] = {
        {0640, 022, 0640}, {0755, 022, 0755}, {0604, 077, 0604}, {-1, 022, 0644}, {-1, 077, 0600},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::oct << "old " << c.oldMode << ", umask " << c.umask);
        const std::string target = Folder("modes") + "/saved.csv";
        if (c.oldMode >= 0)
        {
            testfiles::Write("modes/saved.csv", "old");
            // The mode is set after the file is written, so the case's mode is the one on disk.
            chmod(target.c_str(), mode_t(c.oldMode));
        }
        // The umask is changed around the whole save, from the writer's creation through Finish.
        // It is put back afterwards so later cases and tests keep the old one.
        const mode_t saved = umask(c.umask);
        TextFileWriter out(target);
        out.Write("new");
        EXPECT_TRUE(out.Finish());
        umask(saved);
        EXPECT_EQ(testfiles::Read(target), "new");
        EXPECT_EQ(ModeOf(target), c.expected);
    }
}

// Saving through a symbolic link replaces the file it points to; the link
// stays a link.
TEST(TextFileWriter, ALinkIsFollowedNotReplaced)
{
    const struct
    {
        const char* why;
        std::vector<std::pair<std::string, std::string>> links; // name, what it points to
        const char* saved;                                       // the name saved through
        const char* real;                                        // the file that must change
        bool realExists;
    } cases[] = {
        {"a relative link", {{"link.txt", "real.txt"}}, "link.txt", "real.txt", true},
        {"a link into another folder", {{"link.txt", "other/real.txt"}}, "link.txt", "other/real.txt", true},
        {"a link to a link", {{"first.txt", "second.txt"}, {"second.txt", "other/real.txt"}}, "first.txt",
         "other/real.txt", true},
        {"a link to a file not there yet", {{"link.txt", "other/new.txt"}}, "link.txt", "other/new.txt", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string folder = Folder("links");
        // Made in every case: links point into it, and it is searched for temporaries at the end.
        std::filesystem::create_directories(folder + "/other");
        if (c.realExists)
            testfiles::Write(wxString("links/") + c.real, "old");
        for (const auto& [name, to] : c.links)
            std::filesystem::create_symlink(to, folder + "/" + name);
        TextFileWriter out(folder + "/" + c.saved);
        out.Write("new");
        EXPECT_TRUE(out.Finish());
        EXPECT_EQ(testfiles::Read(folder + "/" + c.real), "new");
        for (const auto& [name, to] : c.links)
        {
            EXPECT_TRUE(std::filesystem::is_symlink(folder + "/" + name)) << name;
            // The link keeps its exact text, not a resolved path.
            EXPECT_EQ(std::filesystem::read_symlink(folder + "/" + name), to);
        }
        // A leading dot marks a temporary here. Both folders are searched: the link's and the real
        // file's.
        for (const std::string& in : {folder, folder + "/other"})
            for (const std::string& name : NamesIn(in))
                EXPECT_NE(name[0], '.') << "a temporary file left in " << in;
    }
}

// Nothing to write into: one message, at once. Regression: a pipe that no
// program reads made the open wait for ever.
TEST(TextFileWriter, TargetsThatCannotTakeAFileSaySoAtOnce)
{
    const std::string folder = Folder("not-files");
    // Opening a FIFO for writing blocks until some process opens it for reading, and none does
    // here.
    ASSERT_EQ(mkfifo((folder + "/pipe.kml").c_str(), 0600), 0);
    std::filesystem::create_directories(folder + "/folder.kml");
    // A FIFO, a folder and a path whose parent is missing: each must fail at the open, with one
    // message.
    for (const std::string name : {"pipe.kml", "folder.kml", "missing/x.kml"})
    {
        SCOPED_TRACE(name);
        TestLog::Clear();
        TextFileWriter out(folder + "/" + name);
        EXPECT_FALSE(out.IsOpened());
        EXPECT_FALSE(out.Finish());
        ASSERT_EQ(TestLog::Messages().size(), 1u);
        EXPECT_EQ(TestLog::Messages()[0].text, "Error - Failed to open file:\n" + folder + "/" + name);
    }
    // The failed opens created nothing; only the pipe and the folder made above are there.
    EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"folder.kml", "pipe.kml"}));
}

} // namespace
