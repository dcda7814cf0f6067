// The records of "Save Path", written as point-list text and read back,
// against GeographicLib.
#include "app/PathExport.h"

#include "tests/app/ExportTestSupport.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

CalculationValues StartUp(int page, bool ellipsoid)
{
    CalculationValues v;
    v.page = page;
    v.ellipsoid = ellipsoid;
    v.lat1 = -33.73;
    v.lon1 = 151.25;
    v.lat2 = 51.5;
    v.lon2 = -0.45;
    v.distance = 2000;
    return v;
}

std::vector<MapPoint> RoundTrip(const MapList& path, const wxString& pathName, const wxString& file)
{
    const wxString name = exporttest::Scratch(file);
    EXPECT_TRUE(MapList(path).SaveData(name, ExportPathComment(pathName, "Kestrilon 3.4")));
    MapList read;
    EXPECT_TRUE(read.LoadData(name));
    std::vector<MapPoint> records(read.begin(), read.end());
    records.erase(std::remove_if(records.begin(), records.end(), [](const MapPoint& p) { return p.IsBreak(); }),
                  records.end());
    return records;
}

struct PathCase
{
    int page;
    bool ellipsoid;
    const char* pathName;
    size_t records;       // without breaks
    MapPointKind pathKind;
    size_t probe;         // index of a path record with a reference position
    double lat, lon;      // that position, degrees
};

// Midpoints of the paths between the start-up points (vertex 50 of 100):
// echo 8499913.283861395 | GeodSolve -I -33.73 151.25 51.5 -0.45 -p 9
//   29.36684468326834 105.22741145062409
// echo 8502229.818474008 | GeodSolve -I -33.73 151.25 51.5 -0.45 -p 9 -e 6371000 0
//   29.04985881995895 105.10425787603776
// echo "-33.73 151.25 51.5 -0.45" | RhumbSolve -i -p 9: azi12 -57.77274802296076, s12 17704486.176117051
// echo "-33.73 151.25 -57.77274802296076 8852243.0880585255" | RhumbSolve -p 9
//   8.92540155962832 80.57202350338606
// The coverage circle's perimeter at bearing 90 (2000 km):
// echo "-33.73 151.25 90 2000000" | GeodSolve -p 9
//   -31.87909679866016 172.52968022398582
const PathCase pathCases[] = {
    {0, true, "GreatCirclePath", 2 + 101, PathVertex, 2 + 50, 29.36684468326834, 105.22741145062409},
    {0, false, "GreatCirclePath", 2 + 101, PathVertex, 2 + 50, 29.04985881995895, 105.10425787603776},
    {2, true, "RhumbLinePath", 2 + 101, PathVertex, 2 + 50, 8.92540155962832, 80.57202350338606},
    // Point 1 only, the radius record, the centre and 361 perimeter points.
    {3, true, "CoverageCircle", 1 + 363, CirclePoint, 1 + 2 + 90, -31.87909679866016, 172.52968022398582},
};

TEST(PathExport, RecordsOfEachPageReadBack)
{
    for (const PathCase& c : pathCases)
    {
        SCOPED_TRACE(c.pathName + wxString(c.ellipsoid ? " WGS84" : " sphere"));
        MapList path;
        const CalculationValues v = StartUp(c.page, c.ellipsoid);
        EXPECT_EQ(BuildExportPath(v, c.page == 3, path), c.pathName);
        const std::vector<MapPoint> records = RoundTrip(path, c.pathName, wxString::Format("path%d%d.maplist", c.page, c.ellipsoid));
        ASSERT_EQ(records.size(), c.records);
        EXPECT_EQ(records[0].name, "POINT 1");
        EXPECT_EQ(records[0].kind, MarkedPoint);
        if (c.page != 3)
        {
            EXPECT_EQ(records[1].name, "POINT 2");
            EXPECT_NEAR(records[1].lat, 51.5, 1e-9);
        }
        EXPECT_EQ(records[c.probe].kind, c.pathKind);
        EXPECT_NEAR(records[c.probe].lat, c.lat, 1e-6);
        EXPECT_NEAR(records[c.probe].lon, c.lon, 1e-6);
        if (c.page == 2)
        {
            EXPECT_EQ(records[c.probe].colour, ColourGreen);
        }
    }
}

TEST(PathExport, EndPointPageRunsToTheComputedEndAndKeepsNames)
{
    CalculationValues v = StartUp(1, true);
    // echo "-33.73 151.25 90 2000000" | GeodSolve -p 9
    v.lat2 = -31.87909679866016;
    v.lon2 = 172.52968022398582;
    v.name1 = "Sydney, \"Opera\" House";
    MapList path;
    EXPECT_EQ(BuildExportPath(v, false, path), "GreatCirclePath");
    const std::vector<MapPoint> records = RoundTrip(path, "GreatCirclePath", "endpoint.maplist");
    ASSERT_EQ(records.size(), 2u + 101u);
    EXPECT_EQ(records[0].name, "Sydney, \"Opera\" House");
    EXPECT_NEAR(records.back().lat, v.lat2, 1e-6);
    EXPECT_NEAR(records.back().lon, v.lon2, 1e-6);
}

} // namespace
