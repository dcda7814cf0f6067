// The records a load may hold: it stops, as a file too large, once what it
// holds (its records, and the trees of the file they are read from) would
// take more than LoadLimit, whatever the size of its file. A line "3,-7" of
// five bytes gives a record of 64; a circle line, 363 records. Records given
// back (a reading abandoned, a list cleared) make room for others.
#pragma once

#include "machine/MemoryBudget.h"

#include <cstddef>

class RecordAccount;

class RecordBudget : public MemoryBudget
{
public:
    // The memory a record takes with its list node, in bytes.
    static constexpr size_t RecordBytes = 64;

    // A budget of LoadLimit, which `account` draws on while it lives.
    explicit RecordBudget(RecordAccount& account);
    RecordBudget(const RecordBudget&) = delete;
    RecordBudget& operator=(const RecordBudget&) = delete;
    ~RecordBudget();

private:
    RecordAccount& account_;
};

// A list's draw on the budget of the load that fills it. Records are taken
// in blocks, so that lists filled on several threads seldom meet. A list
// outside a load, and a copy of a list, draw on nothing.
class RecordAccount
{
public:
    RecordAccount() = default;
    RecordAccount(const RecordAccount&) {}
    RecordAccount& operator=(const RecordAccount&) { return *this; }
    ~RecordAccount() { Open(nullptr); }

    // One record more; throws std::bad_alloc when the budget has no room.
    void Charge()
    {
        if (budget_ && prepaid_-- == 0)
            Refill();
    }
    // One record less. Kept for the next record, the budget getting back
    // what passes two blocks.
    void Refund()
    {
        if (budget_ && ++prepaid_ > 2 * Block)
            GiveBack();
    }
    // Makes `other` draw on this account's budget too, for as long as it
    // lasts; what `other` had taken and not used goes back to its budget.
    void Share(RecordAccount& other) const { other.Open(Budget()); }
    // The budget drawn on; none outside a load.
    const MemoryBudget* Budget() const { return budget_ ? &budget_ : nullptr; }

private:
    friend class RecordBudget;
    // Records taken from the budget at a time.
    static constexpr size_t Block = 4096;

    void Open(const MemoryBudget* budget);
    void Refill();
    void GiveBack();

    MemoryBudget budget_; // shared with the load's, which may end first
    size_t prepaid_ = 0; // records taken from the budget, not yet charged
};
