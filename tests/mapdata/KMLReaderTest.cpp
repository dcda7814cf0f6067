// Reading KML: placemarks, altitudes, styles, names, and files that are
// broken or written by another program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/MapList.h"
#include "tests/mapdata/MapFormatsTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

namespace {

struct ReadCase
{
    const char* file; // in tests/data/kml
    const char* records; // formats::Describe of the list read
};

// Test names show the case itself, never the bytes of its pointers
// (which change from run to run).
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.file; }

class KMLRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(KMLRead, GivesTheRecords)
{
    MapList list;
    ASSERT_TRUE(list.LoadData(formats::Fixture(std::string("kml/") + GetParam().file)));
    EXPECT_EQ(formats::Describe(list), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KMLRead,
    testing::Values(
        // Only the first position of a point; an altitude only with an
        // absolute or relative altitude mode, which ends with its placemark.
        ReadCase{"point-absolute.kml", "M -33.9,151.2,25 'Sydney' #FFFFFF\n|\n"
                                       "M -33.9,151.2 #FFFFFF\n|\n"
                                       "M 20,10,5r #FFFFFF\n|\n"
                                       "M 21,11 #FFFFFF\n|"},
        // Element names in any case; an upper-case colour reads like lower
        // case; only the first vertex of a line is named; each ring a run.
        ReadCase{"lines.kml", "V -33.85,151.2 'Walk' #FF0000\nV -33.86,151.22 #FF0000\n"
                              "V -33.87,151.25 #FF0000\n|\n"
                              "V 10,10 #FFFFFF\nV 10,11 #FFFFFF\nV 11,11 #FFFFFF\nV 10,10 #FFFFFF\n|\n"
                              "V 10.2,10.2 #FFFFFF\nV 10.2,10.4 #FFFFFF\nV 10.2,10.2 #FFFFFF\n|"},
        // Entities and character references are decoded once; a CDATA name
        // loses its mark-up; a name on a line of its own is taken.
        ReadCase{"names.kml", "M 1,1 'Fish & Chips <HQ> \xC3\xA9\xE2\x82\xAC' #FFFFFF\n|\n"
                              "M 2,2 '&lt;b&gt; stays' #FFFFFF\n|\n"
                              "M 3,3 'Fish & Chips' #FFFFFF\n|\n"
                              "M 4,4 'Next line' #FFFFFF\n|"},
        // A StyleMap resolves to its normal style, also one defined later; a
        // loop of references and a reference into another file change
        // nothing; a shared style without a LineStyle leaves the default
        // line colour, not the colour of the style before it.
        ReadCase{"styles.kml", "V 1,1 'mapped' #00FF00\nV 2,2 #00FF00\n|\n"
                               "V 3,3 'looped' #FFFFFF\nV 4,4 #FFFFFF\n|\n"
                               "V 5,5 'label only' #FFFFFF\nV 6,6 #FFFFFF\n|\n"
                               "V 7,7 'elsewhere' #FFFFFF\nV 8,8 #FFFFFF\n|"},
        // A reference to no style keeps the colours before it, whether an
        // inline style gave them or a style defined only later in the file.
        ReadCase{"late-styles.kml", "V 1,1 'kept' #FF0000\nV 2,2 #FF0000\n|\n"
                                    "M 3,3 'first found' #FFFF00\n|\n"
                                    "M 4,4 'default' #FFFFFF\n|"},
        // Regression: the last placemark left open (its closing tag lost)
        // made the pass after the style pass start inside it, so the
        // PhotoOverlay's point became a named point. ogrinfo -al refuses the
        // file (mismatched tag); with the placemark closed it reads the same
        // two features.
        ReadCase{"open-placemark.kml", "M -33.7,150.3 'Camp' #FFFFFF\n|\n"
                                       "V -33.7,150.3 'Track' #FF0000\nV -33.72,150.32 #FF0000\n|"},
        // Regression: a file on one line without a line end loaded nothing.
        ReadCase{"single-line.kml", "M 6,5 'One line' #FFFFFF\n|\nV 2,1 #FFFFFF\nV 4,3 #FFFFFF\n|"},
        // Regression: empty coordinates gave a point at (0, 0); unreadable
        // numbers give no point either.
        ReadCase{"empty-coordinates.kml", "M 8,7 'here' #FFFFFF\n|"},
        // A comment over several lines hides its placemarks; a tag whose
        // attributes wrap onto the next line is read whole.
        ReadCase{"wrapped.kml", "M 8,7 'Wrapped' #FFFFFF\n|"},
        // Written by ogr2ogr (tests/data/gdal/make-fixtures.sh): names
        // decoded, the LineStyle red, a MultiGeometry and a polygon with a
        // hole as one run per line or ring; no altitude mode, so no altitudes.
        ReadCase{"../gdal/places.kml",
                 "M -33.8688,151.2093 'Fish & Chips <HQ>' #FFFFFF\n|\n"
                 "M 47.3769,8.5417 'Z\xC3\xBCrich' #FFFFFF\n|\n"
                 "V -33.85,151.2 'Harbour walk' #FF0000\nV -33.86,151.22 #FF0000\nV -33.87,151.25 #FF0000\n"
                 "V -33.85,151.27 #FF0000\n|\n"
                 "V 51.5,-0.45 'Thames track' #FF0000\nV 51.52,-0.4 #FF0000\nV 51.53,-0.35 #FF0000\n|\n"
                 "V 51.53,-0.3 #FF0000\nV 51.54,-0.25 #FF0000\n|\n"
                 "V 10,10 'Square with hole' #FF0000\nV 10,11 #FF0000\nV 11,11 #FF0000\nV 11,10 #FF0000\n"
                 "V 10,10 #FF0000\n|\n"
                 "V 10.2,10.2 #FF0000\nV 10.2,10.4 #FF0000\nV 10.4,10.4 #FF0000\nV 10.2,10.2 #FF0000\n|"}));

// One geometry of an ogrinfo listing: "POINT" or "LINESTRING" and its
// positions, lon lat and altitude (0 where the file gives none).
struct OgrGeometry
{
    std::string type;
    std::vector<std::vector<double>> positions;
};

// The geometries of a stored listing of `ogrinfo -al`, in order.
std::vector<OgrGeometry> StoredOgrGeometries(const std::string& file)
{
    std::vector<OgrGeometry> geometries;
    std::ifstream listing(std::string(KESTRILON_TEST_DATA_DIR) + "/" + file);
    for (std::string line; std::getline(listing, line);)
    {
        const size_t open = line.find('('), close = line.rfind(')');
        if (line.rfind("  POINT", 0) != 0 && line.rfind("  LINESTRING", 0) != 0)
            continue;
        OgrGeometry geometry{line.substr(2, line.find(' ', 2) - 2), {}};
        std::istringstream positions(line.substr(open + 1, close - open - 1));
        for (std::string position; std::getline(positions, position, ',');)
        {
            std::istringstream numbers(position);
            std::vector<double> lonLatAlt(3, 0.0);
            numbers >> lonLatAlt[0] >> lonLatAlt[1] >> lonLatAlt[2];
            geometry.positions.push_back(lonLatAlt);
        }
        geometries.push_back(geometry);
    }
    return geometries;
}

// Regression: a blank after a comma ("151.2093, -33.8688") split the
// position, so a point was lost, an altitude dropped and a line lost its
// vertices. A blank next to a comma, a line end too, belongs to the
// position; between positions a blank still separates them. Checked against
// GDAL's reading of the same file, stored with the command that made it.
TEST(KMLPositions, BlanksAfterCommasReadAsGdalReadsThem)
{
    MapList list;
    ASSERT_TRUE(list.LoadData(formats::Fixture("kml/blank-after-comma.kml")));
    const std::vector<OgrGeometry> geometries = StoredOgrGeometries("kml/blank-after-comma.ogrinfo");
    ASSERT_EQ(geometries.size(), 5u);
    auto record = list.begin();
    for (const OgrGeometry& geometry : geometries)
    {
        for (const std::vector<double>& position : geometry.positions)
        {
            SCOPED_TRACE(geometry.type + " " + formats::Number(position[0]) + " " + formats::Number(position[1]));
            ASSERT_NE(record, list.end());
            EXPECT_EQ(record->kind, geometry.type == "POINT" ? MarkedPoint : PathVertex);
            EXPECT_NEAR(record->lon, position[0], 1e-12);
            EXPECT_NEAR(record->lat, position[1], 1e-12);
            EXPECT_NEAR(record->alt > NoAltitude ? record->alt : 0.0, position[2], 1e-12);
            ++record;
        }
        ASSERT_NE(record, list.end());
        EXPECT_EQ(record->kind, PathBreak);
        ++record;
    }
    EXPECT_EQ(record, list.end());
}

struct FailCase
{
    const char* file;
    const char* message; // part of the error logged
};

// Test names show the case itself, never the bytes of its pointers
// (which change from run to run).
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.file; }

