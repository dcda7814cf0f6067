/*
 * Keeps a shared atomic count of the bytes left, which takes and gives move without a lock, and
 * the bytes each held thing owes back to it.
 */
#include "machine/MemoryBudget.h"

#include <algorithm>
#include <new>

size_t MemoryBudget::Take(size_t bytes, size_t least)
{
    if (!left_)
        throw std::bad_alloc();
    size_t left = left_->load(std::memory_order_relaxed);
    size_t taken = 0;
    // A failed exchange reloads `left`, so the share and the `least` check are worked out again
    // from the new count.
    do {
        if (left < least)
            throw std::bad_alloc();
        taken = std::min(left, bytes);
    } while (!left_->compare_exchange_weak(left, left - taken, std::memory_order_relaxed));
    return taken;
}

HeldMemory& HeldMemory::operator=(HeldMemory&& other) noexcept
{
    if (this == &other)
        return *this;
    // What this held is given back to its own budget before it takes over the other's.
    CountIn(nullptr);
    budget_ = other.budget_;
    held_ = other.held_;
    other.held_ = 0;
    return *this;
}

void HeldMemory::CountIn(const MemoryBudget* budget)
{
    if (budget_)
        budget_.Give(held_);
    budget_ = budget ? *budget : MemoryBudget();
    held_ = 0;
}

void HeldMemory::Hold(size_t bytes)
{
    if (!budget_ || bytes == held_)
        return;
    // With `least` equal to the growth, the budget grants all of it or throws, leaving `held_` as
    // it was.
    if (bytes > held_)
        budget_.Take(bytes - held_, bytes - held_);
    else
        budget_.Give(held_ - bytes);
    held_ = bytes;
}
