// Reading GeoJSON: geometries, names, colours, and every message a broken
// file gives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mapdata/MapList.h"
#include "tests/mapdata/MapFormatsTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

namespace {

struct ReadCase
{
    const char* file; // in tests/data
    const char* records; // formats::Describe of the list read
};

// Test names show the case itself, never the bytes of its pointers
// (which change from run to run).
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.file; }

class GeoJSONRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(GeoJSONRead, GivesTheRecords)
{
    TestLog::Clear();
    MapList list;
    ASSERT_TRUE(list.LoadData(formats::Fixture(GetParam().file)));
    EXPECT_EQ(formats::Describe(list), GetParam().records);
    EXPECT_TRUE(TestLog::Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, GeoJSONRead,
    testing::Values(
        // A comment is tolerated; a null geometry adds nothing; an empty
        // position is skipped; polygon rings, multi-geometry parts and
        // collection members are runs of their own; a geometry's own
        // properties colour and name it.
        ReadCase{"geojson/geometries.geojson",
                 "M -33.9,151.2,100 #FFFFFF\n|\n"
                 "M 2,1 #FFFFFF\n|\nM 4,3 #FFFFFF\n|\n"
                 "V 20,10 'Walk' #FFFFFF\nV 21,11 'Walk' #FFFFFF\nV 22,12 'Walk' #FFFFFF\n|\n"
                 "V 0,0 #FFFFFF\nV 0,1 #FFFFFF\nV 1,1 #FFFFFF\nV 0,0 #FFFFFF\n|\n"
                 "V 0.2,0.2 #FFFFFF\nV 0.2,0.4 #FFFFFF\nV 0.2,0.2 #FFFFFF\n|\n"
                 "M 6,5 #0000FF\n|\nV 8,7 'inner' #0000FF\nV 10,9 'inner' #0000FF\n|"},
        // A byte-order mark first; a bare geometry at the root.
        ReadCase{"geojson/bom-point.geojson", "M 89,-179.5 #FFFFFF\n|"},
        // A feature's own name before its properties'; "name": null counts
        // as absent; line feeds kept, and "/n" too; tags removed, then
        // entities decoded once; a number as text.
        ReadCase{"geojson/names.geojson",
                 "M 1,1 'own' #FFFFFF\n|\nM 2,2 'title wins' #FFFFFF\n|\n"
                 "M 3,3 'first line\nsecond line' #FFFFFF\n|\n"
                 "M 4,4 'a/nb stays' #FFFFFF\n|\nM 5,5 '&lt; once & bold \xC3\xA9' #FFFFFF\n|\n"
                 "M 6,6 '42' #FFFFFF\n|"},
        // "stroke" before "color"; a stroke that names no colour gives the
        // default; a null stroke is absent; alpha is kept.
        ReadCase{"geojson/colours.geojson",
                 "M 1,1 #FF0000\n|\nM 2,2 #0000FF\n|\nM 3,3 #FFFFFF\n|\nM 4,4 #00FF0080\n|"},
        ReadCase{"geojson/empty-collection.geojson", ""},
        // Members in any order; of a repeated member the last counts, as
        // Python's json module reads it; a Feature's "features" is not read.
        ReadCase{"geojson/features-first.geojson", "M 1,2 #FFFFFF\n|"},
        ReadCase{"geojson/repeated-features.geojson", "M 3,4 #FFFFFF\n|"},
        ReadCase{"geojson/feature-with-features.geojson", "M 5,6 #FFFFFF\n|"},
        // Members the reader has no use for are passed over; a name is read
        // whole, whatever its value; a position's elements after the third
        // are ignored.
        ReadCase{"geojson/unread-members.geojson",
                 "M 2,1 '{\"a\":[1,{\"b\":null}]}' #FF0000\n|\n"
                 "V 4,3,5 '[\"x\",1]' #FFFFFF\nV 8,7 '[\"x\",1]' #FFFFFF\n|"},
        // GeometryCollections 100 deep are still read.
        ReadCase{"geojson/nested-100.json", "M 2,1 #FFFFFF\n|"},
        // Written by ogr2ogr (tests/data/gdal/make-fixtures.sh).
        ReadCase{"gdal/places.geojson",
                 "M -33.8688,151.2093,25 'Fish & Chips <HQ>' #FFFFFF\n|\n"
                 "M 47.3769,8.5417 'Z\xC3\xBCrich' #FFFFFF\n|\n"
                 "V -33.85,151.2 'Harbour walk' #FFFFFF\nV -33.86,151.22 'Harbour walk' #FFFFFF\n"
                 "V -33.87,151.25 'Harbour walk' #FFFFFF\nV -33.85,151.27 'Harbour walk' #FFFFFF\n|\n"
                 "V 51.5,-0.45,30 'Thames track' #FFFFFF\nV 51.52,-0.4,31 'Thames track' #FFFFFF\n"
                 "V 51.53,-0.35,32 'Thames track' #FFFFFF\n|\n"
                 "V 51.53,-0.3,33 'Thames track' #FFFFFF\nV 51.54,-0.25,34 'Thames track' #FFFFFF\n|\n"
                 "V 10,10 'Square with hole' #FFFFFF\nV 10,11 'Square with hole' #FFFFFF\n"
                 "V 11,11 'Square with hole' #FFFFFF\nV 11,10 'Square with hole' #FFFFFF\n"
                 "V 10,10 'Square with hole' #FFFFFF\n|\n"
                 "V 10.2,10.2 'Square with hole' #FFFFFF\nV 10.2,10.4 'Square with hole' #FFFFFF\n"
                 "V 10.4,10.4 'Square with hole' #FFFFFF\nV 10.2,10.2 'Square with hole' #FFFFFF\n|"}));

struct FailCase
{
    const char* file; // in tests/data/geojson/bad
    const char* message; // the error logged, or its start
};

// Test names show the case itself, never the bytes of its pointers
// (which change from run to run).
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.file; }

