// The map list itself: breaks, clearing, and the choice of format by extension.
#include "mapdata/MapList.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

MapPoint Point(double lat, double lon, int kind = MarkedPoint)
{
    MapPoint point;
    point.lat = lat;
    point.lon = lon;
    point.kind = kind;
    return point;
}

TEST(MapPoint, DefaultsAreAnUnnamedBlackVertexWithoutAltitude)
{
    const MapPoint point;
    EXPECT_EQ(point.lat, 0);
    EXPECT_EQ(point.lon, 0);
    EXPECT_EQ(point.alt, -9999);
    EXPECT_EQ(point.kind, PathVertex);
    EXPECT_TRUE(point.name.empty());
    EXPECT_EQ(point.colour, wxColour(0, 0, 0, 255));
    EXPECT_EQ(point.altMode, AltitudeAbsolute);
}

// A record's colour gives back the wxColour it was given, alpha included,
// and compares as wxColour does. An unset colour, which no reader gives,
// comes in as the channels it reports, without an assertion.
TEST(MapPoint, ColourKeepsAWxColourWithItsAlphaAndComparesLikeIt)
{
    MapPoint point;
    for (const wxColour& colour : {wxColour(1, 2, 3), wxColour(255, 128, 0, 127), wxColour(0, 0, 0, 0)}) {
        point.colour = colour;
        EXPECT_TRUE(wxColour(point.colour) == colour);
        EXPECT_EQ(point.colour, colour);
        EXPECT_NE(point.colour, wxColour(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha() ^ 1));
    }
    static int asserts = 0;
    const wxAssertHandler_t before = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
    point.colour = wxColour();
    wxSetAssertHandler(before);
    EXPECT_EQ(asserts, 0);
    EXPECT_EQ(point.colour, wxColour(0, 0, 0, 0));
    EXPECT_NE(point.colour, wxColour());
}

TEST(MapList, AddBreakNeverStartsAListOrFollowsABreak)
{
    MapList list;
    list.AddBreak();
    EXPECT_TRUE(list.empty());

    list.push_back(Point(1, 2));
    list.AddBreak();
    list.AddBreak();
    ASSERT_EQ(list.size(), 2u);
    const MapPoint& mark = list.back();
    EXPECT_EQ(mark.kind, PathBreak);
    EXPECT_EQ(mark.lat, -999);
    EXPECT_EQ(mark.lon, -999);
    EXPECT_EQ(mark.alt, -9999);
    EXPECT_EQ(mark.colour, wxColour(255, 255, 255));
    EXPECT_TRUE(mark.name.empty());

    // A record at latitude -999 counts as a break whatever its kind.
    list.push_back(Point(-999, 0, PathVertex));
    list.AddBreak();
    EXPECT_EQ(list.size(), 3u);
}

TEST(MapList, ClearKeepsTheReaderState)
{
    MapList list;
    list.push_back(Point(1, 2));
    list.fileName = "a.txt";
    list.currentColour = wxColour(1, 2, 3);
    list.altitudeMode = AltitudeRelative;
    list.amgDatum = DatumMGA94;
    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.fileName.empty());
    EXPECT_EQ(list.currentColour, wxColour(1, 2, 3));
    EXPECT_EQ(list.altitudeMode, AltitudeRelative);
    EXPECT_EQ(list.amgDatum, DatumMGA94);
}

// Records of every kind, a name too long to lie inside its record among them.
MapList Filled(int count, const char* tag)
{
    MapList list;
    for (int i = 0; i < count; ++i) {
        list.push_back(Point(i % 90, i % 360));
        list.back().name = wxString::Format("%s record number %d", tag, i);
        if (i % 7 == 6)
            list.AddBreak();
    }
    return list;
}

void ExpectSameRecords(const MapList& a, const MapList& b)
{
    ASSERT_EQ(a.size(), b.size());
    auto other = b.begin();
    for (const MapPoint& record : a) {
        EXPECT_EQ(record.lat, other->lat);
        EXPECT_EQ(record.name, other->name);
        ++other;
    }
}

// A copy, made or assigned, holds its records in memory of its own: it
// stays whole when the list it came from is gone.
TEST(MapList, ACopyOutlivesItsOriginal)
{
    const MapList expected = Filled(5000, "a");
    auto original = std::make_unique<MapList>(Filled(5000, "a"));
    MapList made(*original);
    MapList assigned = Filled(3, "b");
    assigned = *original;
    original.reset();
    for (MapList* copy : {&made, &assigned}) {
        ExpectSameRecords(*copy, expected);
        copy->pop_front();
        copy->push_back(Point(1, 1));
        EXPECT_EQ(copy->size(), expected.size());
    }
}

