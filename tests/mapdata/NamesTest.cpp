// Place names as other programs read and write them: GPX and KML names read
// as GDAL reads the same files, and names saved as KML or GeoJSON read back
// whole by our readers and by GDAL.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "mapdata/MapList.h"
#include "tests/mapdata/MapFormatsTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

struct ReadCase
{
    const char* file; // in tests/data
    const char* gdal; // GDAL's names of it, stored with their command
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.file; }

class NamesRead : public testing::TestWithParam<ReadCase>
{
};

// Regression: a GPX name in a CDATA section was lost; a GPX or KML name was
// cut at its first line end, at a CDATA section after text, or at a comment.
TEST_P(NamesRead, AsGdalReadsThem)
{
    const formats::StoredNames gdal = formats::ReadStoredNames(GetParam().gdal);
    ASSERT_FALSE(gdal.names.empty());
    MapList list;
    ASSERT_TRUE(list.LoadData(formats::Fixture(GetParam().file)));
    EXPECT_EQ(formats::RecordNames(list), gdal.names);
    // The stored answer is still the answer of the GDAL on this machine.
    EXPECT_EQ(formats::JsonStringLines(formats::Run("cd '" + gdal.folder + "' && " + gdal.command)), gdal.names);
}

INSTANTIATE_TEST_SUITE_P(Files, NamesRead,
                         testing::Values(ReadCase{"gpx/xml-names.gpx", "gpx/xml-names.gdal"},
                                         ReadCase{"kml/xml-names.kml", "kml/xml-names.gdal"}));

// The least of three loads of the file, in seconds.
double LoadSeconds(const wxString& path)
{
    double least = 1e9;
    for (int i = 0; i < 3; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        MapList list;
        EXPECT_TRUE(list.LoadData(path));
        least = std::min(least, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return least;
}

// What follows a name is told from the front of the text alone: a search
// through the rest of the line made a file written on one line (read in
// pieces of 1 MiB) take some 400 times as long as the same file with a line
// a placemark.
TEST(NameReading, AFileOnOneLineReadsAsFastAsOneOfManyLines)
{
    std::string placemarks;
    for (int i = 0; i < 20000; ++i)
        placemarks += "<Placemark><name>Site " + std::to_string(i)
                      + "</name><Point><coordinates>151.2,-33.9</coordinates></Point></Placemark>\n";
    const std::string start = "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n", end = "</Document></kml>\n";
    const double lines = LoadSeconds(testfiles::Write("lines.kml", start + placemarks + end));
    std::replace(placemarks.begin(), placemarks.end(), '\n', ' ');
    const double oneLine = LoadSeconds(testfiles::Write("one-line.kml", start + placemarks + end));
    // The same work either way; the slack absorbs a busy machine's pauses.
    EXPECT_LT(oneLine, 3 * lines + 0.5) << oneLine << " s on one line, " << lines << " s on many";
}

} // namespace
