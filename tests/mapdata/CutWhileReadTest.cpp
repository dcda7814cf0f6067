// A file that another program cuts short while it loads, after the pass that
// measures it and before the pass that reads its records: the load is a read
// failure naming the file, whatever the format, and no record comes from the
// line the cut left partial.
#include "mapdata/MapList.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The file to cut, and where; the cut is made once.
std::string cutPath;
off_t cutLength = -1;

} // namespace

// Every reader goes back to the first byte between its passes: the cut is
// made there, as another program might make it, and the seek goes on as asked.
extern "C" off_t lseek(int fd, off_t offset, int whence)
{
    if (offset == 0 && whence == SEEK_SET && cutLength >= 0) {
        EXPECT_EQ(truncate(cutPath.c_str(), cutLength), 0);
        cutLength = -1;
    }
    return off_t(syscall(SYS_lseek, fd, offset, whence));
}

namespace {

// `head`, then `record` with %d the record's number until the file has
// passed 2 MiB (more than one block of the reader), then `tail`.
std::string Content(const std::string& head, const std::string& record, const std::string& tail)
{
    std::string text = head;
    const size_t at = record.find("%d");
    for (int i = 0; text.size() < (size_t(2) << 20); ++i)
        text += record.substr(0, at) + std::to_string(i) + record.substr(at + 2);
    return text + tail;
}

TEST(CutWhileRead, IsAReadFailureNamingTheFileInEveryFormat)
{
    const struct
    {
        const char* name;
        std::string content;
        const char* partial; // the cut falls after these bytes of a record
    } cases[] = {
        {"sites.txt", Content("", "36.5,126.25,Place%d\n", ""), "36.5,12"},
        {"sites.maplist", Content("W\n", "27.5,0.%d\n", ""), "27.5,"},
        {"grid.amg", Content("D94\n", "56 334000 6252000 Site%d\n", ""), "56 334"},
        {"places.kml",
         Content("<?xml version=\"1.0\"?>\n<kml><Document>\n",
                 "<Placemark><name>P%d</name><Point><coordinates>151.2,-33.8</coordinates></Point></Placemark>\n",
                 "</Document></kml>\n"),
         "<Placemark><name>P1"},
        {"track.gpx",
         Content("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n",
                 "<wpt lat=\"-33.8\" lon=\"151.2\"><name>W%d</name></wpt>\n", "</gpx>\n"),
         "<wpt lat=\"-33.8\" lon=\"15"},
        {"sites.json",
         Content("{\"type\":\"FeatureCollection\",\"features\":[\n",
                 "{\"type\":\"Feature\",\"properties\":{\"name\":\"S%d\"},"
                 "\"geometry\":{\"type\":\"Point\",\"coordinates\":[151.2,-33.8]}},\n",
                 "{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"Point\",\"coordinates\":[0,0]}}]}\n"),
         "{\"type\":\"Feature\",\"properties\":{\"name\":\"S1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = testfiles::Write(c.name, c.content);
        // The start of a record two thirds into the file, and a few bytes of it.
        const size_t record = c.content.find(c.partial, c.content.size() * 2 / 3);
        ASSERT_NE(record, std::string::npos);
        cutPath = path.utf8_string();
        cutLength = off_t(record + std::string(c.partial).size());

        TestLog::Clear();
        MapList list;
        EXPECT_FALSE(list.LoadData(path));
        EXPECT_EQ(cutLength, -1) << "the file was not cut";
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(TestLog::Messages().size(), 1u);
        EXPECT_EQ(TestLog::Messages()[0].text, "Error Reading from File:\n" + path.utf8_string());
        EXPECT_EQ(TestLog::Messages()[0].level, wxLOG_Error);
    }
}

} // namespace
