// How long a test waits for something that should come at once (a window, a
// line from a helper, a delivered click) before it calls it lost. Generous:
// under the sanitizers on a machine busy with other work everything is
// several times slower, and only a test that fails ever waits this long.
#pragma once

constexpr int PatienceSeconds = 120;
