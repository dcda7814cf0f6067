// The CSV calculation report, read back by Python's csv module.
#include "reports/CSVReport.h"

#include "geodesy/MagneticDeclination.h"
#include "geodesy/World.h"
#include "tests/reports/CsvReadBack.h"
#include "tests/reports/StartUpCalculation.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

namespace {

using reporttest::Number;
using reporttest::Rows;

// The start-up calculation of the great-circle page on WGS84.
CalculationValues StartUpValues(int page)
{
    // The generator and description become the report's second and third rows; the description's
    // comma checks that it stays one field when read back.
    CalculationValues v = StartUpCalculation(page);
    v.generator = "Kestrilon 1.0";
    v.description = "DESCRIPTION, with a comma";
    v.rhumbDistance = 18000.5;
    v.rhumbBearing = 300.25;
    return v;
}

TEST(CSVReport, GreatCircleRowsAgainstGeographicLib)
{
    const wxString path = reporttest::Path("great-circle.csv");
    ASSERT_TRUE(WriteCSVReport(path, StartUpValues(0)));
    const Rows rows = reporttest::CsvRows(path);
    // There are 11 rows: title, generator, description, world model, magnetic model, a blank,
    // group heads, column heads, the data row, then two empty rows (checked at the end).
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"GREAT CIRCLE DISTANCE CALCULATIONS."}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Kestrilon 1.0"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"DESCRIPTION, with a comma"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"World Model: ", "WGS84 Ellipsoid"}));
    // The epoch is the current year cut to an int, so the expected row follows the date the test
    // runs on.
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Magnetic Model: ", "WMM-2020", "Epoch:",
                                                 std::to_string(int(CMagneticDeclination::CurrentYear()))}));
    EXPECT_TRUE(rows[5].empty());
    // Each group head stands over the first of its columns, and the empty fields are the columns
    // it spans. POINT 1 and POINT 2 take two each (latitude, longitude), and RESULTS takes the
    // five of distance and true and magnetic azimuths, which makes 9 fields.
    EXPECT_EQ(rows[6], (std::vector<std::string>{"POINT 1", "", "POINT 2", "", "RESULTS"}));
    ASSERT_EQ(rows[7].size(), 9u);
    EXPECT_EQ(rows[7][4], "Distance (km)");
    const std::vector<std::string>& data = rows[8];
    ASSERT_EQ(data.size(), 9u);
    // echo "-33.73 151.25 51.5 -0.45" | GeodSolve -i -p 9
    //   -40.29670628425713 -120.32741857001183 16999826.567722790
    EXPECT_EQ(data[0], "-33.7300");
    EXPECT_EQ(data[1], "151.2500");
    EXPECT_EQ(data[2], "51.5000");
    EXPECT_EQ(data[3], "-0.4500");
    // GeodSolve's 16999826.567722790 m is 16999.826567 km, which rounds to 16999.827 at three
    // decimals.
    EXPECT_EQ(data[4], "16999.827");
    // GeodSolve's forward azimuth of -40.2967 wraps to 319.7033 true. The 0.05 tolerance allows
    // for the one decimal written.
    EXPECT_NEAR(Number(data[5]), 360 - 40.29670628425713, 0.05);
    EXPECT_EQ(data[6], " 307.1"); // the page's text as it stands
    // GeodSolve's azi2 is the forward azimuth at point 2, so the reverse azimuth is azi2 + 180 =
    // 59.6726 true.
    EXPECT_NEAR(Number(data[7]), 180 - 120.32741857001183, 0.05);
    EXPECT_EQ(data[8], "  59.6");
    EXPECT_TRUE(rows[9].empty() && rows[10].empty());
}

// Field counts and group heads expected of one page. dataFields is the field count of both the
// column-head row and the data row. group is the group row's non-empty fields joined by "|".
// magneticRow says whether the magnetic model row is written, which moves the group row from 5 to
// 6.
struct PageCase
{
    int page;
    size_t dataFields;
    const char* group;
    const char* worldModel;
    bool magneticRow;
};