class KMLFail : public testing::TestWithParam<FailCase>
{
};

TEST_P(KMLFail, GivesFalseAnEmptyListAndAMessage)
{
    TestLog::Clear();
    MapList list;
    EXPECT_FALSE(list.LoadData(formats::Fixture(std::string("kml/") + GetParam().file)));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(TestLog::Contains(GetParam().message, wxLOG_Error)) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, KMLFail,
    testing::Values(FailCase{"no-kml.kml", "Invalid KML file: no kml element found."},
                    FailCase{"truncated.kml", "Invalid KML file: a tag is malformed or the file ends too early."},
                    FailCase{"empty-tag.kml", "Invalid KML file: a tag is malformed or the file ends too early."},
                    // Regression: read as a point, the PhotoOverlay's, while
                    // the open placemark leaked into the second pass.
                    FailCase{"open-placemark-no-geometry.kml", "No map data found in file:"},
                    FailCase{"empty.kml", "Invalid KML file: no kml element found."},
                    FailCase{"missing.kml", "Error - Failed to open file:"}));

} // namespace

namespace {

// Placemarks with a comment and a CDATA name among them, each on a line of
// its own or all on one line.
std::string Placemarks(int count, bool oneLine)
{
    std::string text = "<?xml version=\"1.0\"?><kml><Document>";
    for (int i = 0; i < count; ++i)
    {
        text += oneLine ? "" : "\n";
        if (i % 1000 == 7)
            text += "<!-- <Placemark><name>hidden</name><Point><coordinates>1,1</coordinates></Point></Placemark> -->";
        text += "<Placemark><name>" + (i % 1000 == 9 ? "<![CDATA[<b>bold " + std::to_string(i) + "</b>]]>"
                                                     : "site " + std::to_string(i));
        text += "</name><Point><coordinates>" + std::to_string(i % 360 - 180) + ",10</coordinates></Point></Placemark>";
    }
    return text + "</Document></kml>";
}

} // namespace

