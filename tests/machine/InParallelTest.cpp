// Work shared among threads: every part runs once, and an exception thrown
// on another thread reaches the caller instead of ending the program.
#include "machine/InParallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(InParallel, RunsEachPartOnceAndPassesOnAnException)
{
    std::vector<int> runs(4);
    InParallel(runs.size(), [&](size_t part) { ++runs[part]; });
    EXPECT_EQ(runs, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_THROW(InParallel(3,
                            [](size_t part) {
                                if (part == 2)
                                    throw std::runtime_error("part 2");
                            }),
                 std::runtime_error);
    EXPECT_EQ(PartsFor(ManyRecords - 1), 1u);
    EXPECT_GE(PartsFor(ManyRecords), 1u);
}

namespace {

std::atomic<int> threadsSeen{0};

// Made once in each thread that runs a part.
struct ThreadSeen
{
    ThreadSeen() { ++threadsSeen; }
};
thread_local ThreadSeen seen;

} // namespace

// Many calls in a row on the same workers, as a reading in many short parts
// makes them, start no threads of their own: each would cost a thread's
// start and end, and on a busy machine a wait for it to be scheduled.
TEST(InParallel, KeepsItsThreadsForTheNextCall)
{
    const int before = threadsSeen;
    WorkerThreads workers;
    for (int call = 0; call < 200; ++call)
        InParallel(workers, 4, [](size_t) { static_cast<void>(&seen); });
    EXPECT_LE(threadsSeen - before, 4);
}

// Calls from several threads at once, and a call inside a part, each run
// every part of their own once.
TEST(InParallel, RunsEveryPartOfCallsThatMeet)
{
    std::vector<std::atomic<int>> runs(4 * 8 * 3);
    WorkerThreads workers;
    std::vector<std::thread> callers;
    for (size_t caller = 0; caller < 4; ++caller)
        callers.emplace_back([&, caller] {
            for (int call = 0; call < 100; ++call)
                InParallel(workers, 8, [&](size_t part) {
                    InParallel(workers, 3, [&](size_t inner) { ++runs[(caller * 8 + part) * 3 + inner]; });
                });
        });
    for (std::thread& caller : callers)
        caller.join();
    for (const std::atomic<int>& count : runs)
        EXPECT_EQ(count, 100);
}

// The threads end with the workers they belong to: none is left running
// once the task is over, holding what the libraries keep for each thread.
TEST(InParallel, NoThreadOutlivesItsWorkers)
{
    const auto threads = [] {
        const std::filesystem::directory_iterator tasks("/proc/self/task");
        return std::distance(begin(tasks), end(tasks));
    };
    const auto before = threads();
    {
        WorkerThreads workers;
        InParallel(workers, 4, [](size_t) {});
        EXPECT_GT(threads(), before);
    }
    // The kernel wakes a join as a thread begins to exit, and lists the
    // thread until it has ended: a moment later on a busy machine.
    for (int wait = 0; wait < 500 && threads() != before; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(threads(), before);
}
