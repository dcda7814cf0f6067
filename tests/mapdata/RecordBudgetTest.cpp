// A load stops as a file too large once the records it holds would take
// more than the load limit, whatever the size of its file: a line "3,-7" of
// five bytes gives a record of 64, a circle line 363 of them. The limit was
// applied to the file's size alone, which let a file of short positions a
// quarter of the machine's memory in size ask for four times that memory.
#include "fileio/FileBytes.h"
#include "mapdata/MapList.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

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

} // namespace
