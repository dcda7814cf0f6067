#include "fileio/InParallel.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

size_t PartsFor(size_t count)
{
    return count < ManyRecords ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
}

void InParallel(size_t count, const std::function<void(size_t)>& work)
{
    // An exception leaving a thread would end the program: each is kept and
    // the first thrown again here once all are done, as if the work had run
    // on this thread.
    std::vector<std::exception_ptr> failures(count);
    const auto run = [&](size_t i) {
        try {
            work(i);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < count; ++i) {
        try {
            threads.emplace_back(run, i);
        } catch (const std::system_error&) {
            run(i);
        }
    }
    if (count > 0)
        run(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}
