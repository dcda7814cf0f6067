// The memory a process may use as its cgroups limit it: a container or a
// systemd slice may allow far less than the machine has, and a process that
// passes that limit is killed by the kernel, with no message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A cgroup of a hierarchy that may limit memory.
struct MemoryCgroup
{
    std::string mount;     // the folder its hierarchy is mounted in
    std::string path;      // in the hierarchy: "" the root, else "/a/b"
    const char* limitFile; // memory.max in version 2, memory.limit_in_bytes in version 1

    std::string Folder() const { return mount + path; }
};

// The cgroups named in `cgroups` (the text of /proc/<pid>/cgroup) that may
// limit memory, their hierarchies mounted under `mounts` (/sys/fs/cgroup):
// version 2's there, version 1's memory hierarchy in "memory" below it.
std::vector<MemoryCgroup> MemoryCgroups(std::string_view cgroups, const std::string& mounts);
// The same for this process.
std::vector<MemoryCgroup> MemoryCgroups();

// The tightest memory limit, in bytes, of the cgroups named in `cgroups`
// and of those above them up to their roots; 0 when none is set ("max").
uint64_t CgroupMemoryLimit(std::string_view cgroups, const std::string& mounts);
// The same for this process.
uint64_t CgroupMemoryLimit();