class GeoJSONFail : public testing::TestWithParam<FailCase>
{
};

TEST_P(GeoJSONFail, LogsTheMessageAndGivesFalse)
{
    TestLog::Clear();
    MapList list;
    EXPECT_FALSE(list.LoadData(formats::Fixture(std::string("geojson/bad/") + GetParam().file)));
    EXPECT_TRUE(TestLog::Contains(GetParam().message, wxLOG_Error)) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, GeoJSONFail,
    testing::Values(
        FailCase{"root-not-object.json", "Invalid JSON file."},
        FailCase{"feature-not-object.json", "Invalid JSON file."},
        FailCase{"root-no-type.json", "Invalid GeoJSON file: GeoJSON object missing \"type\" member."},
        FailCase{"geometry-no-type.json", "Invalid GeoJSON file: GeoJSON object missing \"type\" member."},
        // The type names are compared exactly.
        FailCase{"root-bad-type.json", "Invalid GeoJSON file: GeoJSON object has invalid type.\npoint\n"},
        FailCase{"no-features.json", "Invalid GeoJSON file: FeatureCollection object missing \"features\" member."},
        FailCase{"features-not-array.json", "Invalid GeoJSON file: \"features\" member is not array."},
        FailCase{"not-a-feature.json", "Invalid GeoJSON file: Expected a feature object not Point."},
        FailCase{"no-geometry.json", "Invalid GeoJSON file: Feature object missing \"geometry\" member."},
        FailCase{"feature-as-geometry.json", "Invalid GeoJSON file: Geometry object has invalid type.\nFeature\n"},
        FailCase{"no-geometries.json",
                 "Invalid GeoJSON file: GeometryCollection object missing \"geometries\" member."},
        FailCase{"geometries-not-array.json", "Invalid GeoJSON file: \"geometries\" member is not array."},
        FailCase{"no-coordinates.json", "Invalid GeoJSON file: Geometry object missing \"coordinates\" member."},
        FailCase{"coordinates-not-array.json", "Invalid GeoJSON file: \"coordinates\" member is not array."},
        FailCase{"bad-multipoint.json", "Invalid GeoJSON file: invalid MultiPoint coordinates format."},
        FailCase{"bad-linestring.json", "Invalid GeoJSON file: invalid LineString coordinates format."},
        FailCase{"bad-multilinestring.json", "Invalid GeoJSON file: invalid MultiLineString coordinates format."},
        FailCase{"short-point.json", "Invalid GeoJSON file: invalid Point coordinates format."},
        // Regression: positions beyond the poles or 360 degrees were taken.
        FailCase{"point-out-of-range.json", "Invalid GeoJSON file: invalid Point coordinates format."},
        // Regression: collections nested without end exhausted the stack.
        FailCase{"nested-too-deep.json", "Invalid GeoJSON file: GeometryCollection objects nested more than 100 deep."},
        FailCase{"too-deep.json", "JSON nesting is deeper than 512 levels."},
        // 1e999 overflows a double: never an infinite coordinate.
        FailCase{"overflow.json", "number overflow parsing '1e999'"},
        FailCase{"truncated.json", "ERROR: the JSON document is not well-formed"},
        // Regression: a syntax error whose quoted text ended amid a character
        // was taken for success, and the features before it were loaded.
        FailCase{"accent-outside-string.json", "invalid literal; last read: '\"name\": \xEF\xBF\xBD'"},
        FailCase{"unclosed-arrays.json", "ERROR: the JSON document is not well-formed"},
        FailCase{"empty.json", "ERROR: the JSON document is not well-formed"},
        // Regression: a file that cannot be opened said nothing.
        FailCase{"missing.json", "Error - Failed to open file:"}));

