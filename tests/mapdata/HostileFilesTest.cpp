// Files no reader may take: a FIFO (a blocking open waits for a writer for
// ever), /dev/zero (never ends), a folder (ext4 gives it a length of 2^63-1)
// and a sparse file far larger than memory. Each load must refuse the file
// at once with a message naming it, under every map data extension.
#include "mapdata/MapList.h"
#include "tests/mapdata/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KESTRILON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRILON_ASAN 1
#endif
#endif

namespace {

enum Outcome { Refused = 0, Loaded = 1, OtherMessage = 2 };

// Loads the file in a child process that a hang or runaway memory cannot
// take the test run with it: the child dies after 10 s and, outside the
// address sanitizer (whose shadow memory needs a vast address space), at
// 1 GB. Returns the Outcome, or 100 + the signal that ended the child.
int LoadInChild(const wxString& path, const std::string& message)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
#ifndef KESTRILON_ASAN
        const rlimit memory{rlim_t(1) << 30, rlim_t(1) << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
        TestLog::Clear();
        MapList list;
        const bool loaded = list.LoadData(path);
        const std::string expected = message + "\n" + path.utf8_string();
        _exit(loaded ? Loaded : TestLog::Contains(expected, wxLOG_Error) ? Refused : OtherMessage);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(HostileFiles, AreRefusedAtOnceWithAMessageNamingThem)
{
    const char* const notAFile = "Error - Not a regular file:";
    const char* const tooLarge = "Error - File too large to load:";
    for (const char* extension : {"kml", "geojson", "json", "gpx", "amg", "txt", "maplist"}) {
        const wxString fifo = testfiles::Path(wxString("fifo.") + extension);
        ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
        const wxString zero = testfiles::Path(wxString("zero.") + extension);
        ASSERT_EQ(symlink("/dev/zero", zero.fn_str()), 0);
        const wxString folder = testfiles::Path(wxString("folder.") + extension);
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        // 100 GB of nothing: a hole, no disk space.
        const wxString huge = testfiles::Write(wxString("huge.") + extension, "");
        ASSERT_EQ(truncate(huge.fn_str(), off_t(100) << 30), 0);

        const struct
        {
            const wxString& path;
            const char* message;
        } cases[] = {{fifo, notAFile}, {zero, notAFile}, {folder, notAFile}, {huge, tooLarge}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path.utf8_string());
            EXPECT_EQ(LoadInChild(c.path, c.message), Refused);
        }
        unlink(fifo.fn_str());
        unlink(zero.fn_str());
        unlink(huge.fn_str());
        rmdir(folder.fn_str());
    }
}

} // namespace
