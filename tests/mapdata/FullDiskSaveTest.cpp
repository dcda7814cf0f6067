// Map data saved over a file that the user may write, in a folder that takes
// no new file from the user, on a disk with no room for the new text: every
// format keeps the old file and says that the write failed. The folder's
// permission, which played no part, was named after the write error.
#include "mapdata/MapList.h"
#include "tests/support/FullDisk.h"
#include "tests/support/RefusedReservation.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <optional>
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

// A save in place that fails leaves the old file byte for byte, its length
// too, and gives back every block it took: on tmpfs and ext4, where room is
// reserved before the old text is touched, and where the file system cannot
// reserve (NFS version 3, many FUSE file systems). 30,000 points saved over a
// 12-byte point list on a nearly full ext4 disk left its old text followed
// by NULs for all the room there was (912,384 bytes on a 1 MiB disk), and the
// disk full: ext4 keeps the blocks and the length a failed reservation took.
// Without reserving, the part of the new text that fitted was left in the
// file.
struct FailedSaveInPlace
{
    const char* name;
    DiskFormat format;
    bool reservable;
    off_t leftFree;  // bytes of the disk left free for the save
    rlim_t sizeLimit; // bytes any file may hold while the save runs; 0: no limit
};

void PrintTo(const FailedSaveInPlace& c, std::ostream* out)
{
    *out << c.name;
}

// Saves list over path as a user who may write the file but not its folder,
// with reserving refused unless `reservable`, and files limited to
// `sizeLimit` bytes unless 0: "saved", or the messages logged, each followed
// by "|". Nothing when the user cannot be switched (`why` says why).
std::optional<std::string> SaveInPlaceAsNobody(MapList& list, const std::string& path, bool reservable,
                                               rlim_t sizeLimit, std::string& why)
{
    std::optional<RefusedReservation> refused;
    if (!reservable)
        refused.emplace();
    return unprivileged::Run(
        [&] {
            if (access(path.substr(0, path.rfind('/')).c_str(), W_OK) == 0)
                return std::string("the folder takes new files: the case is not made");
            std::optional<FileSizeLimit> limit;
            if (sizeLimit)
                limit.emplace(sizeLimit);
            TestLog::Clear();
            if (list.SaveData(wxString::FromUTF8(path), ""))
                return std::string("saved");
            std::string logged;
            for (const LoggedMessage& message : TestLog::Messages())
                logged += message.text + "|";
            return logged;
        },
        why);
}

// The bytes of list saved as a new file, which is not written in place.
std::string SavedText(MapList& list)
{
    const wxString path = testfiles::Path("saved-whole.maplist.txt");
    return list.SaveData(path, "") ? testfiles::Read(path) : std::string();
}

class SaveInPlace : public ::testing::TestWithParam<FailedSaveInPlace>
{
};

TEST_P(SaveInPlace, ThatFailsLeavesTheOldFileAndTheRoomAsTheyWere)
{
    const FailedSaveInPlace& c = GetParam();
    const SmallDisk disk(testfiles::Path(c.name).utf8_string(), "4M", c.format);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const std::string old = "-33.8,151.2\n", path = disk.Path("sites.maplist.txt");
    ASSERT_EQ(old.size(), 12u);
    ASSERT_TRUE(FullDiskOfNobodysFiles(disk, {"sites.maplist.txt"}, old, c.leftFree));

    MapList many, one; // some 660 kB of text, and a few dozen bytes
    for (int i = 0; i < 30000; ++i) {
        MapPoint point;
        point.lat = -30.0 + i * 1e-4;
        point.lon = 150.0 + i * 1e-4;
        many.push_back(point);
    }
    many.AddBreak();
    one.push_back(many.front());
    one.AddBreak();

    const std::string room = disk.FreeRoom();
    std::string why;
    const auto failed = SaveInPlaceAsNobody(many, path, c.reservable, c.sizeLimit, why);
    if (!failed)
        GTEST_SKIP() << why << ": the save under a user who may not write the folder is not run";
    EXPECT_EQ(*failed, "Error Writing to File:\n" + path + "|");
    const std::string now = testfiles::Read(path);
    EXPECT_EQ(now.size(), old.size());
    EXPECT_EQ(now.substr(0, 40), old);
    EXPECT_EQ(disk.FreeRoom(), room);
    EXPECT_EQ(disk.Names(), std::set<std::string>{"sites.maplist.txt"});

    // Room again: the same save is whole, and a shorter text after it too.
    disk.Empty();
    for (MapList* list : {&many, &one}) {
        EXPECT_EQ(SaveInPlaceAsNobody(*list, path, c.reservable, 0, why), "saved");
        EXPECT_TRUE(testfiles::Read(path) == SavedText(*list)) << list->size() << " records";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Disks, SaveInPlace,
    ::testing::Values(FailedSaveInPlace{"Tmpfs", DiskFormat::Tmpfs, true, 64 << 10, 0},
                      FailedSaveInPlace{"TmpfsReservingRefused", DiskFormat::Tmpfs, false, 64 << 10, 0},
                      FailedSaveInPlace{"Ext4", DiskFormat::Ext4, true, 64 << 10, 0},
                      FailedSaveInPlace{"Ext4ReservingRefused", DiskFormat::Ext4, false, 64 << 10, 0},
                      // Room enough by the count of free blocks, but the
                      // write stops after its first 64 KiB: the old text
                      // kept is put back.
                      FailedSaveInPlace{"Ext4ReservingRefusedSizeLimit", DiskFormat::Ext4, false, 4 << 20, 64 << 10},
                      // The limit fails the reservation itself.
                      FailedSaveInPlace{"Ext4SizeLimit", DiskFormat::Ext4, true, 4 << 20, 64 << 10}),
    [](const ::testing::TestParamInfo<FailedSaveInPlace>& info) { return std::string(info.param.name); });

} // namespace
