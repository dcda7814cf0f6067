// Files no reader may take: a FIFO (a blocking open waits for a writer for
// ever), /dev/zero (never ends), a folder (ext4 gives it a length of 2^63-1)
// and a sparse file far larger than memory. Each load must refuse the file
// at once with a message naming it, under every map data extension.
#include "geodesy/NumberFormat.h"
#include "machine/CgroupMemory.h"
#include "machine/LoadLimit.h"
#include "mapdata/KMLStyleList.h"
#include "mapdata/MapList.h"
#include "tests/support/FailingAllocation.h"
#include "tests/support/LimitedCgroup.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <wx/dir.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum Outcome { Refused, Loaded, OtherMessage, Thrown };

// What InChild gives for a child that did not end cleanly: these plus its
// exit status (the sanitizers end a process with status 1 on a fault, the
// child ends with LeakStatus after a leak), or plus the signal that ended it.
constexpr int ChildFailed = 1000;
constexpr int ChildKilled = 2000;
constexpr int LeakStatus = 23; // the leak checker's own

// Limits the address space of this process to what it holds now and
// `more` bytes beyond. Not under the address sanitizer, whose shadow memory
// needs a vast address space.
void LimitMemory(size_t more)
{
    if (UnderAddressSanitizer)
        return;
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGE_SIZE)) + more;
    const rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);
}

// Runs `work` in a child process that a hang or runaway memory cannot take
// the test run with it: the child dies after 120 s (a load here takes a
// second, a few times that on a busy machine), and has 1 GB of address
// space beyond what it starts with unless `work` limits it further. What
// `work` returns (an Outcome, or a measure) comes back through a pipe, so no
// exit status can pass for it; the child then runs the leak check over what
// it did, which its _exit() would skip, and ends with status 0. Returns what
// `work` returned, or ChildFailed or ChildKilled as above.
int InChild(const std::function<int()>& work)
{
    int result[2];
    if (pipe(result) != 0)
        return ChildFailed;
    const pid_t child = fork();
    if (child < 0) {
        close(result[0]);
        close(result[1]);
        return ChildFailed;
    }
    if (child == 0) {
        close(result[0]);
        alarm(120);
        LimitMemory(size_t(1) << 30);
        TestLog::Clear();
        int outcome = Thrown; // the program would end on an exception here
        try {
            outcome = work();
        } catch (...) {
        }
        // One the test does not get reads there as ChildFailed.
        const ssize_t handed = write(result[1], &outcome, sizeof outcome);
        (void)handed;
        _exit(LeaksFound() ? LeakStatus : 0);
    }
    close(result[1]);
    int status = 0;
    waitpid(child, &status, 0);
    int outcome = 0;
    const bool handed = read(result[0], &outcome, sizeof outcome) == sizeof outcome;
    close(result[0]);
    if (!WIFEXITED(status))
        return ChildKilled + WTERMSIG(status);
    return WEXITSTATUS(status) == 0 && handed ? outcome : ChildFailed + WEXITSTATUS(status);
}

// Loads the file in a child, with `memory` bytes of address space beyond
// what it holds before; returns the Outcome, `message` being the refusal
// expected.
int LoadInChild(const wxString& path, const std::string& message, size_t memory = size_t(1) << 30)
{
    return InChild([&] {
        LimitMemory(memory);
        MapList list;
        const bool loaded = list.LoadData(path);
        const std::string expected = message + "\n" + path.utf8_string();
        return loaded ? Loaded : TestLog::Contains(expected, wxLOG_Error) ? Refused : OtherMessage;
    });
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

// A file of NUL bytes (a disk block never written) holds no text: it gives
// no record, in no time and no memory, under every extension; NULs after the
// lines of a point list add no point at 0, 0. Once a 200 MB file of them
// took 2 GB and 22 s to give one point at 0, 0 named by the NULs.
TEST(HostileFiles, NulBytesAreNoMapData)
{
    const std::string nuls(size_t(4) << 20, '\0');
    for (const char* extension : {"txt", "maplist", "amg", "kml", "gpx", "json"}) {
        SCOPED_TRACE(extension);
        MapList list;
        EXPECT_FALSE(list.LoadData(testfiles::Write(wxString("nuls.") + extension, nuls)));
        EXPECT_TRUE(list.empty());
    }
    MapList list;
    ASSERT_TRUE(list.LoadData(testfiles::Write("padded.txt", "-33.87,151.21,Sydney\n" + nuls)));
    ASSERT_EQ(list.size(), 2u); // the point and its break
    EXPECT_EQ(list.front().name, "Sydney");
}

// A field of /proc/self/status in bytes ("VmRSS:", "VmHWM:"); 0 when unknown.
size_t StatusBytes(const char* field)
{
    const size_t length = std::strlen(field);
    size_t kilobytes = 0;
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, field, length) == 0)
                kilobytes = std::strtoul(line + length, nullptr, 10);
        std::fclose(status);
    }
    return kilobytes * 1024;
}

