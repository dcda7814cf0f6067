// Writing KML, checked with independent readers: xmllint (libxml2) for the
// XML itself and ogrinfo (GDAL) for the placemarks.
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>

#include "mapdata/MapList.h"
#include "tests/mapdata/MapFormatsTestSupport.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

namespace {

// Every record built here is ColourRed, so the red line and label colours checked below come from
// this colour and not from the writer's defaults.
MapPoint Point(double lat, double lon, int kind, const wxString& name = wxString())
{
    MapPoint point;
    point.lat = lat;
    point.lon = lon;
    point.kind = kind;
    point.name = name;
    point.colour = ColourRed;
    return point;
}

// The text of an XPath expression over the file, as xmllint gives it
// (without the line feed xmllint adds).
std::string XPath(const wxString& path, const std::string& expression)
{
    // Only the path goes through ShellQuote; the expression sits inside single quotes as it is, so
    // it must not contain a single quote itself.
    std::string text = RunCommand("xmllint --xpath '" + expression + "' " + ShellQuote(path.utf8_string())).output;
    // Only the last line feed is removed, so text that ends in its own line feed keeps it: the
    // coordinates expected below still end in "\n".
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string KmlElement(const std::string& name)
{
    return "//*[local-name()=\"" + name + "\"]";
}

TEST(KMLWrite, GdalReadsThePointsLinesAndCircleWritten)
{
    MapList list;
    list.push_back(Point(-33.8688, 151.2093, MarkedPoint, "Fish & Chips <HQ>"));
    list.AddBreak();
    list.AddGeodesicPathEllipsoid(-33.87, 151.21, 51.5, -0.45, ColourRed);
    list.AddCircle(-33.87, 151.21, 500, ColourBlue, "Edge of Coverage", true, NoAltitude, AltitudeAbsolute);
    const wxString path = testfiles::Path("interop.kml");
    // The comment holds "--" and ends in a dash, neither of which may stand in an XML comment, so
    // the validity check below also covers how the writer handles them.
    ASSERT_TRUE(list.SaveData(path, "Kestrilon -- beta\nends in a dash-"));

    // xmllint --noout prints nothing when the file parses, so the output is exactly "valid\n" only
    // then; its errors would be caught by 2>&1 and end up in the output instead.
    EXPECT_EQ(RunCommand("xmllint --noout " + ShellQuote(path.utf8_string()) + " 2>&1 && echo valid",
                         CommandErrors::Passed)
                  .output,
              "valid\n");
    // There are three features in write order: the named point, the geodesic path checked at 101
    // vertices, and the circle checked at 361.
    const auto features = formats::OgrFeatures(path);
    ASSERT_EQ(features.size(), 3u);
    EXPECT_EQ(features[0].name, "Fish & Chips <HQ>");
    EXPECT_EQ(features[0].geometry, "POINT");
    EXPECT_EQ(features[1].geometry, "LINESTRING");
    EXPECT_EQ(features[1].vertices, 101);
    // Regression: the circle's centre was written as its second position.
    EXPECT_EQ(features[2].geometry, "LINESTRING");
    EXPECT_EQ(features[2].vertices, 361);
}

TEST(KMLWrite, ViewOpensOverTheFirstRecordOrTheCircleCentre)
{
    MapList list;
    list.AddCircle(-33.73, 151.25, 100, ColourBlue, "Edge", true, NoAltitude, AltitudeAbsolute);
    const wxString path = testfiles::Path("look.kml");
    ASSERT_TRUE(list.SaveData(path, ""));
    // The list holds only a circle, so the view must open over its centre, 151.25 by -33.73, and
    // not over a position on its edge.
    EXPECT_EQ(XPath(path, "string(" + KmlElement("LookAt") + "/" + KmlElement("longitude").substr(2) + ")"),
              "151.25");
    EXPECT_EQ(XPath(path, "string(" + KmlElement("LookAt") + "/" + KmlElement("latitude").substr(2) + ")"),
              "-33.73");
    EXPECT_EQ(XPath(path, "count(" + KmlElement("Placemark") + ")"), "1");
    // An empty comment text writes no comment node at all.
    EXPECT_EQ(XPath(path, "count(//comment())"), "0");
}

struct AltitudeCase
{
    double alt;
    int altMode;
    const char* modeText;
    const char* coordinates;
};

// Test names show the case itself, never the bytes of its pointers
// (which change from run to run).
void PrintTo(const AltitudeCase& c, std::ostream* os) { *os << c.alt << "," << c.altMode; }

class KMLAltitude : public testing::TestWithParam<AltitudeCase>
{
};

TEST_P(KMLAltitude, WritesModeAndPosition)
{
    MapList list;
    MapPoint point = Point(-33.9, 151.2, MarkedPoint, "P");
    // The cases below show the rules. An altitude of -9999 with AltitudeAbsolute is written as
    // clampToGround with altitude 0. Any other altitude is written as the mode's own name, and the
    // altitude is kept in the coordinates.
    point.alt = GetParam().alt;
    point.altMode = GetParam().altMode;
    list.push_back(point);
    const wxString path = testfiles::Path("altitude.kml");
    ASSERT_TRUE(list.SaveData(path, ""));
    EXPECT_EQ(XPath(path, "string(" + KmlElement("Point") + "/" + KmlElement("altitudeMode").substr(2) + ")"),
              GetParam().modeText);
    // Coordinates are written lon,lat,alt with six decimals, so lat -33.9 and lon 151.2 give
    // "151.200000,-33.900000,...".
    EXPECT_EQ(XPath(path, "string(" + KmlElement("coordinates") + ")"), GetParam().coordinates);
    // KML colours are aabbggrr, so "ff0000ff" is opaque red, the ColourRed given by Point.
    EXPECT_EQ(XPath(path, "string(" + KmlElement("LabelStyle") + "/" + KmlElement("color").substr(2) + ")"),
              "ff0000ff");
}

INSTANTIATE_TEST_SUITE_P(Modes, KMLAltitude,
                         testing::Values(AltitudeCase{-9999, AltitudeAbsolute, "clampToGround",
                                                      "151.200000,-33.900000,0.000000\n"},
                                         AltitudeCase{25, AltitudeRelative, "relativeToGround",
                                                      "151.200000,-33.900000,25.000000\n"},
                                         AltitudeCase{1234.5, AltitudeAbsolute, "absolute",
                                                      "151.200000,-33.900000,1234.500000\n"}));

TEST(KMLWrite, CommentAndNamesAreValidXml)
{
    // Regression: "--" in the comment, or a control character in a name,
    // made every XML reader reject the file.
    MapList list;
    // The expected name at 733 shows the rule: \x01 and \x1F are dropped without a space in their
    // place, while the tab and the UTF-8 ü are kept.
    list.push_back(Point(1, 2, MarkedPoint, wxString::FromUTF8("Bad\x01\x1F name\tZ\xC3\xBCrich")));
    const wxString path = testfiles::Path("comment.kml");
    // This text holds "--", "-->" and "//", and it ends in a dash.
    ASSERT_TRUE(list.SaveData(path, "Kestrilon -- beta // test --> x\nlast-"));
    EXPECT_EQ(RunCommand("xmllint --noout " + ShellQuote(path.utf8_string()) + " 2>&1 && echo valid",
                         CommandErrors::Passed)
                  .output,
              "valid\n");
    const std::string comment = XPath(path, "string(//comment())");
    EXPECT_EQ(comment.find("--"), std::string::npos) << comment;
    EXPECT_EQ(XPath(path, "string(" + KmlElement("name") + ")"), "Bad name\tZ\xC3\xBCrich");
}

TEST(KMLWrite, RunsOfTwoOrMoreBecomeLinesNamedAfterTheirFirstRecord)
{
    MapList list;
    list.push_back(Point(1, 2, MarkedPoint, "A"));
    list.push_back(Point(3, 4, MarkedPoint, "B"));
    list.AddBreak();
    // Regression: a vertex alone between breaks was written in no placemark,
    // so a list of such points saved a document that did not load again. It
    // is a point placemark now.
    list.push_back(Point(5, 6, PathVertex));
    list.AddBreak();
    const wxString path = testfiles::Path("runs.kml");
    ASSERT_TRUE(list.SaveData(path, ""));
    // The list gives four features: A and B as points, then the lone vertex as an unnamed point,
    // then the run of A and B as a two-vertex line named A. So points are written before the lines
    // of the same records.
    const auto features = formats::OgrFeatures(path);
    ASSERT_EQ(features.size(), 4u);
    EXPECT_EQ(features[0].name, "A");
    EXPECT_EQ(features[1].name, "B");
    EXPECT_EQ(features[2].name, "");
    EXPECT_EQ(features[2].geometry, "POINT");
    EXPECT_EQ(features[3].name, "A");
    EXPECT_EQ(features[3].vertices, 2);
}

TEST(KMLWrite, EachLineHoldsItsOwnPositions)
{
    // The positions of a line are written apart from the document's tree;
    // a control character in a name must not move them.
    MapList list;
    list.push_back(Point(1, 2, PathVertex, wxString::FromUTF8("Bad\x01 line")));
    list.push_back(Point(3, 4, PathVertex));
    list.push_back(Point(5, 6, PathVertex));
    list.AddBreak();
    list.push_back(Point(-7.5, 8.25, PathVertex));
    list.push_back(Point(-9, 10, PathVertex));
    const wxString path = testfiles::Path("lines.kml");
    ASSERT_TRUE(list.SaveData(path, ""));
    EXPECT_EQ(RunCommand("xmllint --noout " + ShellQuote(path.utf8_string()) + " 2>&1 && echo valid",
                         CommandErrors::Passed)
                  .output,
              "valid\n");
    const auto features = formats::OgrFeatures(path);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].name, "Bad line");
    EXPECT_EQ(features[0].vertices, 3);
    EXPECT_EQ(features[1].vertices, 2);
    // The second coordinates element in document order is the second line. Its first record, lat
    // -7.5 and lon 8.25, comes out lon first as "8.250000,-7.500000,0.000000".
    EXPECT_EQ(XPath(path, "string((" + KmlElement("coordinates") + ")[2])"),
              "8.250000,-7.500000,0.000000\n10.000000,-9.000000,0.000000\n");
}

