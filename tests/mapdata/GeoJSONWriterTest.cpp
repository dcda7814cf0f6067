// Writing GeoJSON, checked with Python's json module (through
// geojson_features.py) and GDAL's ogrinfo as independent readers.
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>

#include "mapdata/MapList.h"
#include "tests/mapdata/MapFormatsTestSupport.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

namespace {

MapPoint Point(double lat, double lon, int kind, const wxString& name = wxString(),
               const wxColour& colour = ColourRed, double alt = NoAltitude)
{
    MapPoint point;
    point.lat = lat;
    point.lon = lon;
    point.kind = kind;
    point.name = name;
    point.colour = colour;
    point.alt = alt;
    return point;
}

// geojson_features.py of the file: its features, or with `feature` >= 0
// that feature's positions.
std::string Features(const wxString& path, int feature = -1)
{
    std::string command = "python3 '" KESTRILON_SOURCE_DIR "/tests/mapdata/geojson_features.py' '"
                          + path.utf8_string() + "'";
    if (feature >= 0)
        command += " " + std::to_string(feature);
    return RunCommand(command).output;
}

wxString Save(const MapList& list, const char* name, const wxString& comment = wxString())
{
    const wxString path = testfiles::Path(name);
    EXPECT_TRUE(MapList(list).SaveData(path, comment));
    return path;
}

TEST(GeoJSONWrite, PathAndNamedPointsBecomeOneLineAndPointFeatures)
{
    MapList list;
    list.push_back(Point(-33.8688, 151.2093, MarkedPoint, "Fish & Chips <HQ>"));
    list.AddBreak();
    list.push_back(Point(51.5, -0.45, MarkedPoint, "London"));
    list.AddBreak();
    list.AddGeodesicPathEllipsoid(-33.8688, 151.2093, -33.0, 151.5, ColourRed);
    const wxString path = Save(list, "path.geojson");
    EXPECT_EQ(Features(path), "MultiLineString 101 #FF0000 \n"
                              "Point 1 #FF0000 Fish & Chips <HQ>\n"
                              "Point 1 #FF0000 London\n");
    // GDAL reads the same features, names and vertex counts.
    const auto features = formats::OgrFeatures(path);
    ASSERT_EQ(features.size(), 3u);
    EXPECT_EQ(features[0].geometry, "MULTILINESTRING");
    EXPECT_EQ(features[0].vertices, 101);
    EXPECT_EQ(features[1].name, "Fish & Chips <HQ>");
    EXPECT_EQ(features[2].name, "London");
}

struct SegmentCase
{
    MapPoint from, to;
    const char* positions; // of the line feature, as geojson_features.py prints them
};

// Test names show the case itself, never the bytes of its pointers
// (which change from run to run).
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.from.lat << "," << c.from.lon << "-" << c.to.lat << "," << c.to.lon; }

class GeoJSONSegment : public testing::TestWithParam<SegmentCase>
{
};

