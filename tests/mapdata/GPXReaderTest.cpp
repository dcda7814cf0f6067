// Reading GPX: waypoints, routes and tracks, the faults of hand-made and
// wrapped files, and files written by another program.
#include <gtest/gtest.h>

#include <ostream>

#include "mapdata/MapList.h"
#include "tests/mapdata/MapFormatsTestSupport.h"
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

class GPXRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(GPXRead, GivesTheRecords)
{
    MapList list;
    ASSERT_TRUE(list.LoadData(formats::Fixture(GetParam().file)));
    EXPECT_EQ(formats::Describe(list), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GPXRead,
    testing::Values(
        // Element names in capitals; attributes in single quotes; a name's
        // entities decoded once.
        ReadCase{"gpx/waypoint.gpx",
                 "M 45,100,250 'Summit' #FFFFFF\n|\nM -12.5,130.75 'Fish & Chips <HQ>' #FFFFFF\n|"},
        // A run per track segment in red, per route in blue; a vertex may
        // be named; the track's own name reaches no record; empty-element
        // points are read.
        ReadCase{"gpx/track.gpx",
                 "V 1,2,10 #FF0000\nV 1.1,2.1 'Named vertex' #FF0000\nV 1.2,2.2 #FF0000\n|\n"
                 "V 3,4 #FF0000\nV 3.1,4.1 #FF0000\nV 3.2,4.2 #FF0000\n|\n"
                 "V -33.85,151.2 #0000FF\nV -33.86,151.22 #0000FF\n|"},
        // Regressions: a tag whose attributes wrap onto the next lines was
        // dropped and the previous point appended again; an empty ele gave
        // altitude 0; a point without lon, or beyond the pole, took the
        // previous point's fields.
        ReadCase{"gpx/faults.gpx", "V 10,20,5 #FF0000\nV 10.5,20.5 #FF0000\nV 11,21 #FF0000\nV 13,23 #FF0000\n|"},
        // Regression: a file on one line without a line end loaded nothing.
        ReadCase{"gpx/single-line.gpx", "M 1,2 'A' #FFFFFF\n|\nV 3,4 #FF0000\nV 5,6 #FF0000\n|"},
        // Regression: waypoints in comments and CDATA sections that span
        // lines were read. `ogrinfo -ro -al -q sections.gpx` (GDAL 3.6.2)
        // shows the one waypoint "Real" at POINT (8 7).
        ReadCase{"gpx/sections.gpx", "M 7,8 'Real' #FFFFFF\n|"},
        // Written by ogr2ogr (tests/data/gdal/make-fixtures.sh).
        ReadCase{"gdal/waypoints.gpx",
                 "M -33.8688,151.2093 'Fish & Chips <HQ>' #FFFFFF\n|\nM 47.3769,8.5417 'Z\xC3\xBCrich' #FFFFFF\n|"},
        ReadCase{"gdal/routes.gpx",
                 "V -33.85,151.2 #0000FF\nV -33.86,151.22 #0000FF\nV -33.87,151.25 #0000FF\n"
                 "V -33.85,151.27 #0000FF\n|"},
        ReadCase{"gdal/tracks.gpx",
                 "V 51.5,-0.45,30 #FF0000\nV 51.52,-0.4,31 #FF0000\nV 51.53,-0.35,32 #FF0000\n|\n"
                 "V 51.53,-0.3,33 #FF0000\nV 51.54,-0.25,34 #FF0000\n|"}));

struct FailCase
{
    const char* file; // in tests/data/gpx
    const char* message; // part of the error logged
};

// Test names show the case itself, never the bytes of its pointers
// (which change from run to run).
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.file; }

class GPXFail : public testing::TestWithParam<FailCase>
{
};

TEST_P(GPXFail, GivesFalseAnEmptyListAndAMessage)
{
    TestLog::Clear();
    MapList list;
    EXPECT_FALSE(list.LoadData(formats::Fixture(std::string("gpx/") + GetParam().file)));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(TestLog::Contains(GetParam().message, wxLOG_Error)) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(Files, GPXFail,
                         testing::Values(FailCase{"not-gpx.gpx", "Invalid GPX file: no gpx element found."},
                                         FailCase{"empty.gpx", "Invalid GPX file: no gpx element found."},
                                         FailCase{"empty-tag.gpx", "Invalid GPX file: a tag is malformed."},
                                         FailCase{"truncated.gpx", "Invalid GPX file: the file ends too early."},
                                         FailCase{"no-points.gpx", "No map data found in file:"},
                                         FailCase{"missing.gpx", "Error - Failed to open file:"}));

} // namespace
