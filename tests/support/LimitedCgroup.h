#pragma once

#include "machine/CgroupMemory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A memory cgroup of the test's own, made below one the process is in,
// with a limit; removed again when done. `folder` is empty where none can be
// made (no memory controller, or a cgroup file system the test may not write).
class LimitedCgroup
{
public:
    explicit LimitedCgroup(uint64_t limit)
    {
        for (const MemoryCgroup& cgroup : MemoryCgroups()) {
            if (!std::filesystem::exists(cgroup.Folder() + "/cgroup.procs"))
                continue; // not mounted here
            const std::string folder = cgroup.Folder() + "/kestrilon-test-" + std::to_string(getpid());
            if (mkdir(folder.c_str(), 0755) != 0)
                continue;
            std::ofstream(folder + "/" + cgroup.limitFile) << limit;
            if (LimitIn(folder + "/" + cgroup.limitFile) == limit) {
                folder_ = folder;
                return;
            }
            rmdir(folder.c_str());
        }
    }
    ~LimitedCgroup()
    {
        if (!folder_.empty())
            rmdir(folder_.c_str());
    }
    LimitedCgroup(const LimitedCgroup&) = delete;
    LimitedCgroup& operator=(const LimitedCgroup&) = delete;

    bool Made() const { return !folder_.empty(); }
    // Moves this process into the cgroup.
    bool Enter() const
    {
        std::ofstream(folder_ + "/cgroup.procs") << getpid();
        std::ifstream procs(folder_ + "/cgroup.procs");
        return std::to_string(getpid()) + "\n"
               == std::string(std::istreambuf_iterator<char>(procs), std::istreambuf_iterator<char>());
    }

private:
    static uint64_t LimitIn(const std::string& path)
    {
        uint64_t limit = 0;
        std::ifstream(path) >> limit;
        return limit;
    }

    std::string folder_;
};
