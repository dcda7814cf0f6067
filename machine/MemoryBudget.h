// The memory a load may hold, in bytes. What the load builds (its records,
// the trees they are read from) takes from it as it grows and gives back as
// it goes; the load stops, as memory that runs out would stop it, once what
// it holds would pass the budget, not when what it has made would.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

// A copy is the same budget: what counts in a budget keeps a copy, so that
// what outlives the load gives back into a count that is still there.
class MemoryBudget
{
public:
    // No budget: nothing may be taken.
    MemoryBudget() = default;
    explicit MemoryBudget(size_t bytes) : left_(std::make_shared<std::atomic<size_t>>(bytes)) {}

    explicit operator bool() const { return left_ != nullptr; }
    // Takes up to `bytes`, as many as are left but at least `least`, and
    // returns how many; throws std::bad_alloc when fewer than `least` are
    // left. Any thread.
    size_t Take(size_t bytes, size_t least);
    // Gives back bytes taken. Any thread.
    void Give(size_t bytes)
    {
        if (left_)
            left_->fetch_add(bytes, std::memory_order_relaxed);
    }

private:
    std::shared_ptr<std::atomic<size_t>> left_;
};

// What one thing a load builds holds, counted in the load's budget while it
// grows and given back when it goes. A copy counts in the same budget but
// holds nothing until it is told; what was held moves with it.
class HeldMemory
{
public:
    HeldMemory() = default;
    HeldMemory(const HeldMemory& other) : budget_(other.budget_) {}
    HeldMemory(HeldMemory&& other) noexcept : budget_(other.budget_), held_(other.held_) { other.held_ = 0; }
    HeldMemory& operator=(const HeldMemory&) = delete;
    HeldMemory& operator=(HeldMemory&& other) noexcept;
    ~HeldMemory() { CountIn(nullptr); }

    // Counts in `budget` from now on (none: nowhere); what was counted in
    // the one before is given back to it, and nothing is held until Hold.
    void CountIn(const MemoryBudget* budget);
    // Now holds `bytes`: takes what is more from the budget, before it is
    // allocated, or gives back what is less. Throws std::bad_alloc, holding
    // what it held, when the budget has no room.
    void Hold(size_t bytes);
    size_t Held() const { return held_; }

private:
    MemoryBudget budget_;
    size_t held_ = 0; // bytes taken from budget_
};
