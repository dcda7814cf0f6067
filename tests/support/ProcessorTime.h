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

// The processor time of `work`, in seconds, all threads together.
inline double ProcessorSeconds(const std::function<void()>& work)
{
    const double start = ProcessorNow();
    work();
    return ProcessorNow() - start;
}