TEST(CSVReport, EveryPageHasItsRowsAndFieldCounts)
{
    const PageCase cases[] = {
        {0, 9, "POINT 1|name \"2\"|RESULTS", "WGS84 Ellipsoid", true},
        {1, 9, "POINT 1|DISTANCE & DIRECTION|RESULTS", "WGS84 Ellipsoid", true},
        {2, 10, "POINT 1|name \"2\"|GREAT CIRCLE|RHUMB LINE", "WGS84 Ellipsoid", true},
        // The coverage area is always computed on the sphere.
        {3, 4, "POINT 1|RADIUS|RESULT", "Spherical Earth", false},
    };
    for (const PageCase& c : cases)
    {
        SCOPED_TRACE(c.page);
        CalculationValues v = StartUpValues(c.page);
        // On pages 0 and 2 this name replaces the POINT 2 head, so the expected group string shows
        // that its quotes come back whole after CSV quoting.
        v.name2 = "name \"2\"";
        const wxString path = reporttest::Path(wxString::Format("page%d.csv", c.page));
        ASSERT_TRUE(WriteCSVReport(path, v));
        const Rows rows = reporttest::CsvRows(path);
        // After the group row come the column heads, the data row and two empty rows, which gives
        // group + 5 rows.
        const size_t group = c.magneticRow ? 6 : 5;
        ASSERT_EQ(rows.size(), group + 5);
        EXPECT_EQ(rows[3][1], c.worldModel);
        EXPECT_EQ(rows[0][0], c.page == 3 ? "CIRCULAR COVERAGE AREA CALCULATIONS." : "GREAT CIRCLE DISTANCE CALCULATIONS.");
        // Joining only the non-empty fields drops the empty fields of spanned columns, leaving
        // just the heads.
        std::string named;
        for (const std::string& field : rows[group])
            if (!field.empty())
                named += (named.empty() ? "" : "|") + field;
        EXPECT_EQ(named, c.group);
        EXPECT_EQ(rows[group + 1].size(), c.dataFields);
        EXPECT_EQ(rows[group + 2].size(), c.dataFields);
    }
}

// Each name is one field, read back as it was; the report opens in a
// spreadsheet, so a name that would run there as a formula gets a quote in front.
TEST(CSVReport, NamesAreQuotedWholeAndNeverFormulas)
{
    // Each case holds the name as given and the name as read back. The CR LF inside the name must
    // come back as LF, since CsvRows fails on CR line ends. A leading "=" or tab gets a "'" in
    // front.
    const char* cases[][2] = {
        {"Sydney, \"Opera\" House\r\nforecourt", "Sydney, \"Opera\" House\nforecourt"},
        {"=HYPERLINK(\"http://example.com\",\"x\")", "'=HYPERLINK(\"http://example.com\",\"x\")"},
        {"\t@cmd", "'\t@cmd"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        CalculationValues v = StartUpValues(0);
        v.name1 = c[0];
        const wxString path = reporttest::Path("names.csv");
        ASSERT_TRUE(WriteCSVReport(path, v));
        const Rows rows = reporttest::CsvRows(path);
        ASSERT_GE(rows.size(), 9u);
        // Row 6, field 0 is the POINT 1 group head, which carries name1 when it is set.
        EXPECT_EQ(rows[6][0], c[1]);
        // Numbers, negative ones too, are written as they were.
        EXPECT_EQ(rows[8][0], "-33.7300");
        EXPECT_EQ(rows[8][3], "-0.4500");
    }
}

// Opening /dev/full succeeds and every write fails for lack of space. The logged text is the same
// one the batch CSV report logs.
TEST(CSVReport, FullDiskIsAFailedReport)
{
    TestLog::Clear();
    EXPECT_FALSE(WriteCSVReport("/dev/full", StartUpValues(0)));
    EXPECT_TRUE(TestLog::Contains("Error writing to batch report file:\n/dev/full", wxLOG_Error));
}

// A folder that does not exist makes the open itself fail, which logs a different message from a
// failed write.
TEST(CSVReport, UnopenableFileIsAFailedReport)
{
    TestLog::Clear();
    const wxString path = reporttest::Path("no-such-folder/report.csv");
    EXPECT_FALSE(WriteCSVReport(path, StartUpValues(0)));
    EXPECT_TRUE(TestLog::Contains("Error - Failed to open file:", wxLOG_Error));
}

} // namespace
