/*
 * Finds the cgroups that may limit this process's memory and the tightest limit among them. It
 * reads the process's cgroup list and keeps version 2's unified line and version 1's memory line.
 * Each such cgroup is then walked from its own folder up to its hierarchy's root, keeping the
 * smallest limit any folder sets. Each entry point has a form that takes the list text and mount
 * folder, for tests, and one that reads /proc/self/cgroup under /sys/fs/cgroup.
 */
#include "machine/CgroupMemory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace {

const char* const Mounts = "/sys/fs/cgroup";

std::string ProcessCgroups()
{
    std::ifstream file("/proc/self/cgroup");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The limit a file of a cgroup sets, 0 for none: "max" or no such file.
uint64_t LimitIn(const std::string& path)
{
    std::ifstream file(path);
    std::string word;
    uint64_t limit = 0;
    if (file >> word)
        std::from_chars(word.data(), word.data() + word.size(), limit);
    return limit;
}

// The tighter of two limits, 0 being none.
uint64_t Tighter(uint64_t a, uint64_t b)
{
    // For example, Tighter(0, 5) and Tighter(8, 5) give 5, and Tighter(5, 0) keeps 5.
    return a == 0 || (b != 0 && b < a) ? b : a;
}

} // namespace

std::vector<MemoryCgroup> MemoryCgroups(std::string_view cgroups, const std::string& mounts)
{
    std::vector<MemoryCgroup> found;
    while (!cgroups.empty()) {
        // "hierarchy:controllers:path"; version 2 has hierarchy 0 and no controllers.
        const size_t end = std::min(cgroups.find('\n'), cgroups.size());
        const std::string_view line = cgroups.substr(0, end);
        // The last line may have no newline, so the cut stops at the end of the text.
        cgroups.remove_prefix(std::min(end + 1, cgroups.size()));
        const size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos)
            continue;
        // The commas around the list make only a whole controller named memory match, and turn
        // version 2's empty list into ",,".
        const std::string controllers = "," + std::string(line.substr(first + 1, second - first - 1)) + ",";
        std::string path(line.substr(second + 1));
        if (!path.empty() && path.back() == '/')
            path.pop_back(); // the root, "/"
        if (line.substr(0, first) == "0" && controllers == ",,")
            found.push_back({mounts, path, "memory.max"});
        else if (controllers.find(",memory,") != std::string::npos)
            found.push_back({mounts + "/memory", path, "memory.limit_in_bytes"});
    }
    return found;
}

std::vector<MemoryCgroup> MemoryCgroups()
{
    return MemoryCgroups(ProcessCgroups(), Mounts);
}

uint64_t CgroupMemoryLimit(std::string_view cgroups, const std::string& mounts)
{
    uint64_t tightest = 0;
    for (MemoryCgroup cgroup : MemoryCgroups(cgroups, mounts))
        for (;;) {
            tightest = Tighter(tightest, LimitIn(cgroup.Folder() + "/" + cgroup.limitFile));
            // For example, "/a/b" is read at "/a/b", then "/a", then "" (the root), after which no
            // slash is left and the walk ends.
            const size_t slash = cgroup.path.rfind('/');
            if (slash == std::string::npos)
                break;
            cgroup.path.resize(slash);
        }
    return tightest;
}

uint64_t CgroupMemoryLimit()
{
    return CgroupMemoryLimit(ProcessCgroups(), Mounts);
}
