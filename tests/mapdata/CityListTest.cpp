// Locations from map data: names split into city and country, circles give
// their centre, sorting by name and dropping exact duplicates.
#include "mapdata/CityList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

MapPoint Named(double lat, double lon, const wxString& name, double alt = -9999,
               int altMode = AltitudeAbsolute)
{
    MapPoint point;
    point.lat = lat;
    point.lon = lon;
    point.name = name;
    point.alt = alt;
    point.altMode = altMode;
    point.kind = MarkedPoint;
    return point;
}

std::vector<CityPoint> Cities(const MapList& source, bool split)
{
    CityList list;
    list.AddFromMapList(source, split);
    return std::vector<CityPoint>(list.begin(), list.end());
}

TEST(CityList, NamesSplitAtTheirLastComma)
{
    const char* cases[][3] = {
        {"Sydney, NSW, Australia", "Sydney, NSW", "Australia"},
        {"Sydney ,  Australia", "Sydney ", "Australia"},
        {"Sydney", "Sydney", ""},
        {"Paris,", "Paris", ""},
        {"Rome, Italy  ", "Rome", "Italy  "},
        {"Oslo,\t Norway", "Oslo", "Norway"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        MapList source;
        source.push_back(Named(1, 2, c[0]));
        const std::vector<CityPoint> split = Cities(source, true);
        ASSERT_EQ(split.size(), 1u);
        EXPECT_EQ(split[0].city, c[1]);
        EXPECT_EQ(split[0].country, c[2]);
        const std::vector<CityPoint> whole = Cities(source, false);
        EXPECT_EQ(whole[0].city, c[0]);
        EXPECT_EQ(whole[0].country, "");
    }
}

TEST(CityList, OnlyNamedPointsFromLatitudeMinus90AreTaken)
{
    MapList source;
    source.push_back(Named(-90, 0, "South Pole", 2835, AltitudeAbsolute));
    source.push_back(Named(-90.0001, 0, "Beyond"));
    source.push_back(Named(5, 5, ""));
    source.AddBreak();
    source.push_back(Named(10, 20, "Tower", 120, AltitudeRelative));
    const std::vector<CityPoint> cities = Cities(source, false);
    ASSERT_EQ(cities.size(), 2u);
    EXPECT_EQ(cities[0].city, "South Pole");
    EXPECT_EQ(cities[0].alt, 2835);
    EXPECT_EQ(cities[1].city, "Tower");
    EXPECT_EQ(cities[1].alt, -9999); // an altitude above ground is no altitude here
}

TEST(CityList, ACircleGivesOnlyItsCentre)
{
    MapList source;
    source.push_back(Named(1, 1, "Before"));
    source.AddCircle(-33.73, 151.25, 50, wxColour(), "Coverage", true, -9999, AltitudeAbsolute);
    source.push_back(Named(2, 2, "After"));
    source.AddBreak();
    source.AddCircle(0, 0, 10, wxColour(), "Last", true, -9999, AltitudeAbsolute);
    source.pop_back(); // a circle at the very end without its break
    const std::vector<CityPoint> cities = Cities(source, false);
    ASSERT_EQ(cities.size(), 4u);
    EXPECT_EQ(cities[1].city, "Coverage");
    EXPECT_EQ(cities[1].lat, -33.73);
    EXPECT_EQ(cities[2].city, "After");
    EXPECT_EQ(cities[3].city, "Last");
}

// A list long enough to be read in parts by several threads, whose parts
// begin amid circles: each circle still gives only its centre, and the
// locations come in the source's order.
TEST(CityList, ALongListOfCirclesGivesEachCentreOnceInOrder)
{
    MapList source;
    std::vector<wxString> expected;
    for (int i = 0; i < 401; ++i) { // runs of 366 records: the parts begin amid circles
        const wxString site = wxString::Format("Site %d", i), circle = wxString::Format("Circle %d", i);
        source.push_back(Named(i * 0.1, 0, site + ", Country"));
        source.AddCircle(i * 0.1, 1, 50, wxColour(), circle + ", Land", true, -9999, AltitudeAbsolute);
        expected.push_back(site);
        expected.push_back(circle);
    }
    ASSERT_GT(source.size(), 100000u);
    std::vector<wxString> cities;
    for (const CityPoint& city : Cities(source, true))
        cities.push_back(city.city);
    EXPECT_EQ(cities, expected);
}

std::vector<wxString> SortedNames(const std::vector<wxString>& names)
{
    MapList source;
    double lat = 0;
    for (const wxString& name : names)
        source.push_back(Named(lat += 1, 0, name));
    CityList list;
    list.AddFromMapList(source, false);
    list.SortUnique();
    std::vector<wxString> sorted;
    for (const CityPoint& city : list)
        sorted.push_back(city.city);
    return sorted;
}

TEST(CityList, SortsByNameIgnoringCaseAndAccents)
{
    const wxString zurich = wxString::FromUTF8("Z\xC3\xBCrich");
    const wxString evora = wxString::FromUTF8("\xC3\x89vora");
    const wxString lodz = wxString::FromUTF8("\xC5\x81\xC3\xB3" "d\xC5\xBA");
    const std::vector<wxString> cases[][2] = {
        {{"berlin", "Adelaide", "Berlin"}, {"Adelaide", "berlin", "Berlin"}},
        {{"Zurich", zurich, "Zagreb", "Zwolle"}, {"Zagreb", "Zurich", zurich, "Zwolle"}},
        // An accented initial sorts by its letter, not after Z.
        {{"Zagreb", evora, "Faro", "Essen"}, {"Essen", evora, "Faro", "Zagreb"}},
        {{"Madrid", lodz, "Lima"}, {"Lima", lodz, "Madrid"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0][0]);
        EXPECT_EQ(SortedNames(c[0]), c[1]);
    }
}

TEST(CityList, OnlyNeighboursEqualInEveryFieldAreDropped)
{
    CityList list;
    CityPoint a;
    a.lat = 1;
    a.lon = 2;
    a.city = "Perth";
    a.country = "Australia";
    CityPoint otherAlt = a;
    otherAlt.alt = 10;
    CityPoint otherCase = a;
    otherCase.city = "PERTH";
    CityPoint elsewhere = a;
    elsewhere.lat = 50;
    elsewhere.country = "Scotland";
    list.push_back(a);
    list.push_back(a);
    list.push_back(otherAlt);
    list.push_back(otherCase);
    list.push_back(elsewhere);
    list.push_back(a);
    list.SortUnique();
    // All compare equal by name, so the stable sort keeps this order.
    ASSERT_EQ(list.size(), 5u);
    auto it = list.begin();
    EXPECT_EQ((it++)->alt, -9999);
    EXPECT_EQ((it++)->alt, 10);
    EXPECT_EQ((it++)->city, "PERTH");
    EXPECT_EQ((it++)->country, "Scotland");
    EXPECT_EQ((it++)->lat, 1);

    CityList empty;
    empty.SortUnique();
    EXPECT_TRUE(empty.empty());
}

// Records listed out of order travel whole to their sorted places: each
// keeps its own coordinates, and of two records equal in every field only
// the first stays.
TEST(CityList, RecordsOutOfOrderSortWholeAndRepeatsAreDropped)
{
    MapList source;
    std::vector<CityPoint> expected;
    for (int i = 0; i < 500; ++i) {
        const int n = i * 37 % 500, site = n / 2;
        CityPoint record;
        record.lat = site;
        record.lon = site % 3 == 0 ? 0 : n; // a third of the sites come twice alike
        record.city = wxString::Format("Site %03d", site);
        source.push_back(Named(record.lat, record.lon, record.city));
        expected.push_back(record);
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const CityPoint& a, const CityPoint& b) { return a.city < b.city; });
    expected.erase(std::unique(expected.begin(), expected.end(),
                               [](const CityPoint& a, const CityPoint& b) {
                                   return a.city == b.city && a.lat == b.lat && a.lon == b.lon;
                               }),
                   expected.end());
    CityList list;
    list.AddFromMapList(source, false);
    list.SortUnique();
    ASSERT_EQ(list.size(), expected.size());
    auto it = list.begin();
    for (const CityPoint& record : expected) {
        SCOPED_TRACE(record.city);
        EXPECT_EQ(it->city, record.city);
        EXPECT_EQ(it->lat, record.lat);
        EXPECT_EQ(it->lon, record.lon);
        EXPECT_EQ(it->alt, -9999);
        EXPECT_EQ(it->country, "");
        ++it;
    }
}

} // namespace