TEST(GeoJSONRead, RecordsBeforeABrokenFeatureStay)
{
    MapList list;
    TestLog::Clear();
    EXPECT_FALSE(list.LoadData(formats::Fixture("geojson/bad/bad-multipoint.json")));
    EXPECT_EQ(formats::Describe(list), "M 2,1 #FFFFFF\n|");
    EXPECT_EQ(TestLog::Messages().size(), 1u);

    // The same when the features come before the type.
    TestLog::Clear();
    EXPECT_FALSE(list.LoadData(formats::Fixture("geojson/bad/features-before-type.json")));
    EXPECT_EQ(formats::Describe(list), "M 1,2 #FFFFFF\n|");
    EXPECT_EQ(TestLog::Messages().size(), 1u);
    EXPECT_TRUE(TestLog::Contains("Invalid GeoJSON file: Feature object missing \"geometry\" member.", wxLOG_Error));
}

TEST(GeoJSONRead, ABrokenDocumentGivesNoRecords)
{
    MapList list;
    TestLog::Clear();
    EXPECT_FALSE(list.LoadData(formats::Fixture("geojson/bad/broken-after-features.json")));
    EXPECT_EQ(formats::Describe(list), "");
    EXPECT_TRUE(TestLog::Contains("ERROR: the JSON document is not well-formed", wxLOG_Error));
    EXPECT_FALSE(TestLog::Contains("Invalid GeoJSON file", wxLOG_Error));
}

