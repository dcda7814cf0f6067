// A radius far beyond the earth's size ("R 1e4100" reads as the largest
// double) made 361 perimeter records at NaN: the load said it succeeded, the
// list saved as KML or GeoJSON did not load again, and a batch report showed
// NaN. Every record read must be finite, and what is saved must load again.
#include "mapdata/MapList.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The records that differ from `expected`, at the precision the point-list
// writer keeps, or "" when none do.
std::string Differences(const MapList& read, const MapList& expected)
{
    if (read.size() != expected.size())
        return "sizes " + std::to_string(read.size()) + " and " + std::to_string(expected.size());
    std::string differences;
    auto other = expected.begin();
    for (const MapPoint& point : read) {
        if (point.kind != other->kind || std::fabs(point.lat - other->lat) > 1e-5
            || std::fabs(point.lon - other->lon) > 1e-5 || point.name != other->name)
            differences += point.name.utf8_string() + " ";
        ++other;
    }
    return differences;
}

bool AllFinite(const MapList& list)
{
    for (const MapPoint& point : list)
        if (!std::isfinite(point.lat) || !std::isfinite(point.lon) || !std::isfinite(point.alt))
            return false;
    return true;
}

TEST(HugeRadius, EveryListReadIsFiniteAndLoadsAgainFromEachFormatItSavesTo)
{
    const struct
    {
        const char* file;
        const char* text;
    } cases[] = {
        {"beyond-double.txt", "R 1e4100\n10,20,Centre\n"},
        {"largest.txt", "R 1.7e308\n-33.73,151.25\n"},
        {"twice-round.txt", "R 60000\n51.5,-0.45,London\n"},
        {"beyond-double.amg", "R 1e4100\n56 334000 6250000 Hill\n"},
        {"largest.amg", "R 1.7e308\n56 334000 6250000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MapList list;
        ASSERT_TRUE(list.LoadData(testfiles::Write(c.file, c.text)));
        ASSERT_EQ(list.size(), 364u);
        EXPECT_TRUE(AllFinite(list));
        for (const char* format : {"txt", "kml", "geojson"}) {
            SCOPED_TRACE(format);
            const wxString path = testfiles::Path(wxString("saved.") + format);
            ASSERT_TRUE(list.SaveData(path, ""));
            MapList once;
            ASSERT_TRUE(once.LoadData(path));
            EXPECT_TRUE(AllFinite(once));
            ASSERT_TRUE(once.SaveData(path, ""));
            MapList twice;
            ASSERT_TRUE(twice.LoadData(path));
            EXPECT_EQ(Differences(twice, once), "");
            if (wxString(format) == "txt") {
                EXPECT_EQ(Differences(once, list), "");
            }
        }
    }
}

} // namespace
