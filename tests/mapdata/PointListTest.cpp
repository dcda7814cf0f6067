// The point-list text format: data lines, every command letter, rejected
// lines, the writer's bytes, and round trips through a file.
#include "mapdata/MapList.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The records in short: "|" for a break, else the kind's letter (W vertex,
// P marked point, C circle record) and the name after a space.
std::string Describe(const MapList& list)
{
    std::ostringstream text;
    for (const MapPoint& point : list) {
        if (point.IsBreak()) {
            text << "|";
            continue;
        }
        text << "WPBC"[point.kind];
        if (!point.name.empty())
            text << " " << point.name.utf8_string();
        text << " ";
    }
    return text.str();
}

MapList Load(const std::string& content, bool expectLoaded = true)
{
    const wxString path = testfiles::Write("case.txt", content);
    MapList list;
    EXPECT_EQ(list.LoadData(path), expectLoaded) << content;
    return list;
}

TEST(PointList, DataLinesGiveLatitudeLongitudeAltitudeAndName)
{
    struct Case
    {
        const char* line;
        double lat, lon, alt;
        const char* name;
    } cases[] = {
        {"45 100 250 Mount Example", 45, 100, 250, "Mount Example"},
        {"45 100 Mount Example", 45, 100, -9999, "Mount Example"},
        {"45,100,\"Smith, J\"", 45, 100, -9999, "Smith, J"},
        {"45\t100\t250\tMount Example", 45, 100, 250, "Mount Example"},
        {"45 100 250m Peak", 45, 100, -9999, "250m Peak"},
        {"45,100,42", 45, 100, 42, ""},
        {" ,45,100,7,Name,, ", 45, 100, 7, "Name"},
        {"-33.73,151.25,-1450.7,Deep", -33.73, 151.25, -1450.7, "Deep"},
        {"45,100,\"say \"\"hi\"\"\"", 45, 100, -9999, "say \"hi\""},
        {"90,-360", 90, -360, -9999, ""},
        {"-90,360,1e3", -90, 360, 1000, ""},
        {"45,100,\"Paris,\"", 45, 100, -9999, "Paris,"},
        {"45,100,\" lead\"", 45, 100, -9999, " lead"},
        {"45,100,5,\"Smith, J\"", 45, 100, 5, "Smith, J"},
        {"45,100,Z\xC3\xBCrich", 45, 100, -9999, "Z\xC3\xBCrich"},
        {"12.5", 12.5, 0, -9999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MapList list = Load(std::string(c.line) + "\n");
        ASSERT_EQ(list.size(), 2u);
        const MapPoint& point = list.front();
        EXPECT_DOUBLE_EQ(point.lat, c.lat);
        EXPECT_DOUBLE_EQ(point.lon, c.lon);
        EXPECT_DOUBLE_EQ(point.alt, c.alt);
        EXPECT_EQ(point.name, wxString::FromUTF8(c.name));
        EXPECT_EQ(point.kind, MarkedPoint);
        EXPECT_EQ(point.colour, wxColour(255, 255, 255));
        EXPECT_EQ(list.back().kind, PathBreak);
    }
}

// A name in double quotes after an altitude, as a person writes it with
// blanks after the commas, loses the blanks and the quotes as it does in the
// program's own form; blanks inside the quotes stay. The name was read with
// a leading blank and both quotes when a blank stood before the quote.
TEST(PointList, AQuotedNameAfterBlanksIsReadWithoutThem)
{
    struct Case
    {
        const char* line;
        double alt;
        const char* name;
    } cases[] = {
        {"20.25,10.5,100,\"Smith, J\"", 100, "Smith, J"},
        {"20.25, 10.5, 100, \"Smith, J\"", 100, "Smith, J"},
        {"20.25, 10.5, 100 ,  \"Smith, J\"", 100, "Smith, J"},
        {"20.25\t10.5\t100\t \t\"Smith, J\"", 100, "Smith, J"},
        {"20.25 10.5 100  \"Smith, J\"", 100, "Smith, J"},
        {"20.25, 10.5, 100, \"Smith, J\" ,, ", 100, "Smith, J"},
        {"20.25, 10.5, \"Smith, J\"", -9999, "Smith, J"},
        {"20.25, 10.5, 100, \"say \"\"hi\"\", J\"", 100, "say \"hi\", J"},
        {"20.25, 10.5, 100, \" lead, trail \"", 100, " lead, trail "},
        {"20.25, 10.5, 100, \"42\"", 100, "42"},
        {"20.25, 10.5, 100, \"\"", 100, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MapList list = Load(std::string(c.line) + "\n");
        ASSERT_EQ(list.size(), 2u);
        EXPECT_DOUBLE_EQ(list.front().lat, 20.25);
        EXPECT_DOUBLE_EQ(list.front().lon, 10.5);
        EXPECT_DOUBLE_EQ(list.front().alt, c.alt);
        EXPECT_EQ(list.front().name, wxString::FromUTF8(c.name));
    }
}

// A line longer than the reader holds in wide characters (its name is taken
// as the bytes it is) gives what the same line gives through AddFromString,
// wherever the cut falls: amid a letter of two bytes, in quotes, before
// separators at the end, after a number. A 200 MB point list on one line
// once took 3.3 GB.
TEST(PointList, ALongLineReadsAsItsLineDoes)
{
    const std::string x(70'000, 'x');
    std::string accents = "Z";
    while (accents.size() < 70'000)
        accents += "\xC3\xA9";
    const std::string lines[] = {
        "1,2," + x,
        "1 2 250 " + accents,
        "1 2 250 Z" + accents,
        "1,2,\"" + x + "\"\"q\"\"\"",
        "1,2,\"" + x,
        "1,2," + x + "\"q\" b",
        "1,2,5," + x + ",,, \t",
        "1,2,abc" + std::string(70'000, ' ') + "def",
        "1,2," + std::string(65'530, 'x') + ",,,yyy",
        "1, 2, 250, \"" + x + ", y\"",
        "1,2,250," + std::string(70'000, ' ') + "\"q, r\"",
        "1,2,\"" + x + "\"",
        "1,2,\"" + x + "\",more",
        "1,2,\"a, b\"" + x,
        "1,2\xC3\xA9\"" + x + "\"",
        "1,2," + std::string(70'000, ' ') + "\"q\"\"r, s\" t",
        "1,2," + std::string(65'532, '7') + " name",
        "1,2," + std::string(70'000, ' ') + "250 name",
        std::string(70'000, ' ') + "1,2,x",
        "C 10 20 30" + std::string(70'000, ' ') + "x",
        "3,4,after the colour",
        "W" + x,
        "5,6",
    };
    std::string file;
    MapList expected;
    expected.currentKind = MarkedPoint;
    expected.newSegment = true;
    for (const std::string& line : lines) {
        file += line + "\n";
        expected.AddFromString(wxString::FromUTF8(line));
    }
    expected.AddBreak();
    const MapList read = Load(file);
    ASSERT_EQ(read.size(), expected.size());
    auto other = expected.begin();
    for (const MapPoint& point : read) {
        SCOPED_TRACE(std::distance(expected.begin(), other));
        EXPECT_EQ(point.lat, other->lat);
        EXPECT_EQ(point.lon, other->lon);
        EXPECT_EQ(point.alt, other->alt);
        EXPECT_EQ(point.kind, other->kind);
        EXPECT_EQ(point.colour, other->colour);
        EXPECT_TRUE(point.name == other->name) << point.name.utf8().substr(0, 40);
        ++other;
    }
}

// A point named "42" without altitude was saved as «,"42"» and read back as
// altitude 42 without a name: a field in quotes is now always a name.
TEST(PointList, AQuotedNumberIsAName)
{
    const MapList list = Load("45,100,\"42\"\n");
    EXPECT_EQ(list.front().alt, -9999);
    EXPECT_EQ(list.front().name, "42");
}

TEST(PointList, CommandLettersSetHowPointsJoin)
{
    const char* cases[][2] = {
        {"1,1,A\n2,2,B\n", "P A P B |"},                           // joined marked points
        {"S\n1,1,A\n2,2,B\n3,3,C\n", "P A |P A P B |P A P C |"},   // spokes from a hub
        {"S\n1,1,A\n2,2,B\n\n3,3,C\n4,4,D\n", "P A |P A P B |P C |P C P D |"},
        {"L\n1,1,A\n2,2,B\n", "P A |P B |"},                       // isolated points
        {"W\n1,1\n2,2\n\n3,3\n", "W W |W |"},                      // path vertices
        {"w\n1,1\np\n2,2\n", "W P |"},                             // either case; no break
        {"/ comment\n; another\n1,1\n", "P |"},
        {"1,1\nA\n2,2\nH\n3,3\n", "P P P |"},                     // altitude mode, no break
        {"1,1\n\n\n2,2\n", "P |P |"},
        {"W\nR 0\n1,1\nR -5\n2,2\n", "W |W |"},                    // no radius: the kind stays
        {"1,1\nL\n2,2\nP\n3,3\n4,4\n", "P |P |P P |"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(Describe(Load(c[0])), c[1]);
    }
}

// A run whose altitude mode changed was saved with an "H" line inside it,
// and the "H" split the run on reload, losing the segment across it.
TEST(PointList, AltitudeModeLinesKeepTheRun)
{
    const MapList list = Load("W\n1,1,10\nH\n2,2,20\nA\n3,3,30\n");
    ASSERT_EQ(Describe(list), "W W W |");
    auto it = list.begin();
    EXPECT_EQ((it++)->altMode, AltitudeAbsolute);
    EXPECT_EQ((it++)->altMode, AltitudeRelative);
    EXPECT_EQ((it++)->altMode, AltitudeAbsolute);
}

TEST(PointList, ColourLinesSetTheColourOfLaterPoints)
{
    struct Case
    {
        const char* line;
        wxColour colour;
    } cases[] = {
        {"C,300,-20,7", wxColour(255, 20, 7)},
        {"C", wxColour(0, 0, 0)},
        {"c 10 20 30", wxColour(10, 20, 30)},
        {"C,-2147483648,99999999999,1", wxColour(255, 255, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MapList list = Load(std::string("1,1\n") + c.line + "\n2,2\n");
        EXPECT_EQ(list.front().colour, wxColour(255, 255, 255));
        EXPECT_EQ(std::next(list.begin())->colour, c.colour);
    }
}

TEST(PointList, ARadiusLineMakesEveryPointACircle)
{
    const MapList list = Load("R 100\n-33.73,151.25,Centre\n10,20\nR 0\n5,5\n");
    // Two circles of 363 records and a break each; radius 0 then adds only breaks.
    ASSERT_EQ(list.size(), 2u * 364u);
    const MapPoint& radius = list.front();
    EXPECT_EQ(radius.kind, CirclePoint);
    EXPECT_EQ(radius.lat, 100);
    EXPECT_EQ(std::next(list.begin())->name, "Centre");
}

TEST(PointList, AnOutOfRangeLineRejectsTheWholeFile)
{
    for (const char* line : {"91,0", "-90.5,0", "0,361", "0,-360.001", "1e999,0", "45,100e300"}) {
        SCOPED_TRACE(line);
        TestLog::Clear();
        const MapList list = Load(std::string("1,1,Good\n") + line + "\n2,2\n", false);
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(list.fileName.empty());
        ASSERT_EQ(TestLog::Messages().size(), 1u);
        EXPECT_EQ(TestLog::Messages()[0].text,
                  std::string("Invalid file format.\n\nLatitude or Longitude value out of range.\n") + line
                      + "\nTerminating file load.\n");
    }
}

// A file without points says so, naming the file, as the other formats do:
// the commands that load site files rely on the reader for it.
TEST(PointList, AFileWithoutPointsLoadsNothingAndSaysSo)
{
    for (const char* content : {"", "// only a comment\n", "\n\n", "W\nC 1 2 3\n", "hello world\n"}) {
        SCOPED_TRACE(content);
        TestLog::Clear();
        const MapList list = Load(content, false);
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(list.fileName.empty());
        ASSERT_EQ(TestLog::Messages().size(), 1u);
        EXPECT_EQ(TestLog::Messages()[0].text, ("No map data found in file:\n" + list.fileName).utf8_string());
    }
    TestLog::Clear();
    MapList list;
    EXPECT_FALSE(list.LoadData("/nonexistent/sites.txt"));
    EXPECT_TRUE(TestLog::Contains("Error - Failed to open file:\n/nonexistent/sites.txt", wxLOG_Error));
}

MapPoint Record(double lat, double lon, int kind, const wxColour& colour, double alt = -9999,
                int altMode = AltitudeAbsolute, const wxString& name = wxString())
{
    MapPoint point;
    point.lat = lat;
    point.lon = lon;
    point.kind = kind;
    point.colour = colour;
    point.alt = alt;
    point.altMode = altMode;
    point.name = name;
    return point;
}

TEST(PointList, TheWriterLaysOutMarkCommentColourKindAndPoints)
{
    MapList list;
    list.push_back(Record(-33.73, 151.25, MarkedPoint, wxColour(255, 0, 0), 12.5, AltitudeAbsolute, "Sydney, NSW"));
    list.AddBreak();
    list.push_back(Record(1.5, 2, PathVertex, wxColour(0, 255, 0), 100, AltitudeRelative));
    list.push_back(Record(1.6, 2.1, PathVertex, wxColour(0, 255, 0)));
    list.AddBreak();
    list.AddCircle(-33.73, 151.25, 2000, wxColour(255, 255, 255), "Edge", false, -9999, AltitudeAbsolute);

    const wxString path = testfiles::Path("layout.maplist");
    ASSERT_TRUE(list.SaveData(path, "Path // from\n  Sydney\n\n"));
    EXPECT_EQ(testfiles::Read(path),
              "\xEF\xBB\xBF"
              "//Path  from\n//Sydney\n\n"
              "C,255,0,0\n-33.730000,151.250000,12.5,\"Sydney, NSW\"\n\n"
              "C,0,255,0\nW\nH\n1.500000,2.000000,100\n1.600000,2.100000\n\n"
              "C,255,255,255\n\nR 2000.000\n-33.730000,151.250000,\"Edge\"\n"
              "\n\n");
    EXPECT_EQ(list.fileName, path);
    EXPECT_EQ(list.altitudeMode, AltitudeRelative);
}

// A comment line that held a quote and a line feed was written as one line
// whose second half then read as a point at (0,0).
TEST(PointList, EveryCommentLineIsAComment)
{
    MapList list;
    list.push_back(Record(1, 2, MarkedPoint, wxColour(255, 255, 255)));
    const wxString path = testfiles::Path("comment.maplist");
    ASSERT_TRUE(list.SaveData(path, "He said \"hi\nthere\"\r\nend"));
    EXPECT_EQ(testfiles::Read(path),
              "\xEF\xBB\xBF//He said \"hi\n//there\"\n//end\n\nC,255,255,255\n1.000000,2.000000\n\n\n");
    MapList back;
    ASSERT_TRUE(back.LoadData(path));
    EXPECT_EQ(Describe(back), "P |");
}

TEST(PointList, WriteThenReadGivesTheSameRecords)
{
    const wxColour red(255, 0, 0), blue(0, 0, 255);
    MapList list;
    const wxString names[] = {"Smith, J", "say \"hi\"", "42", "Paris,", " lead", "W start",
                              wxString::FromUTF8("Z\xC3\xBCrich \xE2\x80\x94 \xE6\x9D\xB1\xE4\xBA\xAC"),
                              "-7.5", "tab\tinside", "semi;colon"};
    double lat = -40;
    for (const wxString& name : names)
        list.push_back(Record(lat += 3.123456, 151.25, MarkedPoint, red, -9999, AltitudeAbsolute, name));
    list.AddBreak();
    list.push_back(Record(10, 20, PathVertex, blue, 5.25, AltitudeAbsolute));
    list.push_back(Record(11, 21, PathVertex, blue, 6, AltitudeRelative));
    list.push_back(Record(12, 22, PathVertex, blue, -7, AltitudeAbsolute));
    list.push_back(Record(13, 23, PathVertex, red, -9999, AltitudeAbsolute, "end"));
    list.AddBreak();
    list.AddCircle(-33.73, 151.25, 150, blue, "Cover", true, 20, AltitudeRelative);
    list.push_back(Record(-89.5, -359.5, MarkedPoint, red, 0, AltitudeAbsolute, "far"));
    list.AddBreak();

    const wxString path = testfiles::Path("roundtrip.maplist.txt");
    ASSERT_TRUE(list.SaveData(path, "round trip"));
    MapList back;
    ASSERT_TRUE(back.LoadData(path));
    ASSERT_EQ(back.size(), list.size());
    EXPECT_EQ(Describe(back), Describe(list));
    auto read = back.begin();
    for (const MapPoint& written : list) {
        SCOPED_TRACE(Describe(back));
        EXPECT_NEAR(read->lat, written.lat, 5e-7);
        EXPECT_NEAR(read->lon, written.lon, 5e-7);
        EXPECT_DOUBLE_EQ(read->alt, written.alt);
        EXPECT_EQ(read->name, written.name);
        EXPECT_EQ(read->kind, written.kind);
        if (!written.IsBreak()) {
            EXPECT_EQ(read->colour, written.colour);
        }
        if (written.alt != -9999) {
            EXPECT_EQ(read->altMode, written.altMode);
        }
        ++read;
    }
}

// A circle whose radius three decimals write as 0.000 (under half a metre)
// read back as plain points: its radius line said "R 0.000".
TEST(PointList, ACircleTooSmallForThreeDecimalsStaysACircle)
{
    for (const double radius : {0.0004, 1e-100, 0.0005, 0.0015}) {
        SCOPED_TRACE(radius);
        MapList list;
        list.AddCircle(10, 20, radius, wxColour(255, 255, 255), "Spot", true, -9999, AltitudeAbsolute);
        const wxString path = testfiles::Path("small-circle.maplist");
        ASSERT_TRUE(list.SaveData(path, ""));
        MapList back;
        ASSERT_TRUE(back.LoadData(path));
        ASSERT_EQ(Describe(back), Describe(list));
        EXPECT_EQ(back.front().kind, CirclePoint);
        EXPECT_NEAR(back.front().lat, radius, 5e-4 + 1e-3 * radius);
    }
}

// A line feed in a name ended the line: the rest of the name became a
// bogus point at (0,0). It is now written as a space.
TEST(PointList, ALineFeedInANameStaysInOnePoint)
{
    MapList list;
    list.push_back(Record(1, 2, MarkedPoint, wxColour(255, 255, 255), -9999, AltitudeAbsolute, "Line\nfeed\r\nand CR\rend"));
    const wxString path = testfiles::Path("linefeed.maplist");
    ASSERT_TRUE(list.SaveData(path, ""));
    MapList back;
    ASSERT_TRUE(back.LoadData(path));
    EXPECT_EQ(Describe(back), "P Line feed and CR end |");
}

TEST(PointList, ASaveToAFullDiskReportsTheFailure)
{
    MapList list;
    list.push_back(Record(1, 2, MarkedPoint, wxColour(255, 255, 255)));
    list.fileName = "before.maplist";
    TestLog::Clear();
    EXPECT_FALSE(list.SaveData("/dev/full", "comment"));
    EXPECT_EQ(list.fileName, "before.maplist");
    ASSERT_EQ(TestLog::Messages().size(), 1u);
    EXPECT_EQ(TestLog::Messages()[0].text, "Error Writing to File:\n/dev/full");
}

} // namespace
