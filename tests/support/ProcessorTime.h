// Processor time for tests that bound how long something takes: a busy
// machine, which stretches the time on the clock without bound, makes it
// hardly longer.
#pragma once

#include <ctime>
#include <functional>

// The processor time this process has taken so far, in seconds, all threads
// together.
inline double ProcessorNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// The processor time of `work`, done on this thread, in seconds: what the
// toolkit's own threads take meanwhile is left out.
inline double ProcessorSeconds(const std::function<void()>& work)
{
    const auto threadNow = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
    };
    const double start = threadNow();
    work();
    return threadNow() - start;
}