// Starts measuring the peak resident memory (VmHWM) of a child, which
// starts with the test process's peak and its freed memory, which a load
// would use again unseen: both are dropped. Returns the resident memory.
size_t StartPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusBytes("VmRSS:");
}

// The peak resident memory of loading the file, in a child, in tenths of
// the file's size; with `aboveRecords`, only what the load took beyond the
// records it leaves. Under the address sanitizer, whose quarantine keeps
// freed memory, no peak is measured (0): the load is only checked for
// faults and leaks.
int PeakTenths(const wxString& path, size_t size, bool aboveRecords = false)
{
    return InChild([&] {
        const size_t before = StartPeak();
        MapList list;
        list.LoadData(path);
        if (UnderAddressSanitizer)
            return 0;
        const size_t peak = StatusBytes("VmHWM:"); // while the records are held
        malloc_trim(0);
        const size_t base = aboveRecords ? StatusBytes("VmRSS:") : before;
        return int((peak - std::min(peak, base)) * 10 / size);
    });
}

// The megabytes above a child's start at which the file was loaded
// (`outcome` Loaded) or refused as too large (Refused) under a load limit
// of `limit`; -1 when it was not. Under the address sanitizer no peak is
// measured (0).
int PeakUnderLimit(const wxString& path, size_t limit, Outcome outcome = Refused)
{
    return InChild([&] {
        const size_t before = StartPeak();
        SetLoadLimit(limit);
        MapList list;
        const bool loaded = list.LoadData(path);
        const bool refused
            = !loaded && TestLog::Contains("Error - File too large to load:\n" + path.utf8_string(), wxLOG_Error);
        if (outcome == Loaded ? !loaded : !refused)
            return -1;
        return UnderAddressSanitizer ? 0 : int((StatusBytes("VmHWM:") - before) >> 20);
    });
}

// The megabytes above a child's start at which it loaded the file in
// `cgroup` (and then `loaded` is set, when given), or refused it as too
// large; none, with the failure added, when it did neither or the kernel
// killed it. Under the address sanitizer no peak is measured (0).
std::optional<int> PeakInCgroup(const LimitedCgroup& cgroup, const wxString& path, bool* loaded = nullptr)
{
    // Loaded or Refused in the sign.
    const int outcome = InChild([&] {
        if (!cgroup.Enter())
            return int(ChildFailed);
        const size_t before = StartPeak();
        MapList list;
        const bool loaded = list.LoadData(path);
        const int peak = UnderAddressSanitizer ? 0 : int((StatusBytes("VmHWM:") - before) >> 20);
        if (loaded)
            return peak;
        if (TestLog::Contains("Error - File too large to load:\n" + path.utf8_string(), wxLOG_Error))
            return -1 - peak;
        return int(ChildFailed - 1);
    });
    if (outcome >= ChildFailed - 1) {
        ADD_FAILURE() << (outcome == ChildKilled + SIGKILL ? "killed by the kernel"
                                                            : "neither loaded nor refused as too large")
                      << " (" << outcome << ")";
        return std::nullopt;
    }
    if (loaded)
        *loaded = outcome >= 0;
    return outcome < 0 ? -1 - outcome : outcome;
}

// What a file without records becomes in memory does not depend on what it
// holds: a point list on one line, its name as long as the file, peaked at
// 16 times the file and NUL bytes at 10 times; no more than 3 times now.
TEST(HostileFiles, AFileWithoutRecordsTakesAtMostThreeTimesItsSize)
{
    const size_t size = size_t(32) << 20;
    const struct
    {
        const char* name;
        std::string content;
    } cases[] = {
        {"one-line.txt", "1,2," + std::string(size, 'x')},
        {"nuls.txt", std::string(size, '\0')},
        {"blanks.txt", std::string(size, ' ')}, // 5.2 times, in wide characters whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LE(PeakTenths(testfiles::Write(c.name, c.content), size), 30) << "tenths of the file's size";
    }
}

