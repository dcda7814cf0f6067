/*
 * Runs a count of work parts at once, one thread per part, with the caller's thread taking part 0.
 */
#include "mapdata/InParallel.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

size_t PartsFor(size_t count)
{
    // Below ManyRecords there is one part. Otherwise the core count is clamped to between 1 and 4,
    // so a reported 0 gives 1.
    return count < ManyRecords ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
}

void InParallel(size_t count, const std::function<void(size_t)>& work)
{
    std::vector<std::thread> threads;
    for (size_t i = 1; i < count; ++i) {
        try {
            threads.emplace_back(work, i);
        } catch (const std::system_error&) {
            work(i);
        }
    }
    if (count > 0)
        work(0);
    for (std::thread& thread : threads)
        thread.join();
}
