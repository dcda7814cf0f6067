// Work on a million records shared among a few threads.
#pragma once

#include <cstddef>
#include <functional>

// Lists longer than this are worked on in parts by several threads.
constexpr size_t ManyRecords = 100000;

// The number of parts to cut the work on `count` records into: one for a
// short list, else one per processor, at most four.
size_t PartsFor(size_t count);

// Runs work(0) .. work(count - 1) at once on threads kept from call to
// call and on this one, which runs work(0) and any part no thread has taken
// yet; returns when all are done. No part may wait for another: where no
// thread is free or none can be started, the parts run here one after
// another. An exception thrown by the work is thrown again here.
void InParallel(size_t count, const std::function<void(size_t)>& work);