// One text of many megabytes, written on one line: the coordinates of a
// long track, or a name. Held in wide characters whole, and copied on the
// way, it peaked at 5 to 14 times the file; no more than 3 times now, with
// the records the same. A GeoJSON name was held by the parser, the tree and
// the record at once (4.4 times the file in a FeatureCollection); a GeoJSON
// line's tree took 3.3 times its file beside the records.
TEST(HostileFiles, ALongTextOnOneLineTakesAtMostThreeTimesTheFile)
{
    const size_t size = size_t(24) << 20;
    const std::string name(size, 'n');
    std::string positions;
    size_t vertices = 0;
    for (; positions.size() < size; ++vertices)
        positions += "151.209300000000000000000000,-33.868800000000000000000000000 ";
    const std::string feature = "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[151.2,-33.9]},"
                                "\"properties\":{\"name\":\"" + name + "\"}}";
    const struct
    {
        const char* file;
        std::string content;
    } cases[] = {
        {"coordinates.kml", "<kml><Placemark><LineString><coordinates>" + positions
                                + "</coordinates></LineString></Placemark></kml>\n"},
        {"name.kml", "<kml><Placemark><name>" + name
                         + "</name><Point><coordinates>151.2,-33.9</coordinates></Point></Placemark></kml>\n"},
        {"name.gpx", "<gpx><wpt lat=\"-33.9\" lon=\"151.2\"><name>" + name + "</name></wpt></gpx>\n"},
        // AMG lines were held whole in five copies: 17.6 times the file.
        {"name.amg", "56 334000 6250000 " + name + "\n"},
        {"split.amg", "56\n334000 6250000\n" + name + "\n"},
        {"name.geojson", "{\"type\":\"Feature\",\"properties\":{\"name\":\"" + name
                             + "\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":[151.2,-33.9]}}\n"},
        {"collection.geojson", "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"geometry\":null},"
                                   + feature + "]}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const wxString path = testfiles::Write(c.file, c.content);
        MapList list;
        ASSERT_TRUE(list.LoadData(path));
        if (list.front().kind == MarkedPoint)
            EXPECT_EQ(list.front().name.utf8(), name);
        else
            EXPECT_EQ(list.size(), vertices + 1); // and a break
        list.clear();
        if (!UnderAddressSanitizer) { // which checks the load above; the peak is not measured
            EXPECT_LE(PeakTenths(path, c.content.size()), 30) << "tenths of the file's size";
        }
    }

    // A GeoJSON line of a million vertices: its records take some 4.5 times
    // its file, the tree it is read from no more than 2.5 times beside them.
    std::string line;
    for (int i = 0; i < 1'000'000; ++i)
        line += (i ? ",[151." : "[151.") + std::to_string(10000 + i % 90000) + ",-33.86880]";
    const std::string lineFeature = "{\"type\":\"Feature\",\"properties\":{\"name\":\"A track of a million "
                                    "vertices, one line\"},\"geometry\":{\"type\":\"LineString\",\"coordinates\":["
                                    + line + "]}}";
    const struct
    {
        const char* file;
        std::string content;
    } lines[] = {
        {"line.geojson", lineFeature + "\n"},
        {"lines.geojson", "{\"type\":\"FeatureCollection\",\"features\":[" + lineFeature + "]}\n"},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(c.file);
        const wxString path = testfiles::Write(c.file, c.content);
        MapList list;
        ASSERT_TRUE(list.LoadData(path));
        EXPECT_EQ(list.size(), 1'000'001u);
        EXPECT_EQ(list.front().name, "A track of a million vertices, one line");
        list.clear();
        if (!UnderAddressSanitizer) {
            EXPECT_LE(PeakTenths(path, c.content.size(), true), 25) << "tenths of the file's size above the records";
        }
    }
}