TEST_P(GeoJSONSegment, IsFilledInAboutOncePerDegree)
{
    MapList list;
    list.push_back(GetParam().from);
    list.push_back(GetParam().to);
    list.AddBreak();
    EXPECT_EQ(Features(Save(list, "segment.geojson"), 0), GetParam().positions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeoJSONSegment,
    testing::Values(
        // Along the equator the geodesic positions fall on whole degrees.
        SegmentCase{Point(0, 0, PathVertex), Point(0, 10, PathVertex),
                    "0.000000,0.000000\n1.000000,0.000000\n2.000000,0.000000\n3.000000,0.000000\n"
                    "4.000000,0.000000\n5.000000,0.000000\n6.000000,0.000000\n7.000000,0.000000\n"
                    "8.000000,0.000000\n9.000000,0.000000\n10.000000,0.000000\n"},
        // Regression: filled-in positions carried altitude 0; they carry none
        // when the ends have none, and an interpolated one when both have.
        SegmentCase{Point(0, 0, PathVertex, "", ColourRed, 100), Point(0, 2, PathVertex, "", ColourRed, 200),
                    "0.000000,0.000000,100.000000\n1.000000,0.000000,150.000000\n"
                    "2.000000,0.000000,200.000000\n"},
        // 2.5 degrees of latitude: three pieces of equal length. References:
        // "echo 0 0 2.5 0 | GeodSolve -i -p 9" gives 276437.450507982 m;
        // "echo 0 0 0 92145.816835994 | GeodSolve -p 9" gives 0.83333805,
        // "echo 0 0 0 184291.633671988 | GeodSolve -p 9" gives 1.66667256.
        SegmentCase{Point(0, 0, PathVertex), Point(2.5, 0, PathVertex),
                    "0.000000,0.000000\n0.000000,0.833338\n0.000000,1.666673\n0.000000,2.500000\n"},
        // Shorter than half a degree: the end only.
        SegmentCase{Point(0, 0, PathVertex), Point(0.4, 0.4, PathVertex), "0.000000,0.000000\n0.400000,0.400000\n"},
        // Regression: a segment over the antimeridian was one line across
        // the whole map; it is cut at +-180 into two lines (RFC 7946 3.1.9).
        SegmentCase{Point(0, 179, PathVertex), Point(0, -179, PathVertex),
                    "179.000000,0.000000\n180.000000,0.000000\n--\n-180.000000,0.000000\n-179.000000,0.000000\n"},
        // The cut lies on the straight line between the positions, as
        // GeoJSON draws them.
        SegmentCase{Point(10, -179.5, PathVertex), Point(10, 179.5, PathVertex),
                    "-179.500000,10.000000\n-180.000000,10.000000\n--\n180.000000,10.000000\n"
                    "179.500000,10.000000\n"}));

TEST(GeoJSONWrite, CircleIsItsClosedPerimeterAndANamedPoint)
{
    // Regression: the line ran out from the centre and stopped at 359.
    MapList list;
    list.AddCircle(-33.73, 151.25, 2000, ColourBlue, "Edge of Coverage", true, NoAltitude, AltitudeAbsolute);
    const wxString path = Save(list, "circle.geojson");
    EXPECT_EQ(Features(path), "MultiLineString 361 #0000FF \nPoint 1 #0000FF Edge of Coverage\n");
    const std::string positions = Features(path, 0);
    const std::string first = positions.substr(0, positions.find('\n'));
    EXPECT_EQ(positions.substr(positions.rfind('\n', positions.size() - 2) + 1), first + "\n");
    EXPECT_EQ(positions.find("151.250000,-33.730000"), std::string::npos);
}

TEST(GeoJSONWrite, CircleOverTheAntimeridianIsCut)
{
    MapList list;
    list.AddCircle(-17.7, 178.0, 500, ColourBlue, "Fiji", true, NoAltitude, AltitudeAbsolute);
    const wxString path = Save(list, "fiji.geojson");
    const auto features = formats::OgrFeatures(path);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].geometry, "MULTILINESTRING");
    EXPECT_EQ(features[0].parts, 3); // east of 180, west of it, and east again to close
    const std::string positions = Features(path, 0);
    EXPECT_NE(positions.find("180.000000,"), std::string::npos);
    EXPECT_NE(positions.find("-180.000000,"), std::string::npos);
}

TEST(GeoJSONWrite, ColourChangeInsideAPathKeepsTheJoiningSegment)
{
    MapList list;
    list.push_back(Point(0, 0, PathVertex, "", ColourRed));
    list.push_back(Point(0, 0.2, PathVertex, "", ColourRed));
    list.push_back(Point(0, 0.4, PathVertex, "", ColourBlue));
    list.push_back(Point(0, 0.6, PathVertex, "", ColourBlue));
    list.AddBreak();
    const wxString path = Save(list, "colours.geojson");
    EXPECT_EQ(Features(path), "MultiLineString 2 #FF0000 \nMultiLineString 3 #0000FF \n");
    EXPECT_EQ(Features(path, 1), "0.200000,0.000000\n0.400000,0.000000\n0.600000,0.000000\n");
}

TEST(GeoJSONWrite, SingleVerticesFormAMultiPoint)
{
    MapList list;
    list.push_back(Point(1, 2, PathVertex));
    list.AddBreak();
    list.push_back(Point(3, 190, PathVertex)); // written within -180..180
    list.AddBreak();
    list.push_back(Point(5, 6, MarkedPoint));
    const wxString path = Save(list, "single.geojson");
    EXPECT_EQ(Features(path), "MultiPoint 2 #FF0000 \nPoint 1 #FF0000 \n");
    EXPECT_EQ(Features(path, 0), "2.000000,1.000000\n-170.000000,3.000000\n");
}

