// Seconds from this process's start, as the kernel recorded it, to now: the
// time a user waits from launching the program (clock ticks of 10 ms).
#pragma once

double SecondsSinceProcessStart();
// Milliseconds of one clock tick of the process start time.
double ProcessClockTickMilliseconds();