namespace {

// The stable order of CompareNames, worked out name by name.
std::vector<std::uint32_t> StableOrder(const std::vector<wxString>& names)
{
    std::vector<std::uint32_t> order(names.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return CompareNames(names[a], names[b]) < 0; });
    return order;
}

// OrderByName agrees with CompareNames: the stable order, and ranks that
// compare as the names do.
void ExpectOrderOfCompareNames(const std::vector<wxString>& names)
{
    const NameOrder order = OrderByName(names.size(), [&](size_t i) -> const wxString& { return names[i]; });
    const std::vector<std::uint32_t> expected = StableOrder(names);
    ASSERT_EQ(order.sorted, expected);
    ASSERT_EQ(order.rank.size(), names.size());
    for (size_t k = 1; k < expected.size(); ++k) {
        const std::uint32_t a = expected[k - 1], b = expected[k];
        SCOPED_TRACE(names[a] + " | " + names[b]);
        EXPECT_EQ(order.rank[b] - order.rank[a], CompareNames(names[a], names[b]) == 0 ? 0u : 1u);
    }
}

} // namespace

// The sort's keys of the first 24 letters decide only where the names
// would: differences within, past and at the edge of the key, letters
// beyond a byte, letter case, accents (equal letters in the key, told apart
// by the names), one name the start of another, a character 0, repeats.
TEST(CityList, OrderByNameAgreesWithCompareNames)
{
    const std::vector<wxString> names = {
        "Site 0001", "site 0001", "SITE 0001", "Site 0002", "Site 000", "Site 00010",
        "abcdefghijklmnopqrstuvwxB", "abcdefghijklmnopqrstuvwxa", "ABCDEFGHIJKLMNOPQRSTUVWXa",
        "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstuvwX",
        "abcdefghijklmnopqrstuvwx", wxString::FromUTF8("\xC3\x89vora"), "Evora", "evora",
        wxString::FromUTF8("\xC3\xA9vora"), "Faro", "Z\u0101b", wxString::FromUTF8("Z\xC4\x80" "a"),
        wxString::FromUTF8("Z\xE2\x82\xAC" "b"), wxString::FromUTF8("Z\xE2\x82\xAC" "a"),
        wxString::FromUTF8("Z\xE2\x82\xAC"), wxString::FromUTF8("Z\xE2\x82\xA4" "b"),
        wxString::FromUTF8("\xE5\x8C\x97\xE4\xBA\xAC"), "", "Zz",
        "Site 0001", wxString("a\0b", 3), wxString("a\0", 2), "a", "ab",
        wxString::FromUTF8("Stra\xC3\x9F" "e"), "Strasse", wxString::FromUTF8("\xC3\x86gir"), "AEgir"};
    ExpectOrderOfCompareNames(names);
}