TEST(GeoJSONWrite, FileLayoutAndTheRelativeAltitudeWarning)
{
    MapList list;
    MapPoint point = Point(-33.123456789012, 151.123456789012, MarkedPoint, "P",
                           wxColour(255, 0, 0, 128), 12.5);
    point.altMode = AltitudeRelative;
    list.push_back(point);
    TestLog::Clear();
    const wxString path = Save(list, "layout.geojson", "//first\n//second");
    EXPECT_TRUE(TestLog::Contains("Warning: GeoJSON cannot differentiate altitude above sea level", wxLOG_Error));
    const std::string text = testfiles::Read(path);
    // Regression: the file began with a UTF-8 byte-order mark, which RFC 8259
    // forbids and strict readers refuse (Python's json.load, JSON.parse).
    EXPECT_EQ(text.substr(0, 2), "{\n");
    EXPECT_NE(text.find("\n   \"//\": \"first\\nsecond\""), std::string::npos) << text;
    EXPECT_NE(text.find("151.1234568"), std::string::npos);
    EXPECT_EQ(text.find("151.12345678"), std::string::npos);
    EXPECT_NE(text.find("\"#FF000080\""), std::string::npos);
    EXPECT_EQ(RunCommand("python3 -c \"import json; json.load(open('" + path.utf8_string()
                             + "')); print('valid')\"",
                         CommandErrors::Passed)
                  .output,
              "valid\n");
}

TEST(GeoJSONWrite, ReadsBackTheSameRunsAndNames)
{
    MapList list;
    list.push_back(Point(-33.8688, 151.2093, MarkedPoint, "Fish & Chips <HQ>"));
    list.AddBreak();
    list.push_back(Point(0, 0, PathVertex, "Walk, \"quoted\""));
    list.push_back(Point(0, 0.4, PathVertex));
    list.AddBreak();
    const wxString path = Save(list, "back.geojson");
    MapList back;
    ASSERT_TRUE(back.LoadData(path));
    EXPECT_EQ(formats::Describe(back), "V 0,0 #FF0000\nV 0,0.4 #FF0000\n|\n"
                                       "M -33.8688,151.2093 'Fish & Chips <HQ>' #FF0000\n|\n"
                                       "M 0,0 'Walk, \"quoted\"' #FF0000\n|");
}

// Regression: the reader removes HTML mark-up and decodes entities, so such
// names came back changed. Only they are written with character references;
// a name the reader keeps, line feeds and all, is written as it is.
TEST(GeoJSONWrite, NamesTheReaderWouldChangeStillReadBack)
{
    const struct
    {
        const char* name;
        const char* written; // as Python's json module reads the file
    } cases[] = {
        {"Fish & Chips <HQ>", "Fish & Chips <HQ>"},
        {"<b>bold</b> & plain", "&lt;b>bold&lt;/b> &amp; plain"},
        {"&amp; stays &#233;", "&amp;amp; stays &amp;#233;"},
        {"two\nlines", "two\nlines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapList list;
        list.push_back(Point(1, 2, MarkedPoint, wxString::FromUTF8(c.name)));
        list.AddBreak();
        const wxString path = Save(list, "names.geojson");
        EXPECT_EQ(RunCommand("python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))"
                             "[\"features\"][0][\"properties\"][\"name\"])' " + ShellQuote(path.utf8_string()),
                             CommandErrors::Passed)
                      .output,
                  std::string(c.written) + "\n");
        MapList back;
        ASSERT_TRUE(back.LoadData(path));
        EXPECT_EQ(back.front().name.utf8_string(), c.name);
    }
}

TEST(GeoJSONWrite, FailuresAreReported)
{
    MapList list;
    TestLog::Clear();
    EXPECT_FALSE(list.SaveData(testfiles::Path("empty.json"), ""));
    EXPECT_TRUE(TestLog::Contains("Found no data to save!", wxLOG_Error));

    // Regression: a full disk was reported as saved.
    list.push_back(Point(1, 2, MarkedPoint, "P"));
    const wxString full = testfiles::Path("full.geojson");
    ASSERT_EQ(symlink("/dev/full", full.fn_str()), 0);
    TestLog::Clear();
    EXPECT_FALSE(list.SaveData(full, ""));
    EXPECT_TRUE(TestLog::Contains("Error Writing to File:", wxLOG_Error));
    EXPECT_TRUE(TestLog::Contains("Error saving to JSON file:", wxLOG_Error));
    EXPECT_TRUE(TestLog::Contains("Failed to save GeoJSON output file.", wxLOG_Error));

    TestLog::Clear();
    EXPECT_FALSE(list.SaveData(testfiles::Path("no/such/folder.json"), ""));
    EXPECT_TRUE(TestLog::Contains("Error - Failed to open file:", wxLOG_Error));
}

} // namespace
