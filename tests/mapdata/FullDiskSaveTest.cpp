// Map data saved over a file that the user may write, in a folder that takes
// no new file from the user, on a disk with no room for the new text: every
// format keeps the old file and says that the write failed. The folder's
// permission, which played no part, was named after the write error.
#include "mapdata/MapList.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(FullDiskSave, EveryFormatWrittenInPlaceKeepsTheOldFileAndBlamesTheWrite)
{
    const SmallDisk disk(testfiles::Path("full-disk-save").utf8_string());
    SKIP_WITHOUT_SMALL_DISK(disk);
    const struct
    {
        const char* name;
        const char* afterWriteError; // the format's own words after the writer's
    } cases[] = {
        {"sites.maplist.txt", ""},
        {"sites.csv", ""},
        {"sites.kml", ""},
        {"sites.json", "Error saving to JSON file:\n{path}|Failed to save GeoJSON output file.|"},
    };
    std::vector<std::string> names;
    for (const auto& c : cases)
        names.push_back(c.name);
    const std::string old = "old contents\n";
    ASSERT_TRUE(FullDiskOfNobodysFiles(disk, names, old));

    MapList list; // more text than the old file's page holds
    for (int i = 0; i < 300; ++i) {
        MapPoint point;
        point.lat = -30.0 + i * 0.01;
        point.lon = 150.0;
        point.kind = MarkedPoint;
        point.name = wxString::Format("Site %d", i);
        list.push_back(point);
    }
    list.AddBreak();

    std::string why;
    const auto report = unprivileged::Run(
        [&] {
            std::ostringstream failures;
            for (const auto& c : cases) {
                const std::string path = disk.Path(c.name);
                std::string expected = "Error Writing to File:\n" + path + "|" + c.afterWriteError;
                if (const size_t at = expected.find("{path}"); at != std::string::npos)
                    expected.replace(at, 6, path);
                TestLog::Clear();
                if (list.SaveData(wxString::FromUTF8(path), "comment"))
                    failures << c.name << ": saved on a full disk\n";
                std::string logged;
                for (const LoggedMessage& message : TestLog::Messages())
                    logged += message.text + "|";
                if (logged != expected)
                    failures << c.name << ": messages " << logged << "\n";
            }
            return failures.str();
        },
        why);
    if (!report)
        GTEST_SKIP() << why << ": the full disk under a user who may not write the folder is not run";
    EXPECT_EQ(*report, "");
    for (const auto& c : cases)
        EXPECT_EQ(testfiles::Read(disk.Path(c.name)), old) << c.name;
    EXPECT_EQ(disk.Names(), std::set<std::string>(names.begin(), names.end()));
}

} // namespace