// A long track as the program writes it in KML, one position a line
// ("lon,lat,alt" with six decimals, 31 bytes), loads in at most three times
// the file: 3.2 times when a record took 96 bytes with its list node.
TEST(HostileFiles, ATrackAsTheProgramWritesItLoadsInAtMostThreeTimesTheFile)
{
    // Written in a child, and what earlier tests freed goes back to the
    // system: a load that found that memory would grow less.
    const wxString path = testfiles::Path("track.kml");
    ASSERT_EQ(InChild([&] {
                  MapList track;
                  track.resize(800'000);
                  long i = 0;
                  for (MapPoint& record : track) {
                      record.lat = -33 - 1e-6 * (i % 100'000);
                      record.lon = 151 + 1e-6 * i;
                      ++i;
                  }
                  return track.SaveData(path, "") ? Loaded : OtherMessage;
              }),
              Loaded);
    malloc_trim(0);
    const size_t size = wxFileName::GetSize(path).GetValue();
    EXPECT_LE(PeakTenths(path, size), 30) << "tenths of the file's size";
}

// A GeoJSON file cut off inside a long text, as an interrupted download
// leaves it, is refused in a few lines, in about the time a whole file of
// its size takes to read. The library's parser quotes the text it read last
// whole, and the message passed it on: 20 MB of message after 2 s, with
// over ten times the file in memory.
TEST(HostileFiles, AFileCutOffInALongTextIsRefusedBriefly)
{
    std::string description;
    while (description.size() < (size_t(20) << 20))
        description += "Unterwegs nach S\xC3\xBC" "den, 3 km. ";
    const std::string cut = "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"geometry\":"
                            "{\"type\":\"Point\",\"coordinates\":[151.2,-33.9]},\"properties\":{\"description\":\""
                            + description;
    const wxString wholePath = testfiles::Write("whole.geojson", cut + "\"}}]}\n");
    const wxString cutPath = testfiles::Write("cut.geojson", cut);

    const double whole = ProcessorSeconds([&] {
        MapList list;
        EXPECT_TRUE(list.LoadData(wholePath));
    });
    TestLog::Clear();
    const double broken = ProcessorSeconds([&] {
        MapList list;
        EXPECT_FALSE(list.LoadData(cutPath));
    });
    EXPECT_LE(TestLog::Characters(), 1000u) << "characters in " << TestLog::Messages().size() << " messages";
    // As the library's parser words it when it reads the whole text: the
    // place is the end of the file (one line, the end counted as a byte).
    EXPECT_TRUE(TestLog::Contains(
        "parse error at line 1, column " + std::to_string(cut.size() + 1) +
            ": syntax error while parsing value - invalid string: missing closing quote; "
            "last read: '\"Unterwegs nach S\xC3\xBC" "den, 3 km.",
        wxLOG_Error));
    EXPECT_TRUE(TestLog::Contains("\xE2\x80\xA6'", wxLOG_Error)); // the quote cut short
    EXPECT_TRUE(TestLog::Contains("ERROR: the JSON document is not well-formed", wxLOG_Error));
    EXPECT_LE(broken, 2 * whole + 0.5) << "seconds of processor time; a whole file takes " << whole;
    // No more than a whole file of its size: 2.4 times the file here. Read
    // again by the library's parser only to word the refusal, the text was
    // held three times over as it was read and quoted (7.9 times the file),
    // and before that the message held it again (over ten times).
    EXPECT_LE(PeakTenths(cutPath, cut.size()), 30) << "tenths of the file's size";
}

// Memory that runs out while a file loads or a list saves is a refusal
// naming the file, never the end of the program: a load of more records
// than memory holds once ended with "terminate called after throwing an
// instance of 'std::bad_alloc'". A failed save keeps no temporary behind.
TEST(HostileFiles, MemoryThatRunsOutIsARefusalNamingTheFile)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer cannot run with a limited address space";
    // Two bytes a point: three million records, some 300 MB, far more than
    // the 32 MB given or the free memory a process may keep from before.
    std::string points;
    for (int i = 0; i < 3'000'000; ++i)
        points += "0\n";
    const wxString many = testfiles::Write("many.txt", points);
    EXPECT_EQ(LoadInChild(many, "Error - File too large to load:", size_t(32) << 20), Refused);

    // The KML of 300,000 points is built whole before it is written, over no
    // file or over an old one, which stays as it was. A name no other test
    // saves to: a run repeated in one process finds its files still there.
    for (const char* old : {"", "old text"}) {
        SCOPED_TRACE(old);
        const wxString saved = testfiles::Path("memory-out.kml");
        wxRemoveFile(saved);
        if (*old)
            testfiles::Write("memory-out.kml", old);
        const int outcome = InChild([&] {
            MapList list;
            MapPoint point;
            point.kind = MarkedPoint;
            point.name = "Place";
            list.resize(300'000, point);
            LimitMemory(size_t(8) << 20);
            if (list.SaveData(saved, ""))
                return int(Loaded);
            return TestLog::Contains("Error Writing to File:\n" + saved.utf8_string(), wxLOG_Error) ? int(Refused)
                                                                                                    : int(OtherMessage);
        });
        EXPECT_EQ(outcome, Refused);
        EXPECT_EQ(testfiles::Exists(saved), *old != '\0');
        if (*old) {
            EXPECT_EQ(testfiles::Read(saved), old);
        }
        wxArrayString left;
        wxDir::GetAllFiles(wxFileName(saved).GetPath(), &left, ".memory-out.kml.*", wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_TRUE(left.empty());
    }
}

// The texts of a KML file's colours and positions, made for each placemark,
// throw std::bad_alloc when memory runs out, which the save turns into its
// write error. Made by the toolkit's FromAscii they ended the program: it
// moves its buffer into the string in a destructor.
TEST(HostileFiles, MemoryThatRunsOutForAKmlTextIsAnExceptionTheSaveCatches)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer keeps its own operator new";
    const struct
    {
        std::function<wxString()> make;
        const char* text;
    } cases[] = {
        {[] { return KMLColourString(wxColour(255, 0, 0)); }, "ff0000ff"},
        {[] { return AsciiText("151.209300,-33.868800,0.000000\n"); }, "151.209300,-33.868800,0.000000\n"},
    };
    enum { Made, MadeWithoutFailing = Thrown + 1 };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each allocation of the text fails in turn, until one is made whole.
        for (long before = 0;; ++before) {
            SCOPED_TRACE(before);
            const int outcome = InChild([&] {
                try {
                    const FailingAllocation failing(before);
                    const bool right = c.make() == c.text;
                    return !right ? int(OtherMessage) : failing.Came() ? int(Made) : int(MadeWithoutFailing);
                } catch (const std::bad_alloc&) {
                    return int(Refused);
                }
            });
            if (outcome == MadeWithoutFailing)
                break;
            ASSERT_TRUE(outcome == Refused || outcome == Made) << outcome;
        }
    }
}

// A save that runs out of memory at any allocation fails with its write
// error and leaves the old file as it was, or saves the whole list: it never
// puts the new file in place and then says that the save failed.
TEST(HostileFiles, ASaveThatRunsOutOfMemoryAnywhereKeepsTheOldFileOrSavesAll)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer keeps its own operator new";
    const wxString path = testfiles::Path("memory-out.txt");
    MapList list;
    MapPoint point;
    point.name = "Place";
    list.push_back(point);
    list.AddBreak();
    enum { SavedWhole = Thrown + 1, SavedWithoutFailing, KeptOld };
    for (long before = 0;; ++before) {
        SCOPED_TRACE(before);
        testfiles::Write("memory-out.txt", "old text");
        const int outcome = InChild([&] {
            bool saved;
            bool came;
            {
                const FailingAllocation failing(before);
                saved = list.SaveData(path, wxString());
                came = failing.Came();
            }
            if (saved)
                return int(came ? SavedWhole : SavedWithoutFailing);
            const bool blamed = TestLog::Contains("Error Writing to File:\n" + path.utf8_string(), wxLOG_Error);
            return blamed && testfiles::Read(path) == "old text" ? int(KeptOld) : int(OtherMessage);
        });
        if (outcome == SavedWithoutFailing)
            break;
        ASSERT_TRUE(outcome == KeptOld || outcome == SavedWhole) << outcome;
        if (outcome == SavedWhole) {
            EXPECT_NE(testfiles::Read(path), "old text");
        }
    }
}