// A coordinate of five million digits is refused with a message that
// quotes its start: it was quoted whole, a message of 5,000,044 characters
// that the error box took half a minute to show. Read alone or among
// features read in parts, as the file's root or inside a feature.
TEST(GeoJSONRead, ALongNumberIsQuotedByItsStart)
{
    const std::string number = "2" + std::string(4'999'999, '1');
    const std::string point = R"({"type": "Point", "coordinates": [)" + number + ", -33.9]}";
    std::string features;
    for (int i = 0; i < 20000; ++i)
        features += R"({"type": "Feature", "geometry": {"type": "Point", "coordinates": [151.2, -33.9]}},)";
    const struct
    {
        const char* file;
        std::string content;
    } cases[] = {
        {"long-number.geojson", point},
        {"long-number-feature.geojson", R"({"type": "FeatureCollection", "features": [)" + features
                                            + R"({"type": "Feature", "geometry": )" + point + "}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const wxString path = testfiles::Write(c.file, c.content);
        TestLog::Clear();
        MapList list;
        EXPECT_FALSE(list.LoadData(path));
        EXPECT_LE(TestLog::Characters(), 1000u) << "characters in " << TestLog::Messages().size() << " messages";
        EXPECT_TRUE(TestLog::Contains("number overflow parsing '2111", wxLOG_Error));
        EXPECT_TRUE(TestLog::Contains("\xE2\x80\xA6'", wxLOG_Error)); // the number cut short
        EXPECT_TRUE(TestLog::Contains("ERROR: the JSON document is not well-formed", wxLOG_Error));
    }
}

// A collection of megabytes is read in parts on several threads: its
// records are those of its features read one by one, in order, with their
// names, colours (named ones too) and breaks; the first feature that does not
// fit ends it as in a short file, and a comment among the features changes
// nothing.
TEST(GeoJSONRead, ALongCollectionGivesTheRecordsOfItsFeaturesInOrder)
{
    const std::vector<std::string> features = {
        R"({"type": "Feature", "properties": {"name": "site \"%d\" with a long name", "stroke": "red"},
            "geometry": {"type": "Point", "coordinates": [151.25, -33.75]}})",
        R"({"type": "Feature", "properties": {"name": "<b>%d</b> &amp;", "color": "#00FF0080"},
            "bbox": [1, 2, 3, 4], "geometry": {"type": "LineString", "coordinates": [[1, 2], [3, 4, 5]]}})",
        R"({"type": "Feature", "properties": {"title": "%d"}, "geometry": null, "bbox": [)" +
            std::string(8000, ' ') + "]}",
        R"({"type": "Feature", "properties": {"stroke": "blue"}, "geometry": {"type": "GeometryCollection",
            "geometries": [{"type": "MultiPoint", "coordinates": [[5, 6], [7, 8]]},
            {"type": "Polygon", "properties": {"name": "ring %d"}, "coordinates": [[[0, 0], [0, 1], [1, 0]]]}]}})",
    };
    const auto text = [&](size_t i) {
        std::string feature = features[i % features.size()];
        feature.replace(feature.find("%d"), 2, std::to_string(i));
        return feature;
    };
    const auto collection = [](const std::string& body) {
        return "{\"type\": \"FeatureCollection\", \"features\": [" + body + "]}";
    };
    // Each feature read alone, in a file of its own.
    const size_t count = 4000; // some 9 MB
    std::vector<std::string> alone(count);
    std::string body;
    for (size_t i = 0; i < count; ++i)
    {
        MapList list;
        ASSERT_TRUE(list.LoadData(testfiles::Write("alone.geojson", collection(text(i)))));
        alone[i] = formats::Describe(list);
        body += (i ? ",\n" : "") + text(i);
    }
    const auto joined = [&](size_t end) {
        std::string records;
        for (size_t i = 0; i < end; ++i)
            if (!alone[i].empty())
                records += (records.empty() ? "" : "\n") + alone[i];
        return records;
    };
    TestLog::Clear();
    MapList list;
    ASSERT_TRUE(list.LoadData(testfiles::Write("long.geojson", collection(body))));
    EXPECT_EQ(formats::Describe(list), joined(count));

    const size_t comma = body.find(",\n", body.size() / 2);
    ASSERT_TRUE(list.LoadData(testfiles::Write("comment.geojson", collection(body.substr(0, comma) + "/* c */" + body.substr(comma)))));
    EXPECT_EQ(formats::Describe(list), joined(count));
    EXPECT_TRUE(TestLog::Messages().empty());

    // Broken features at three quarters and later: the records before the
    // first stay, then what it gave before its fault.
    const size_t broken = count * 3 / 4;
    std::string faulty;
    for (size_t i = 0; i < count; ++i)
    {
        faulty += (i ? ",\n" : "");
        faulty += i == broken || i == broken + count / 8
                      ? R"({"type": "Feature", "geometry": {"type": "MultiPoint", "coordinates": [[1, 2], 3]}})"
                      : text(i);
    }
    EXPECT_FALSE(list.LoadData(testfiles::Write("faulty.geojson", collection(faulty))));
    EXPECT_EQ(formats::Describe(list), joined(broken) + "\nM 2,1 #FFFFFF\n|");
    ASSERT_EQ(TestLog::Messages().size(), 1u);
    EXPECT_TRUE(TestLog::Contains("Invalid GeoJSON file: invalid MultiPoint coordinates format.", wxLOG_Error));
}

} // namespace
