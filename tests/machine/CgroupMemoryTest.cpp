// The load limit takes the memory a process's cgroups allow it, where that
// is less than the machine's: in a container or a systemd slice the kernel
// kills a process that passes it, with no message. The limit files are read
// here from a made-up cgroup tree.
#include "machine/CgroupMemory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(CgroupMemory, TheTightestLimitFromTheProcessesCgroupUpToTheRootCounts)
{
    const std::string mounts = testfiles::Path("cgroup-mounts").utf8_string();
    std::filesystem::remove_all(mounts);
    // Files of cgroups, relative to the mounts; the others have no limit file.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"memory.max", "max\n"}, // version 2's root has none; made to show it is read as none
        {"user.slice/memory.max", "max\n"},
        {"user.slice/app.slice/memory.max", "536870912\n"},
        {"user.slice/app.slice/inner/memory.max", "max\n"},
        {"tight/memory.max", "268435456\n"},
        {"tight/looser/memory.max", "1073741824\n"},
        {"memory/memory.limit_in_bytes", "9223372036854771712\n"}, // version 1's "none"
        {"memory/docker/abc/memory.limit_in_bytes", "402653184\n"},
        {"memory/free/memory.limit_in_bytes", "9223372036854771712\n"},
    };
    for (const auto& [path, text] : files) {
        std::filesystem::create_directories(std::filesystem::path(mounts + "/" + path).parent_path());
        std::ofstream(mounts + "/" + path) << text;
    }
    const uint64_t Unlimited1 = 9223372036854771712u;
    const struct
    {
        const char* cgroups; // /proc/self/cgroup
        uint64_t limit;
    } cases[] = {
        {"0::/user.slice/app.slice/inner\n", 536870912},       // the parent's
        {"0::/tight/looser\n", 268435456},                     // the parent's, tighter
        {"0::/\n", 0},                                         // the root: "max"
        {"0::/user.slice\n", 0},
        {"0::/not/mounted/here\n", 0},
        {"4:memory:/docker/abc\n0::/\n", 402653184},           // version 1
        {"9:name=systemd:/\n5:cpu,memory:/docker/abc\n1:cpu:/\n0::/\n", 402653184},
        {"4:memory:/free\n", Unlimited1},                      // what version 1 says for none
        {"4:memory:/docker/abc\n0::/tight\n", 268435456},      // both, the tighter
        {"3:cpuset:/tight\n", 0},                              // no memory controller
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cgroups);
        EXPECT_EQ(CgroupMemoryLimit(c.cgroups, mounts), c.limit);
    }
}

} // namespace
