// The CSV batch report over a small site file, against GeographicLib.
#include "reports/BatchCSVReport.h"

#include "tests/reports/CsvReadBack.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

using reporttest::Number;
using reporttest::Rows;

struct PairReference
{
    const char* name1;
    const char* name2;
    double azi1, azi2, s12; // GeodSolve: azimuths in degrees, forward at point 2; metres
};

// echo "<lat1> <lon1> <lat2> <lon2>" | GeodSolve -i -p 6            (WGS84)
// echo "<lat1> <lon1> <lat2> <lon2>" | GeodSolve -i -p 6 -e 6371000 0 (sphere)
const PairReference ellipsoidPairs[] = {
    {"Sydney, Opera House", "Canberra & Parliament <House>", -130.13014446700, -128.94677265979, 248130.661856},
    {"Melbourne GPO", "Brisbane City Hall", 35.66659966928, 31.29513454450, 1372717.372488},
    {"Brisbane City Hall", "Perth Kings Park", -107.05759903131, -88.12105767957, 3612664.447111},
};
const PairReference spherePairs[] = {
    {"Sydney, Opera House", "Canberra & Parliament <House>", -130.25843640485, -129.07506527938, 248045.020501},
    {"Melbourne GPO", "Brisbane City Hall", 35.54194815817, 31.17056321248, 1374409.442783},
    {"Brisbane City Hall", "Perth Kings Park", -107.09540512453, -88.16147921800, 3606003.658002},
};

double Wrap360(double azimuth)
{
    return azimuth < 0 ? azimuth + 360 : azimuth;
}

MapList Sites()
{
    MapList sites;
    EXPECT_TRUE(sites.LoadData(KESTRILON_TEST_DATA_DIR "/batch-sites.txt"));
    return sites;
}

TEST(BatchCSVReport, PairsOfEachChainAgainstGeographicLib)
{
    for (const bool ellipsoid : {true, false})
    {
        SCOPED_TRACE(ellipsoid ? "WGS84" : "sphere");
        const MapList sites = Sites();
        const wxString path = reporttest::Path(ellipsoid ? "batch-wgs84.csv" : "batch-sphere.csv");
        TestLog::Clear();
        ASSERT_TRUE(WriteBatchCSVReport(path, sites, ellipsoid, "Kestrilon 1.0", "DESCRIPTION"));
        EXPECT_TRUE(TestLog::Messages().empty());
        const Rows rows = reporttest::CsvRows(path);
        // Header, input file, world model, blank, two head rows; A-B, empty
        // line, C-D, D-E, the empty line of the file's closing break, one more.
        ASSERT_EQ(rows.size(), 14u);
        EXPECT_EQ(rows[3][0], "Input File:");
        EXPECT_EQ(rows[3][1], wxFileName(KESTRILON_TEST_DATA_DIR "/batch-sites.txt").GetFullPath().utf8_string());
        EXPECT_EQ(rows[4][1], ellipsoid ? "WGS84 Ellipsoid" : "Spherical Earth");
        EXPECT_TRUE(rows[5].empty());
        const PairReference* reference = ellipsoid ? ellipsoidPairs : spherePairs;
        const size_t dataRows[] = {8, 10, 11};
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            const std::vector<std::string>& row = rows[dataRows[i]];
            ASSERT_EQ(row.size(), 13u);
            EXPECT_EQ(row[2], reference[i].name1);
            EXPECT_EQ(row[6], reference[i].name2);
            EXPECT_TRUE(row[3].empty() && row[7].empty());
            EXPECT_NEAR(Number(row[8]), reference[i].s12 / 1000, 0.0005 + 1e-9);
            EXPECT_NEAR(Number(row[9]), Wrap360(reference[i].azi1), 0.05 + 1e-9);
            EXPECT_NEAR(Number(row[11]), Wrap360(reference[i].azi2 + 180), 0.05 + 1e-9);
            // Eastern Australia has a declination of about +8 to +13 degrees.
            EXPECT_GT(Number(row[9]) - Number(row[10]), 2);
            EXPECT_LT(Number(row[9]) - Number(row[10]), 15);
        }
        EXPECT_TRUE(rows[9].empty());
        EXPECT_TRUE(rows[12].empty() && rows[13].empty());
    }
}

TEST(BatchCSVReport, NoPairIsACompleteReportWithAMessage)
{
    MapList sites;
    ASSERT_TRUE(sites.LoadData(KESTRILON_TEST_DATA_DIR "/sites.txt")); // "L": every site a chain of its own
    const wxString path = reporttest::Path("batch-nopairs.csv");
    TestLog::Clear();
    EXPECT_TRUE(WriteBatchCSVReport(path, sites, true, "Kestrilon 1.0", "DESCRIPTION"));
    EXPECT_TRUE(TestLog::Contains("No valid site pairs found in batch report file:", wxLOG_Error));
    const Rows rows = reporttest::CsvRows(path);
    ASSERT_EQ(rows.size(), 9u); // header and heads only, then the closing empty line
    EXPECT_EQ(rows[7].size(), 13u);
}

// Regression: a radius beyond the largest double ("R 1e4100") gave a circle
// of NaN positions, and the report 361 rows of "-nan".
TEST(BatchCSVReport, ACircleOfHugeRadiusGivesFiniteRows)
{
    const wxString sitesPath = reporttest::Path("huge-radius-sites.txt");
    std::ofstream(sitesPath.fn_str()) << "R 1e4100\n10,20,Centre\n";
    MapList sites;
    ASSERT_TRUE(sites.LoadData(sitesPath));
    const wxString path = reporttest::Path("batch-huge-radius.csv");
    ASSERT_TRUE(WriteBatchCSVReport(path, sites, true, "Kestrilon 1.0", "DESCRIPTION"));
    size_t pairs = 0;
    for (const std::vector<std::string>& row : reporttest::CsvRows(path))
        if (row.size() == 13u && row[0].find_first_of("-0123456789") == 0) { // a pair, not a head
            ++pairs;
            EXPECT_TRUE(std::isfinite(Number(row[8]))) << row[8];
            for (size_t i = 9; i < 13; ++i)
                EXPECT_EQ(row[i].find("nan"), std::string::npos) << row[i];
        }
    EXPECT_GT(pairs, 300u);
}

TEST(BatchCSVReport, FailuresWriteNothingWhole)
{
    const MapList sites = Sites();
    TestLog::Clear();
    EXPECT_FALSE(WriteBatchCSVReport("/dev/full", sites, true, "Kestrilon 1.0", "DESCRIPTION"));
    EXPECT_TRUE(TestLog::Contains("Error writing to batch report file:\n/dev/full", wxLOG_Error));
    EXPECT_FALSE(TestLog::Contains("No valid site pairs"));

    const wxString empty = reporttest::Path("batch-empty.csv");
    EXPECT_FALSE(WriteBatchCSVReport(empty, MapList(), true, "Kestrilon 1.0", "DESCRIPTION"));
    EXPECT_FALSE(wxFileExists(empty));
}

} // namespace