// A file of several megabytes on one line is read in pieces that never cut
// a tag, a comment or a CDATA name: it gives what the same file gives with a
// line a placemark.
TEST(KMLLongLine, ReadsAsTheSameFileWithLineBreaks)
{
    const int count = 40000; // some 4 MB
    MapList oneLine, lines;
    ASSERT_TRUE(oneLine.LoadData(testfiles::Write("one-line.kml", Placemarks(count, true))));
    ASSERT_TRUE(lines.LoadData(testfiles::Write("lines.kml", Placemarks(count, false))));
    EXPECT_EQ(std::count_if(oneLine.begin(), oneLine.end(), [](const MapPoint& p) { return p.kind == MarkedPoint; }),
              count);
    EXPECT_EQ(formats::Describe(oneLine), formats::Describe(lines));
}

// A file that stores no shared style is read in one pass, any other in two,
// the first collecting the styles: the same placemarks give the same records
// either way, also when the last placemark is left open (each pass starts
// outside it, so neither takes the document's point before the first
// placemark).
TEST(KMLPasses, OnePassReadsAsTwo)
{
    const std::string head = "<kml><Document><name>doc</name><Point><coordinates>3,4</coordinates></Point>\n";
    const std::string unusedStyle = "<Style id=\"unused\"><LineStyle><color>ff00ff00</color></LineStyle></Style>\n";
    const std::string placemarks =
        "<Placemark><name>a &amp; b</name><altitudeMode>relativeToGround</altitudeMode>"
        "<Style><LabelStyle><color>8000ff00</color></LabelStyle></Style><Point><coordinates>1,2,3</coordinates>"
        "</Point></Placemark>\n"
        "<Placemark><name>line</name><Style><LineStyle><color>ff0000ff</color></LineStyle></Style>"
        "<LineString><coordinates>1,1 2,2</coordinates></LineString></Placemark>\n";
    const std::string open = "<Placemark><name>open</name><LineString><coordinates>5,5 6,6</coordinates></LineString>\n";
    const std::string tail = "</Document></kml>\n";
    for (const std::string& body : {placemarks, placemarks + open})
    {
        MapList once, twice;
        ASSERT_TRUE(once.LoadData(testfiles::Write("once.kml", head + body + tail)));
        ASSERT_TRUE(twice.LoadData(testfiles::Write("twice.kml", head + unusedStyle + body + tail)));
        EXPECT_EQ(formats::Describe(once), formats::Describe(twice));
    }
}

