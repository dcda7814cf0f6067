/*
 * Gives a quarter of the smaller of the machine's memory and its cgroup limit, unless a test has
 * set a value.
 */
#include "machine/LoadLimit.h"

#include "machine/CgroupMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <unistd.h>

namespace {

std::atomic<size_t> setLoadLimit{0};

} // namespace

size_t LoadLimit()
{
    if (const size_t set = setLoadLimit.load(std::memory_order_relaxed))
        return set;
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // Taken as 4 GiB when the system gives no page count; 16 GiB with a 2 GiB cgroup limit gives
    // 512 MiB.
    uint64_t memory = pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : uint64_t(4) << 30;
    // Read again each time: the process may have been moved to another cgroup.
    if (const uint64_t cgroup = CgroupMemoryLimit())
        memory = std::min(memory, cgroup);
    return size_t(memory / 4);
}

void SetLoadLimit(size_t bytes)
{
    setLoadLimit.store(bytes, std::memory_order_relaxed);
}