// Lists that share their memory are filled on threads of their own at
// once, then spliced into one; the parts may go first, and the whole gives
// records back and takes new ones.
TEST(MapList, ListsSharingMemoryAreFilledApartAndSplicedIntoOne)
{
    MapList whole;
    whole.push_back(Point(1, 1));
    {
        std::vector<std::unique_ptr<MapList>> parts;
        for (int i = 0; i < 4; ++i)
            parts.push_back(std::make_unique<MapList>(MapList::SharingMemory{whole}));
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&, i] {
                for (int n = 0; n < 20000; ++n)
                    parts[i]->push_back(Point(i, n % 360));
            });
        for (std::thread& thread : threads)
            thread.join();
        for (auto& part : parts)
            whole.splice(whole.end(), *part);
    }
    ASSERT_EQ(whole.size(), 80001u);
    EXPECT_EQ(std::next(whole.begin(), 20001)->lat, 1);
    whole.resize(10);
    for (int n = 0; n < 100000; ++n)
        whole.push_back(Point(2, 2));
    EXPECT_EQ(whole.size(), 100010u);
    EXPECT_EQ(whole.back().lat, 2);
}

// A list loaded again and again, as the site list is, takes the memory of
// its first load and no more: clearing gives the records' memory back.
TEST(MapList, ReloadingAListTakesNoMoreMemory)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer has an allocator of its own";
    const wxString path = testfiles::Write("many.txt", [] {
        std::string text;
        for (int i = 0; i < 50000; ++i)
            text += std::to_string(i % 90) + ",1,\"a place with a long name " + std::to_string(i) + "\"\n";
        return text;
    }());
    const auto inUse = [] {
        const auto heap = mallinfo2();
        return static_cast<long long>(heap.uordblks + heap.hblkhd);
    };
    MapList list;
    const long long before = inUse();
    ASSERT_TRUE(list.LoadData(path));
    const long long once = inUse() - before;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(list.LoadData(path));
    EXPECT_LT(inUse() - before, once + once / 10);
    list.Clear();
    EXPECT_LT(inUse() - before, once / 10);
}

TEST(MapList, SaveDataRefusesAnEmptyListOrName)
{
    MapList list;
    TestLog::Clear();
    const wxString path = testfiles::Path("nothing.maplist");
    EXPECT_FALSE(list.SaveData(path, "comment"));
    EXPECT_FALSE(testfiles::Exists(path));
    ASSERT_EQ(TestLog::Messages().size(), 1u);
    EXPECT_EQ(TestLog::Messages()[0].text, "Found no data to save!  ");

    list.push_back(Point(1, 2));
    TestLog::Clear();
    EXPECT_FALSE(list.SaveData("", ""));
    EXPECT_TRUE(TestLog::Messages().empty());
}

const char* const PlacemarkKml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
    "<Document><Placemark><name>Summit</name>\n"
    "<Point><coordinates>151.25,-33.73,0</coordinates></Point>\n"
    "</Placemark></Document></kml>\n";

// Places.KML was read as point-list text: every XML line a junk point at
// (0,0), reported as success. The letter case of an extension now chooses
// nothing: the file is KML, read as KML or refused with a message.
TEST(MapList, UpperCaseExtensionsChooseTheFormatAsLowerCase)
{
    for (const char* name : {"Places.KML", "places.kml", "Places.Kml"}) {
        SCOPED_TRACE(name);
        const wxString path = testfiles::Write(name, PlacemarkKml);
        MapList list;
        TestLog::Clear();
        if (list.LoadData(path)) {
            EXPECT_NEAR(list.front().lat, -33.73, 1e-9);
            EXPECT_NEAR(list.front().lon, 151.25, 1e-9);
        } else {
            EXPECT_TRUE(list.empty());
            EXPECT_TRUE(TestLog::Contains("Places", wxLOG_Error) || TestLog::Contains("places", wxLOG_Error));
        }
    }
}

// Written KML or GeoJSON is never point-list text under the wrong name.
TEST(MapList, SavedKmlAndGeoJsonAreNeverPointListText)
{
    MapList list;
    list.push_back(Point(-33.73, 151.25));
    list.back().name = "Summit";
    list.AddBreak();
    for (const char* name : {"out.kml", "out.JSON", "out.geojson"}) {
        SCOPED_TRACE(name);
        const wxString path = testfiles::Path(name);
        TestLog::Clear();
        if (list.SaveData(path, "")) {
            const std::string bytes = testfiles::Read(path);
            EXPECT_EQ(bytes.find("C,"), std::string::npos);
        } else {
            EXPECT_FALSE(testfiles::Exists(path));
            EXPECT_FALSE(TestLog::Messages().empty());
        }
    }
}

TEST(MapList, OtherExtensionsAndNoExtensionArePointListText)
{
    for (const char* name : {"sites.maplist", "sites.maplist.txt", "sites.csv", "sites.TXT", "sites"}) {
        SCOPED_TRACE(name);
        const wxString path = testfiles::Write(name, "-33.73,151.25,Sydney\n");
        MapList list;
        ASSERT_TRUE(list.LoadData(path));
        EXPECT_EQ(list.front().name, "Sydney");
        EXPECT_EQ(list.fileName, path);
    }
}

} // namespace
