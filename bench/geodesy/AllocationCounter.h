// Counts the heap allocations of a benchmark binary (global operator new is
// replaced in AllocationCounter.cpp).
#pragma once

#include <cstddef>

std::size_t AllocationCount();
