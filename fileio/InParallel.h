// Work on a million records shared among a few threads.
#pragma once

#include <cstddef>
#include <functional>

// Lists longer than this are worked on in parts by several threads.
constexpr size_t ManyRecords = 100000;

// The number of parts to cut the work on `count` records into: one for a
// short list, else one per processor, at most four.
size_t PartsFor(size_t count);

// Runs work(0) .. work(count - 1), each on a thread of its own but the
// first, which runs on this one; returns when all are done. Where no
// thread can be started, the work runs here. An exception thrown by the
// work is thrown again here.
void InParallel(size_t count, const std::function<void(size_t)>& work);
