// Asks for memory to be read into the cache ahead of its use. A million
// records spread over hundreds of megabytes cost a wait of some hundreds of
// nanoseconds each when read in turn; asked for some turns ahead, their
// reads overlap.
#pragma once

#include <cstddef>
#include <cstdint>

// Every cache line of the `size` bytes at `at`.
inline void Prefetch(const void* at, size_t size)
{
    constexpr size_t Line = 64;
    const char* const begin = static_cast<const char*>(at);
    for (size_t offset = 0; offset < size; offset += Line)
        __builtin_prefetch(begin + offset);
    __builtin_prefetch(begin + size - 1);
}

template <typename T>
void Prefetch(const T* object)
{
    Prefetch(object, sizeof(T));
}

// For a walk through records made one after another, which lie one after
// another in memory: asks for the memory some pages past `at`, so that the
// address of each page is looked up before the walk reaches it. The walk
// itself cannot ask sooner, as each record only tells where the next is.
inline void PrefetchPagesAhead(const void* at)
{
    constexpr std::uintptr_t Ahead = 2 * 4096;
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(at) + Ahead));
}