// A list long enough to be sorted in parts by several threads, of names
// sharing long beginnings, with accents and many repeats, ends in the same
// one order.
TEST(CityList, OrderByNameOfManyNamesAgreesWithCompareNames)
{
    const wxString forms[] = {"Observation point number %d", "site %d", "SITE %d",
                              wxString::FromUTF8("S\xC3\xAEte %d")};
    std::vector<wxString> names;
    for (int i = 0; i < 150000; ++i) {
        const int n = static_cast<int>((i * 7919L) % 150000);
        names.push_back(wxString::Format(forms[n % 4], n % 5000));
    }
    ExpectOrderOfCompareNames(names);
}

TEST(CityList, SortByRankIsStable)
{
    const std::vector<std::uint32_t> rank = {2, 0, 1, 0, 2, 1};
    std::vector<long> items = {5, 4, 3, 1, 0};
    SortByRank(items, rank);
    EXPECT_EQ(items, (std::vector<long>{3, 1, 5, 4, 0}));
}

// A name of millions of characters held the chooser for seconds and was
// copied at four bytes a character: its city and country are held and shown
// cut to their start and end, some ShownNameLength characters, and the whole
// name is kept beside them, shared with its point. Two names alike in all
// but their middle are two records.
TEST(CityList, ALongNameIsShownCutAndKeptWhole)
{
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    const wxString start(wxUniChar(0xE9), ShownNameLength + 100); // two bytes a character in UTF-8
    const wxString country('c', ShownNameLength + 1);
    MapList source;
    const wxString end(wxUniChar(0xE8), ShownNameLength);
    source.push_back(Named(1, 2, start + "1" + end + ", " + country));
    source.push_back(Named(1, 2, start + "2" + end + ", " + country));
    source.push_back(Named(1, 2, start + "2" + end + ", " + country));
    CityList list;
    list.AddFromMapList(source, true);
    list.SortUnique();
    ASSERT_EQ(list.size(), 2u);
    auto it = list.begin();
    for (const char* last : {"1", "2"}) {
        SCOPED_TRACE(last);
        const size_t half = ShownNameLength / 2;
        EXPECT_EQ(it->city, start.Left(half) + ellipsis + end.Right(ShownNameLength - half - 1));
        EXPECT_EQ(it->country, country.Left(half) + ellipsis + country.Right(ShownNameLength - half - 1));
        EXPECT_EQ(it->WholeCity(), start + last + end);
        ++it;
    }
    // A name no longer than the cut is shown whole.
    source.clear();
    source.push_back(Named(1, 2, start.Left(ShownNameLength)));
    list.clear();
    list.AddFromMapList(source, false);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().city, start.Left(ShownNameLength));
    EXPECT_EQ(list.front().WholeCity(), start.Left(ShownNameLength));
}
