// Two ways to make the disk run full under a save: a small file system of a
// test's own, or a limit on the size of every file the process writes.
#pragma once

#include "tests/support/UnprivilegedUser.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// A folder with a tmpfs of its own, so a test can fill it without touching
// the machine's disks. Mounting needs root, which CI has; elsewhere Mounted()
// is false and the test skips.
class SmallDisk
{
public:
    explicit SmallDisk(const std::string& folder, const char* size = "64k") : folder_(folder)
    {
        std::filesystem::create_directories(folder_);
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
        std::filesystem::remove_all(folder_);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }

    // Takes every free block, so that the next file written finds no room.
    void Fill() const
    {
        FILE* filler = std::fopen(Path(FillerName).c_str(), "ab");
        static const char block[4096] = {};
        while (filler && std::fwrite(block, 1, sizeof block, filler) == sizeof block && std::fflush(filler) == 0)
            ;
        if (filler)
            std::fclose(filler);
    }
    void Empty() const { std::filesystem::remove(Path(FillerName)); }

    // The names in the folder other than the filler: a failed save must leave
    // no temporary file among them.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            if (entry.path().filename() != FillerName)
                names.insert(entry.path().filename().string());
        return names;
    }

    static constexpr const char* FillerName = "filler";

private:
    std::string folder_;
    bool mounted_ = false;
};

// Files holding `contents` that the user "nobody" may write, on `disk`, whose
// folder is then shut to all but root and filled: saved by nobody, each is
// written in place and the disk has no room for a longer text. False when a
// file cannot be made or given away.
inline bool FullDiskOfNobodysFiles(const SmallDisk& disk, const std::vector<std::string>& names,
                                   const std::string& contents)
{
    for (const std::string& name : names) {
        const std::string path = disk.Path(name);
        std::ofstream(path, std::ios::binary) << contents;
        if (chown(path.c_str(), unprivileged::Nobody, unprivileged::NoGroup) != 0 || chmod(path.c_str(), 0644) != 0)
            return false;
    }
    if (chmod(disk.Path(".").c_str(), 0755) != 0)
        return false;
    disk.Fill();
    return true;
}

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                                   \
    do                                                                                                 \
    {                                                                                                  \
        if (!(disk).Mounted())                                                                         \
            GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root): the full-disk case is not run"; \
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