// A feature's tree counts against the load limit as it is built. A line of
// six million positions, a 41 MB file, was built whole before any of its
// records counted: under a limit of 64 MB it took 540 MB before it was
// refused, 12.8 times its file whatever the limit, and at the limit a
// quarter of memory gives, three times the machine's memory.
TEST(HostileFiles, AHugeFeatureIsRefusedWithinFourTimesTheLimitAndTheFile)
{
    std::string positions = "[3,-7]";
    for (int i = 1; i < 6'000'000; ++i)
        positions += ",[3,-7]";
    const std::string line = "{\"type\":\"LineString\",\"coordinates\":[" + positions + "]}";
    const struct
    {
        const char* file;
        std::string content;
    } cases[] = {
        {"huge-feature.geojson", "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\","
                                 "\"geometry\":" + line + "}]}\n"},
        {"huge-line.geojson", line + "\n"},
    };
    const size_t limit = size_t(64) << 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const int peak = PeakUnderLimit(testfiles::Write(c.file, c.content), limit);
        EXPECT_GE(peak, 0) << "refused";
        EXPECT_LE(peak, int((4 * limit + c.content.size()) >> 20)) << "MB at the peak";
    }
}

// In a container or a systemd slice the memory a process may use is its
// cgroup's limit, and the kernel kills a process that passes it, without a
// word. The load limit is a quarter of that limit where it is less than the
// machine's memory: a 100 MB file of short points in a 512 MB cgroup is
// refused as too large. It was read under a quarter of the machine's
// memory, and the kernel killed the program (status 137).
TEST(HostileFiles, ALoadInACgroupIsRefusedWithinTheCgroupsMemory)
{
    const LimitedCgroup cgroup(uint64_t(512) << 20);
    if (!cgroup.Made())
        GTEST_SKIP() << "no memory cgroup can be made here: none is mounted under /sys/fs/cgroup, or it is read-only";
    std::string points;
    points.reserve(size_t(100) << 20);
    while (points.size() < (size_t(100) << 20))
        points += "3,-7\n";
    const wxString path = testfiles::Write("points-in-cgroup.txt", points);
    std::string().swap(points);
    const int outcome = InChild([&] {
        if (!cgroup.Enter())
            return int(OtherMessage);
        MapList list;
        if (list.LoadData(path))
            return int(Loaded);
        return TestLog::Contains("Error - File too large to load:\n" + path.utf8_string(), wxLOG_Error)
                   ? int(Refused)
                   : int(OtherMessage);
    });
    EXPECT_EQ(outcome, Refused) << "(" << ChildKilled + SIGKILL << ": killed by the kernel)";
}