namespace {

// Shared styles, in their order in the file: the first of two styles of one
// id wins, a StyleMap stands for a style defined after it, a chain of maps
// ends in that style, a loop and a broken chain find nothing.
const char* const SharedStyles[] = {
    "<Style id=\"red\"><LineStyle><color>ff0000ff</color></LineStyle>"
    "<LabelStyle><color>ff0000ff</color></LabelStyle></Style>",
    "<Style id=\"red\"><LineStyle><color>ff00ff00</color></LineStyle>"
    "<LabelStyle><color>ff00ff00</color></LabelStyle></Style>",
    "<StyleMap id=\"map\"><Pair><key>highlight</key><styleUrl>#red</styleUrl></Pair>"
    "<Pair><key>normal</key><styleUrl>#late</styleUrl></Pair></StyleMap>",
    "<Style id=\"late\"><LineStyle><color>ffff0000</color></LineStyle>"
    "<LabelStyle><color>ffff0000</color></LabelStyle></Style>",
    "<StyleMap id=\"chain\"><Pair><key>normal</key><styleUrl>#map</styleUrl></Pair></StyleMap>",
    "<StyleMap id=\"loop1\"><Pair><key>normal</key><styleUrl>#loop2</styleUrl></Pair></StyleMap>",
    "<StyleMap id=\"loop2\"><Pair><key>normal</key><styleUrl>#loop1</styleUrl></Pair></StyleMap>",
    "<StyleMap id=\"broken\"><Pair><key>normal</key><styleUrl>#nowhere</styleUrl></Pair></StyleMap>",
};

// Placemarks of a point and a line, coloured by the style they refer to
// (white where the lookup finds nothing).
const struct
{
    const char* name;
    const char* styleUrl; // null for none
    const char* colour;   // as Describe gives it
} StyledPlacemarks[] = {
    {"red", "#red", "#FF0000"},      {"map", "#map", "#0000FF"},        {"chain", "#chain", "#0000FF"},
    {"loop", "#loop1", "#FFFFFF"},   {"broken", "#broken", "#FFFFFF"}, {"missing", "#nowhere", "#FFFFFF"},
    {"none", nullptr, "#FFFFFF"},    {"late", "#late", "#0000FF"},
};

std::string StyledPlacemark(size_t i)
{
    const auto& p = StyledPlacemarks[i];
    const std::string at = std::to_string(i + 1);
    return std::string("<Placemark><name>") + p.name + "</name>"
           + (p.styleUrl ? std::string("<styleUrl>") + p.styleUrl + "</styleUrl>" : "")
           + "<MultiGeometry><Point><coordinates>" + at + "," + at + "</coordinates></Point>"
           + "<LineString><coordinates>" + at + "," + at + " " + at + ",0</coordinates></LineString>"
           + "</MultiGeometry></Placemark>\n";
}

// Where the shared styles stand among the placemarks.
enum class StyleOrder { Interleaved, First, Last, InFolders };

std::string StyledFile(StyleOrder order)
{
    static_assert(std::size(SharedStyles) == std::size(StyledPlacemarks), "one style before each placemark");
    std::string styles, placemarks, interleaved;
    for (size_t i = 0; i < std::size(StyledPlacemarks); ++i)
    {
        const std::string style = std::string(SharedStyles[i]) + "\n";
        styles += style;
        placemarks += StyledPlacemark(i);
        interleaved += order == StyleOrder::InFolders
                           ? "<Folder><Folder>" + style + "</Folder>" + StyledPlacemark(i) + "</Folder>\n"
                           : style + StyledPlacemark(i);
    }
    const std::string body = order == StyleOrder::First ? styles + placemarks
                             : order == StyleOrder::Last ? placemarks + styles
                                                         : interleaved;
    return "<?xml version=\"1.0\"?>\n<kml><Document>\n" + body + "</Document></kml>\n";
}

// The colours of styled placemarks do not depend on where their styles
// stand in the file.
TEST(KMLStyles, GiveTheSameRecordsWhereverTheStylesStand)
{
    std::string expected;
    for (size_t i = 0; i < std::size(StyledPlacemarks); ++i)
    {
        const auto& p = StyledPlacemarks[i];
        const std::string at = std::to_string(i + 1);
        expected += std::string(expected.empty() ? "" : "\n") + "M " + at + "," + at + " '" + p.name + "' "
                    + p.colour + "\n|\nV " + at + "," + at + " '" + p.name + "' " + p.colour + "\nV 0," + at + " "
                    + p.colour + "\n|";
    }
    for (const StyleOrder order : {StyleOrder::Interleaved, StyleOrder::First, StyleOrder::Last,
                                   StyleOrder::InFolders})
    {
        SCOPED_TRACE(int(order));
        MapList list;
        ASSERT_TRUE(list.LoadData(testfiles::Write("styled.kml", StyledFile(order))));
        EXPECT_EQ(formats::Describe(list), expected);
    }
}

} // namespace
