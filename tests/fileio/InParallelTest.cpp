// Work shared among threads: every part runs once, and an exception thrown
// on another thread reaches the caller instead of ending the program.
#include "fileio/InParallel.h"

#include <gtest/gtest.h>

#include <stdexcept>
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