// The parser of JSON keeps the text of a number it reads in several whole
// copies, and more to word a number too large to hold: a number of 60 MB
// peaked at 408 MB, and in a 256 MB cgroup (a load limit of 64 MB) the
// kernel killed the program. The number's text counts in the load limit as
// it is read: refused as too large, or as a number too large to hold, within
// four times the limit and the file.
TEST(HostileFiles, ALongNumberInACgroupIsRefusedWithinFourTimesTheLimitAndTheFile)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's shadow memory does not fit in a small cgroup";
    const uint64_t cgroupLimit = uint64_t(256) << 20;
    const LimitedCgroup cgroup(cgroupLimit);
    if (!cgroup.Made())
        GTEST_SKIP() << "no memory cgroup can be made here: none is mounted under /sys/fs/cgroup, or it is read-only";
    const size_t limit = cgroupLimit / 4;
    for (const size_t digits : {size_t(30'000'000), size_t(60'000'000)}) {
        SCOPED_TRACE(digits);
        std::string content = "{\"type\":\"Point\",\"coordinates\":[2";
        content.append(digits - 1, '1').append(",1]}\n");
        const wxString path = testfiles::Write("long-number.geojson", content);
        // Megabytes above the child's start; -1 when loaded, -2 for another message.
        const int peak = InChild([&] {
            if (!cgroup.Enter())
                return -2;
            const size_t before = StartPeak();
            MapList list;
            if (list.LoadData(path))
                return -1;
            const bool refused
                = TestLog::Contains("Error - File too large to load:\n" + path.utf8_string(), wxLOG_Error)
                  || TestLog::Contains("number overflow parsing '2111", wxLOG_Error);
            return refused ? int((StatusBytes("VmHWM:") - before) >> 20) : -2;
        });
        EXPECT_GE(peak, 0) << "refused";
        EXPECT_LE(peak, int((4 * limit + content.size()) >> 20))
            << "MB at the peak (" << ChildKilled + SIGKILL << ": killed by the kernel)";
    }
}

// The parser of JSON keeps all it reads from the start of a number or
// string to the start of the next, literals included: 48 MB of blanks after
// a number were refused under a load limit of 64 MiB, but the same blanks
// with a null every megabyte loaded, 67 MB above the start. To word a
// refusal it quotes that run in several copies, a line feed as "<U+000A>":
// 15 MB of line feeds and then a fault took 530 MB, and a name of 12 MB
// with a line feed in it, read again to word the refusal, 91 MB; 30 MB of
// blanks and a fault, quoted as the blanks a limit lets the parser hold,
// would take six times them. Each is refused as too large within the
// limit: the blanks count as the parser holds them reading the text as it
// stands, and what it quotes counts once it has met a fault.
TEST(HostileFiles, ALongRunOfBlanksIsRefusedWhateverLiteralsItHolds)
{
    const size_t megabyte = size_t(1) << 20;
    const std::string point = "{\"type\":\"Point\",\"coordinates\":[2,1";
    const std::string blanks = point + std::string(48 * megabyte, ' ') + "]}\n";
    std::string nulls = point;
    for (int i = 0; i < 48; ++i)
        nulls.append(",null").append(megabyte - 5, ' ');
    nulls += "]}\n";
    const std::string lineFeeds = point + std::string(15 * megabyte, '\n') + "x]}\n";
    const std::string blanksAndAFault = point + std::string(30 * megabyte, ' ') + "x]}\n";
    const std::string faultyName = "{\"type\":\"Feature\",\"properties\":{\"name\":\"" + std::string(12 * megabyte, 'n')
                                   + "\n\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":[151.2,-33.9]}}\n";
    const size_t limit = size_t(64) << 20;
    const struct
    {
        const char* file;
        const std::string& content;
    } cases[] = {
        {"blanks.geojson", blanks},
        {"blanks-and-nulls.geojson", nulls},
        {"line-feeds-and-a-fault.geojson", lineFeeds},
        {"blanks-and-a-fault.geojson", blanksAndAFault},
        {"a-long-name-and-a-fault.geojson", faultyName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const int peak = PeakUnderLimit(testfiles::Write(c.file, c.content), limit);
        EXPECT_GE(peak, 0) << "refused";
        EXPECT_LE(peak, int(limit >> 20)) << "MB at the peak";
    }
}

