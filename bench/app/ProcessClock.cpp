/*
 * Measures the time since this process started: the boot-time clock now, minus the start time the
 * kernel recorded in /proc/self/stat, both in seconds.
 */
#include "bench/app/ProcessClock.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Seconds since boot at which this process started (/proc/self/stat field 22).
double ProcessStartSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name sits in parentheses and may hold spaces, so fields are counted from the
    // last ')'.
    const auto close = text.rfind(')');
    std::string field;
    // Skipping the ") " after the name lands on field 3.
    std::size_t pos = close + 2;
    for (int i = 3; i <= 22; ++i) {
        const auto end = text.find(' ', pos);
        field = text.substr(pos, end - pos);
        pos = end + 1;
    }
    // Field 22 is counted in clock ticks, so it is divided by ticks per second.
    return std::stod(field) / double(sysconf(_SC_CLK_TCK));
}

double SecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

} // namespace

double SecondsSinceProcessStart()
{
    return SecondsSinceBoot() - ProcessStartSeconds();
}

double ProcessClockTickMilliseconds()
{
    return 1000.0 / double(sysconf(_SC_CLK_TCK));
}
