// How much memory a load may take, from what the machine has and what its
// cgroups allow the process.
#pragma once

#include <cstddef>

// The memory a load may take, in bytes: a quarter of the machine's memory,
// or of the memory its cgroup allows the process when that is less. No
// larger file is read, and no load holds records taking more.
size_t LoadLimit();
// Sets LoadLimit to `bytes` (0: as the machine and the cgroup say again),
// so that a test reaches it with a small file.
void SetLoadLimit(size_t bytes);