// A JSON run counts what the parser holds of it: a control character
// counted eight bytes four times over, as a refusal would quote it, though
// a text that parses is never quoted. A GeoJSON file followed by 2 million
// line ends (4 MB) was refused under a load limit of 64 MiB, and a feature
// of 10 million true, false and null (53 MB, 70 MB at the peak) under 128
// MiB. Both load, within the limit.
TEST(HostileFiles, LongJsonRunsThatParseLoadUnderALimitTheyFitIn)
{
    std::string lineEnds = "{\"type\":\"Feature\",\"properties\":{\"name\":\"Sydney\"},"
                           "\"geometry\":{\"type\":\"Point\",\"coordinates\":[151.2,-33.9]}}";
    for (int i = 0; i < 2'000'000; ++i)
        lineEnds += "\r\n";
    std::string literals = "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[151.2,-33.9]},"
                           "\"properties\":{\"flags\":[";
    const char* const values[] = {"true", "false", "null"};
    for (int i = 0; i < 10'000'000; ++i)
        literals.append(i > 0 ? "," : "").append(values[i % 3]);
    literals += "]}}\n";
    const struct
    {
        const char* file;
        const std::string& content;
        size_t limit;
    } cases[] = {
        {"line-ends.geojson", lineEnds, size_t(64) << 20},
        {"literals.geojson", literals, size_t(128) << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const wxString path = testfiles::Write(c.file, c.content);
        const int peak = PeakUnderLimit(path, c.limit, Loaded);
        EXPECT_GE(peak, 0) << "loaded";
        EXPECT_LE(peak, int(c.limit >> 20)) << "MB at the peak";
        wxRemoveFile(path);
    }
}

} // namespace

// One long field on one line: a name, an attribute, a name in quotes, a run
// of blanks. Held in several copies of wide characters, at four bytes a
// character, such a file took 10 to 18 times its size: in a cgroup of 256
// MiB (a load limit of 64 MiB) an AMG name of 15 MB, a GPX attribute of 20
// MB and a point-list name in quotes of 30 MB had the kernel kill the
// program (status 137). In every reader the text of a line now counts in
// the load's budget: the file is loaded, or refused as too large, within
// the limit and twice the file.
TEST(HostileFiles, ALongFieldInACgroupIsLoadedOrRefusedWithinTheLimit)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's quarantine keeps freed memory, which the cgroup counts";
    const uint64_t memory = uint64_t(256) << 20;
    const LimitedCgroup cgroup(memory);
    if (!cgroup.Made())
        GTEST_SKIP() << "no memory cgroup can be made here: none is mounted under /sys/fs/cgroup, or it is read-only";
    const size_t size = size_t(30) << 20;
    const std::string field(size, 'n');
    const std::string point = "<Point><coordinates>151.2,-33.9</coordinates></Point>";
    const struct
    {
        const char* file;
        std::string content;
    } cases[] = {
        {"name.amg", "56 334000 6250000 " + field + "\n"},
        {"split.amg", "56\n334000 6250000\n" + field + "\n"},
        {"quoted.txt", "-33.9,151.2,\"" + field + "\"\n"},
        {"named.txt", "-33.9,151.2," + field + "\n"},
        {"blanks.txt", std::string(size, ' ') + "\n-33.9,151.2\n"},
        {"attribute.gpx", "<gpx><wpt lat=\"-33.9\" lon=\"151.2\" desc=\"" + field + "\"></wpt></gpx>\n"},
        {"name.gpx", "<gpx><wpt lat=\"-33.9\" lon=\"151.2\"><name>" + field + "</name></wpt></gpx>\n"},
        {"style.kml", "<kml><Style id=\"" + field + "\"></Style><Placemark>" + point + "</Placemark></kml>\n"},
        {"name.kml", "<kml><Placemark><name>" + field + "</name>" + point + "</Placemark></kml>\n"},
        {"name.geojson", "{\"type\":\"Feature\",\"properties\":{\"name\":\"" + field
                             + "\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":[151.2,-33.9]}}\n"},
    };
    const size_t limit = memory / 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const wxString path = testfiles::Write(c.file, c.content);
        const std::optional<int> peak = PeakInCgroup(cgroup, path);
        if (!peak)
            continue;
        EXPECT_LE(*peak, int((limit + 2 * c.content.size()) >> 20)) << "MB at the peak";
        wxRemoveFile(path);
    }
}

