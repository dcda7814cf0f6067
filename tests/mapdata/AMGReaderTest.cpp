// Reading Australian Map Grid point lists: the grids and datums, split
// records, and the lines that stop a load. Positions are checked against
// PROJ's cs2cs (the references stand in tests/data/amg/list.amg).
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "mapdata/MapList.h"
#include "tests/mapdata/MapFormatsTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

namespace {

struct Expected
{
    double lat, lon, alt; // degrees, metres
    const char* name;
    double tolerance; // degrees
};

TEST(AMGRead, ConvertsEveryDatumAndRecordLayout)
{
    // AGD66 and AGD84 go to GDA94 by the abridged Molodensky shift, which
    // PROJ replaces by a finer transformation: they agree within 5e-5
    // degrees (about 5 m); MGA94 needs no shift and agrees to 1e-8.
    const Expected expected[] = {
        {-33.877291056, 151.205137284, -9999, "Example Hill", 1e-8},
        {-36.144718100, 147.000000000, 120, "On the meridian", 1e-8},
        {-33.875597140, 151.206302357, -9999, "", 5e-5},
        {-33.875586839, 151.206316328, -9999, "Split name", 5e-5},
        {-33.875586839, 151.206316328, -9999, "\"Three lines\"", 5e-5},
    };
    MapList list;
    ASSERT_TRUE(list.LoadData(formats::Fixture("amg/list.amg")));
    ASSERT_EQ(list.size(), std::size(expected) + 1);
    auto point = list.begin();
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(point->kind, MarkedPoint);
        EXPECT_NEAR(point->lat, e.lat, e.tolerance);
        EXPECT_NEAR(point->lon, e.lon, e.tolerance);
        EXPECT_EQ(point->alt, e.alt);
        EXPECT_EQ(point->name.utf8_string(), e.name);
        ++point;
    }
    EXPECT_EQ(point->kind, PathBreak);
}

// A line longer than the reader holds in wide characters keeps only its
// head so, where the numbers stand: the name beyond it is taken as the
// bytes it is, and a field that the cut may split is read whole. Each line
// reads as its short form does (Example Hill of the list above).
TEST(AMGRead, ALongLineReadsAsItsShortFormDoes)
{
    const std::string x(70'000, 'x');
    std::string accents = "Z";
    while (accents.size() < 70'000)
        accents += "\xC3\xA9";
    const struct
    {
        std::string lines;
        double alt;
        std::string name;
    } cases[] = {
        {"56 334000 6250000 " + x, -9999, x},
        {"56 334000 6250000 120 " + x, 120, x},
        {"56,334000,6250000,,, " + accents + " ,,,", -9999, accents},
        {"56\n334000 6250000\n  " + x + "  ,", -9999, x},
        {"56 334000" + std::string(70'000, ' ') + "6250000 Far", -9999, "Far"},
        // The cut falls just after an altitude of 65,518 digits, read whole.
        {"56 334000 6250000 " + std::string(65'518, '7') + " y", std::numeric_limits<double>::max(), "y"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lines.substr(0, 40));
        MapList list;
        ASSERT_TRUE(list.LoadData(testfiles::Write("long.amg", c.lines + "\n")));
        ASSERT_EQ(list.size(), 2u); // the point and its break
        EXPECT_NEAR(list.front().lat, -33.877291056, 1e-8);
        EXPECT_NEAR(list.front().lon, 151.205137284, 1e-8);
        EXPECT_EQ(list.front().alt, c.alt);
        EXPECT_TRUE(list.front().name.utf8() == c.name) << list.front().name.utf8().substr(0, 40);
    }
}

TEST(AMGRead, RadiusLineMakesEachPositionACircleCentre)
{
    MapList list;
    ASSERT_TRUE(list.LoadData(formats::Fixture("amg/circle.amg")));
    ASSERT_EQ(list.size(), 364u); // radius record, centre, 361 perimeter points, break
    auto centre = std::next(list.begin());
    EXPECT_EQ(list.front().kind, CirclePoint);
    EXPECT_EQ(list.front().lat, 10);
    EXPECT_NEAR(centre->lat, -33.877291056, 1e-8);
    EXPECT_EQ(centre->name, "Centre");
}

struct FailCase
{
    const char* file; // in tests/data/amg
    const char* message; // the error logged
};

// Test names show the case itself, never the bytes of its pointers
// (which change from run to run).
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.file; }

class AMGFail : public testing::TestWithParam<FailCase>
{
};

TEST_P(AMGFail, StopsTheLoadWithAMessage)
{
    TestLog::Clear();
    MapList list;
    EXPECT_FALSE(list.LoadData(formats::Fixture(std::string("amg/") + GetParam().file)));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(TestLog::Contains(GetParam().message, wxLOG_Error)) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AMGFail,
    testing::Values(
        FailCase{"bad-datum.amg",
                 "Invalid Datum Command.\n\nD95\nValid values 66, 84 or 94 only.\nTerminating file load.\n"},
        // A record may be split only after its zone.
        FailCase{"missing-northing.amg", "Invalid file format.\n\nExpected AMG data missing.\nTerminating file load.\n"},
        FailCase{"negative.amg", "Invalid file format.\n\nAMG coordinates invalid.\nTerminating file load.\n"},
        // Regression: grid values far off every grid were stored as
        // positions beyond the poles.
        FailCase{"out-of-range.amg",
                 "Invalid file format.\n\nLatitude or Longitude value out of range.\n56 334000 99999999999 Far\n"},
        FailCase{"no-points.amg", "No map data found in file:"},
        FailCase{"missing.amg", "Error - Failed to open file:"}));

} // namespace
