// Two ways to make the disk run full under a save: a small file system of a
// test's own, or a limit on the size of every file the process writes.
#pragma once

#include "tests/support/ShellCommand.h"
#include "tests/support/UnprivilegedUser.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

// The file system of a SmallDisk. They differ where a reservation of room
// (fallocate) fails: tmpfs gives back what it took, ext4 keeps the blocks
// and the length it reached.
enum class DiskFormat { Tmpfs, Ext4 };

// A folder with a small file system of its own, so a test can fill it
// without touching the machine's disks: a tmpfs, or ext4 on an image file
// beside the folder, mounted through a loop device. Mounting needs root,
// which CI has; elsewhere Mounted() is false and the test skips.
class SmallDisk
{
public:
    explicit SmallDisk(const std::string& folder, const char* size = "64k", DiskFormat format = DiskFormat::Tmpfs)
        : folder_(folder), image_(format == DiskFormat::Ext4 ? folder + ".img" : "")
    {
        std::filesystem::create_directories(folder_);
        if (image_.empty()) {
            mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
            unmountable_ = "a tmpfs cannot be mounted here (needs root)";
            return;
        }
        // No blocks kept for root: the test's root and the user it saves as
        // see the same free room.
        const std::string image = ShellQuote(image_);
        mounted_ = geteuid() == 0
                   && RunCommand("truncate -s " + std::string(size) + " " + image + " && mkfs.ext4 -q -F -m 0 " + image
                                 + " && mount -o loop " + image + " " + ShellQuote(folder_))
                              .status
                          == 0;
        unmountable_ = "an ext4 image cannot be mounted here (needs root, mkfs.ext4 and a loop device)";
    }
    ~SmallDisk()
    {
        // The loop device of an image goes with the last use of its mount.
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
        std::filesystem::remove_all(folder_);
        if (!image_.empty())
            std::filesystem::remove(image_);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Why the disk is not mounted, for a skipped test.
    const std::string& Unmountable() const { return unmountable_; }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    // Takes every free block but about `leave` bytes, so that the next file
    // written finds no room, or only that little. On the disk when it
    // returns: the free room no longer changes as the filler is written back.
    void Fill(off_t leave = 0) const
    {
        FILE* filler = std::fopen(Path(FillerName).c_str(), "ab");
        static const char block[4096] = {};
        while (filler && std::fwrite(block, 1, sizeof block, filler) == sizeof block && std::fflush(filler) == 0)
            ;
        if (!filler)
            return;
        struct stat status;
        if (leave > 0 && fstat(fileno(filler), &status) == 0)
            [[maybe_unused]] const int cut = ftruncate(fileno(filler), std::max<off_t>(0, status.st_size - leave));
        fsync(fileno(filler));
        std::fclose(filler);
    }
    void Empty() const { std::filesystem::remove(Path(FillerName)); }

    // The names in the folder other than the filler and ext4's own
    // lost+found: a failed save must leave no temporary file among them.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            if (entry.path().filename() != FillerName && entry.path().filename() != "lost+found")
                names.insert(entry.path().filename().string());
        return names;
    }

    // The blocks free, and those free to a user other than root, as statvfs
    // counts them.
    std::string FreeRoom() const
    {
        struct statvfs disk {};
        statvfs(folder_.c_str(), &disk);
        return std::to_string(disk.f_bfree) + " blocks free, " + std::to_string(disk.f_bavail) + " available";
    }

    static constexpr const char* FillerName = "filler";

private:
    std::string folder_;
    std::string image_; // the image file of an ext4 disk
    bool mounted_ = false;
    std::string unmountable_;
};

// Files holding `contents` that the user "nobody" may write, on `disk`, whose
// folder is then shut to all but root and filled but for about `leave`
// bytes: saved by nobody, each is written in place and the disk has no room
// for a much longer text. False when a file cannot be made or given away.
inline bool FullDiskOfNobodysFiles(const SmallDisk& disk, const std::vector<std::string>& names,
                                   const std::string& contents, off_t leave = 0)
{
    for (const std::string& name : names) {
        const std::string path = disk.Path(name);
        std::ofstream(path, std::ios::binary) << contents;
        if (chown(path.c_str(), unprivileged::Nobody, unprivileged::NoGroup) != 0 || chmod(path.c_str(), 0644) != 0)
            return false;
    }
    if (chmod(disk.Path(".").c_str(), 0755) != 0)
        return false;
    disk.Fill(leave);
    return true;
}

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                                   \
    do                                                                                                 \
    {                                                                                                  \
        if (!(disk).Mounted())                                                                         \
            GTEST_SKIP() << (disk).Unmountable() << ": the full-disk case is not run";                  \
    } while (false)

// Every write past `bytes` into any file fails (EFBIG) while this lives: a
// disk that runs full, without root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};