// A tag of many megabytes is gathered once, piece by piece, in wide
// characters: a GPX waypoint whose 24 MB attribute stands before its
// position was held in four copies, 12.8 times the file; one copy and the
// moves of its growth take 6.3 times now. A KML style whose id is longer
// than any reference is not kept at all.
TEST(HostileFiles, ALongAttributeIsReadInOneCopy)
{
    const std::string value(size_t(24) << 20, 'v');
    const struct
    {
        const char* file;
        std::string content;
    } cases[] = {
        {"attribute.gpx", "<gpx><wpt desc=\"" + value + "\" lat=\"-33.9\" lon=\"151.2\"></wpt></gpx>\n"},
        {"style.kml", "<kml><Style id=\"" + value + "\"><LabelStyle><color>ff0000ff</color></LabelStyle></Style>"
                      "<Placemark><Point><coordinates>151.2,-33.9</coordinates></Point></Placemark></kml>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const wxString path = testfiles::Write(c.file, c.content);
        MapList list;
        ASSERT_TRUE(list.LoadData(path));
        ASSERT_EQ(list.size(), 2u); // the point and its break
        EXPECT_EQ(list.front().lat, -33.9);
        EXPECT_EQ(list.front().lon, 151.2);
        list.clear();
        EXPECT_LE(PeakTenths(path, c.content.size()), 70) << "tenths of the file's size";
    }
}

// KML shared styles are held for the whole load: 4,000 styles with ids of
// 10 kB (a 40 MB file) peaked at 350 MB under a load limit of 64 MiB, and in
// a cgroup of 256 MiB the kernel killed the program (status 137); so did
// 40,000 with ids of 1 kB. The styles count in the load's budget: the file
// is loaded, or refused as too large, within the limit and twice the file.
TEST(HostileFiles, ManyKmlStylesInACgroupAreLoadedOrRefusedWithinTheLimit)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer's quarantine keeps freed memory, which the cgroup counts";
    const uint64_t memory = uint64_t(256) << 20;
    const LimitedCgroup cgroup(memory);
    if (!cgroup.Made())
        GTEST_SKIP() << "no memory cgroup can be made here: none is mounted under /sys/fs/cgroup, or it is read-only";
    const size_t limit = memory / 4;
    for (const size_t styles : {size_t(4000), size_t(40000)}) {
        SCOPED_TRACE(styles);
        const std::string padding((size_t(40) << 20) / styles, 'i');
        std::string content = "<kml><Document>\n";
        for (size_t i = 0; i < styles; ++i)
            content += "<Style id=\"" + std::to_string(i) + padding
                       + "\"><LineStyle><color>ff00ff00</color></LineStyle></Style>\n";
        content += "<Placemark><styleUrl>#0" + padding
                   + "</styleUrl><Point><coordinates>151.2,-33.9</coordinates></Point></Placemark>\n"
                     "</Document></kml>\n";
        const wxString path = testfiles::Write("styles.kml", content);
        const std::optional<int> peak = PeakInCgroup(cgroup, path);
        if (!peak)
            continue;
        EXPECT_LE(*peak, int((limit + 2 * content.size()) >> 20)) << "MB at the peak";
        wxRemoveFile(path);
    }
}

// Shared styles count as they hold: one took under 500 bytes but counted
// 760 to 860 (two ids and three colours of its own, where most have one id
// and colours they share), and 40,000 styles with their 40,000 placemarks
// (an 11 MB file, 26 MB at the peak) were refused as too large under a load
// limit of 34 MiB. They load under it, and in a memory cgroup of 128 MiB,
// within the limit.
TEST(HostileFiles, ManyStyledPlacemarksLoadUnderALimitTheyFitIn)
{
    std::string content = "<kml><Document>\n";
    const int count = 40000;
    for (int i = 0; i < count; ++i)
        content += "<Style id=\"s" + std::to_string(i) + "\"><LineStyle><color>ff" + std::to_string(100000 + i)
                   + "</color><width>2</width></LineStyle><LabelStyle><color>ff00ff00</color></LabelStyle></Style>\n";
    for (int i = 0; i < count; ++i)
        content += "<Placemark><name>Place " + std::to_string(i) + "</name><styleUrl>#s" + std::to_string(i)
                   + "</styleUrl><Point><coordinates>" + std::to_string(i % 360 - 180) + ".123456,"
                   + std::to_string(i % 180 - 90) + ".654321,0</coordinates></Point></Placemark>\n";
    content += "</Document></kml>\n";
    const wxString path = testfiles::Write("styled-placemarks.kml", content);
    const size_t limit = size_t(34) << 20;
    const int peak = PeakUnderLimit(path, limit, Loaded);
    EXPECT_GE(peak, 0) << "loaded";
    EXPECT_LE(peak, int(limit >> 20)) << "MB at the peak";
    if (UnderAddressSanitizer)
        return; // its quarantine keeps freed memory, which the cgroup counts
    const uint64_t memory = uint64_t(128) << 20;
    const LimitedCgroup cgroup(memory);
    if (!cgroup.Made())
        GTEST_SKIP() << "no memory cgroup can be made here: none is mounted under /sys/fs/cgroup, or it is read-only";
    bool loaded = false;
    const std::optional<int> inCgroup = PeakInCgroup(cgroup, path, &loaded);
    ASSERT_TRUE(inCgroup);
    EXPECT_TRUE(loaded);
    EXPECT_LE(*inCgroup, int((memory / 4) >> 20)) << "MB at the peak";
}
