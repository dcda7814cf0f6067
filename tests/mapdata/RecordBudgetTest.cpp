// A load stops as a file too large once the records it holds would take
// more than the load limit, whatever the size of its file: a line "3,-7" of
// five bytes gives a record of 64, a circle line 363 of them. The limit was
// applied to the file's size alone, which let a file of short positions a
// quarter of the machine's memory in size ask for four times that memory.
#include "machine/LoadLimit.h"
#include "mapdata/MapList.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <charconv>
#include <list>
#include <memory_resource>
#include <new>
#include <string>

namespace {

// The load limit set for one test, and the machine's again after it.
class LoadLimitFor
{
public:
    explicit LoadLimitFor(size_t bytes) { SetLoadLimit(bytes); }
    ~LoadLimitFor() { SetLoadLimit(0); }
    LoadLimitFor(const LoadLimitFor&) = delete;
    LoadLimitFor& operator=(const LoadLimitFor&) = delete;
};

// `count` copies of `text`, between `head` and `tail`.
std::string Repeated(const std::string& head, const std::string& text, size_t count, const std::string& tail)
{
    std::string file = head;
    for (size_t i = 0; i < count; ++i)
        file += text;
    return file + tail;
}

TEST(RecordBudget, ALoadStopsWhenItsRecordsWouldPassTheLimitWhateverTheFileSize)
{
    // Each file is some 100 KB or more, and its records take over 5 times
    // its size (a MultiPoint position 13 times, a circle 7000 times).
    const struct
    {
        const char* file;
        std::string content;
    } cases[] = {
        {"short.txt", Repeated("", "3,-7\n", 40000, "")},
        {"two-decimals.csv", Repeated("", "-3.87,15.21\n", 20000, "")},
        {"circles.txt", Repeated("R 10\n", "3,-7\n", 30, "") + std::string(100000, '/') + "\n"},
        {"grid.amg", Repeated("", "56 5e5 6e6\n", 20000, "")},
        {"track.kml", Repeated("<kml><Placemark><LineString><coordinates>", "3,-7 ", 40000,
                               "</coordinates></LineString></Placemark></kml>\n")},
        {"waypoints.gpx", Repeated("<gpx>\n", "<wpt lat=\"3\" lon=\"-7\"/>\n", 8000, "</gpx>\n")},
        {"line.geojson", Repeated("{\"type\":\"LineString\",\"coordinates\":[[3,-7]", ",[3,-7]", 30000, "]}\n")},
        // More than a megabyte of features: read in parts, on several threads.
        {"features.geojson",
         Repeated("{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"geometry\":null}",
                  ",{\"type\":\"Feature\",\"geometry\":{\"type\":\"MultiPoint\",\"coordinates\":[[3,-7],[3,-7],[3,-7],"
                  "[3,-7],[3,-7],[3,-7],[3,-7],[3,-7]]}}",
                  40000, "]}\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const wxString path = testfiles::Write(c.file, c.content);
        size_t records = 0;
        {
            MapList list;
            ASSERT_TRUE(list.LoadData(path)) << "the file is sound";
            records = list.size();
        }
        ASSERT_GT(records * RecordBudget::RecordBytes, 5 * c.content.size());
        // Room for the file, not for its records.
        const LoadLimitFor limit(4 * c.content.size());
        TestLog::Clear();
        MapList list;
        EXPECT_FALSE(list.LoadData(path));
        EXPECT_TRUE(list.empty());
        std::string messages;
        for (const LoggedMessage& message : TestLog::Messages())
            messages += message.text + "|";
        EXPECT_EQ(messages, "Error - File too large to load:\n" + path.utf8_string() + "|");
    }
}

// Under the limit a load is whole, the last record counted too.
TEST(RecordBudget, ALoadWithinTheLimitIsWhole)
{
    const wxString path = testfiles::Write("within.txt", Repeated("", "3,-7\n", 40000, ""));
    const LoadLimitFor limit(2 * RecordBudget::RecordBytes * 40000);
    MapList list;
    TestLog::Clear();
    EXPECT_TRUE(list.LoadData(path));
    EXPECT_EQ(list.size(), 40001u);
    EXPECT_TRUE(TestLog::Messages().empty());
}

// Records given back make room for others within one load: a list cleared
// and filled again, and the records a list had taken from the budget but
// not used when it is set to draw on it again. Both stayed charged, as
// if held, until the load ended.
TEST(RecordBudget, RecordsGivenBackMakeRoomForOthers)
{
    const size_t records = 20000;
    const LoadLimitFor limit(records * RecordBudget::RecordBytes);
    {
        RecordMemory memory;
        const RecordBudget budget(memory.Account());
        std::pmr::list<MapPoint> list(&memory);
        for (int filling = 0; filling < 3; ++filling) {
            SCOPED_TRACE(filling);
            list.clear();
            EXPECT_NO_THROW(list.resize(records));
        }
        EXPECT_THROW(list.emplace_back(), std::bad_alloc);
    }
    {
        RecordMemory whole, part, other;
        const RecordBudget budget(whole.Account());
        // Records are taken from the budget by the block: a part set to
        // draw on it anew for each of ten parts of a file took a block each time.
        std::pmr::list<MapPoint> wholeList(&whole), partList(&part), otherList(&other);
        wholeList.emplace_back();
        for (int split = 0; split < 10; ++split) {
            SCOPED_TRACE(split);
            whole.Account().Share(part.Account());
            EXPECT_NO_THROW(partList.emplace_back());
            partList.clear();
        }
        EXPECT_NO_THROW(otherList.resize(records / 2));
    }
}

// A list that draws on a load's budget may outlive the load: its records
// given back then went into a budget already freed.
TEST(RecordBudget, AListMayOutliveTheBudgetItDrawsOn)
{
    RecordMemory whole, part;
    std::pmr::list<MapPoint> partList(&part);
    {
        const RecordBudget budget(whole.Account());
        whole.Account().Share(part.Account());
        partList.resize(100);
    }
    partList.clear();
    partList.resize(10);
    EXPECT_EQ(partList.size(), 10u);
}

// A comment among the features, near the end of the file, makes the reader
// give up its first reading and read the text again: the records of the
// first reading are given back, and the file loads under a limit its
// records fit, as it does without the comment. It was refused up to 1.9
// times its records' memory.
TEST(RecordBudget, AFileReadTwiceLoadsUnderALimitItsRecordsFit)
{
    std::string features;
    for (int i = 0; i < 300000; ++i) {
        if (i == 300000 - 10)
            features += "/* c */";
        features += (i ? ",{" : "{") + std::string("\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",")
                    + "\"coordinates\":[" + std::to_string(i % 180) + ".5,-" + std::to_string(i % 90) + ".25]}}";
    }
    const wxString path = testfiles::Write("late-comment.geojson",
                                           "{\"type\":\"FeatureCollection\",\"features\":[" + features + "]}\n");
    const size_t records = 600000; // each point and its break
    const LoadLimitFor limit(records * RecordBudget::RecordBytes * 3 / 2);
    TestLog::Clear();
    MapList list;
    EXPECT_TRUE(list.LoadData(path));
    EXPECT_EQ(list.size(), records);
    EXPECT_TRUE(TestLog::Messages().empty());
}

// A feature's tree counts what it holds, not what its buffers could hold:
// counted at their capacity, up to twice what they held, a LineString of
// 750,000 positions needed a limit of 115.6 MB to load and peaked at 82 MB.
TEST(RecordBudget, ALongLineLoadsUnderALimitNearWhatItHolds)
{
    const size_t positions = 750000;
    std::string line;
    // Written with to_chars: the test runs under a locale with a decimal comma too.
    const auto append = [&line](double value) {
        char number[32];
        line.append(number, std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 5).ptr);
    };
    for (size_t i = 0; i < positions; ++i) {
        line += i ? ",[" : "[";
        append(-180 + i * 360.0 / positions);
        line += ',';
        append(-60 + i * 120.0 / positions);
        line += ']';
    }
    const wxString path = testfiles::Write("long-line.geojson",
                                           "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\","
                                           "\"geometry\":{\"type\":\"LineString\",\"coordinates\":["
                                           + line + "]},\"properties\":{\"stroke\":\"#00FF00\"}}]}\n");
    // The feature's tree, held while its records are made: three values of
    // sixteen bytes for each position (its array and two numbers); the
    // records, each position and the break after them.
    const size_t held = positions * 3 * 16 + (positions + 1) * RecordBudget::RecordBytes;
    const struct
    {
        size_t limit;
        bool loads;
    } cases[] = {{held * 115 / 100, true}, {held * 95 / 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const LoadLimitFor limit(c.limit);
        TestLog::Clear();
        MapList list;
        EXPECT_EQ(list.LoadData(path), c.loads);
        EXPECT_EQ(list.size(), c.loads ? positions + 1 : 0);
        EXPECT_EQ(TestLog::Contains("Error - File too large to load:", wxLOG_Error), !c.loads);
    }
}

} // namespace