TEST(KMLWrite, FailuresAreReported)
{
    MapList list;
    TestLog::Clear();
    // An empty list fails before any file is made, so none is left on disk.
    EXPECT_FALSE(list.SaveData(testfiles::Path("empty.kml"), ""));
    EXPECT_TRUE(TestLog::Contains("Found no data to save!", wxLOG_Error));
    EXPECT_FALSE(testfiles::Exists(testfiles::Path("empty.kml")));

    // A full disk shows only when the file is flushed or closed.
    list.push_back(Point(1, 2, MarkedPoint, "P"));
    const wxString full = testfiles::Path("full.kml");
    // Writes to /dev/full fail only once buffered data reaches it, so this checks that SaveData
    // reports an error from flushing or closing.
    ASSERT_EQ(symlink("/dev/full", full.fn_str()), 0);
    TestLog::Clear();
    EXPECT_FALSE(list.SaveData(full, ""));
    EXPECT_TRUE(TestLog::Contains("Error Writing to File:", wxLOG_Error));
}

TEST(KMLWrite, ReadsBackTheSameRecords)
{
    MapList list;
    list.push_back(Point(-33.8688, 151.2093, MarkedPoint, "Fish & Chips <HQ>"));
    list.AddBreak();
    list.push_back(Point(1, 2, PathVertex, "Walk"));
    list.push_back(Point(3, 4, PathVertex));
    list.AddBreak();
    const wxString path = testfiles::Path("back.kml");
    ASSERT_TRUE(list.SaveData(path, "comment"));
    MapList back;
    // The written styles come back as #FF0000. The marked point gives one M record, and the run is
    // named on its first vertex only.
    ASSERT_TRUE(back.LoadData(path));
    EXPECT_EQ(formats::Describe(back), "M -33.8688,151.2093 'Fish & Chips <HQ>' #FF0000\n|\n"
                                       "V 1,2 'Walk' #FF0000\nV 3,4 #FF0000\n|");
}

} // namespace
