// The records a load may hold: it stops, as a file too large, once its
// records would take more than LoadLimit, whatever the size of its file.
// A line "3,-7" of five bytes gives a record of 64; a circle line, 363 records.
#pragma once

#include <atomic>
#include <cstddef>

class RecordAccount;

class RecordBudget
{
public:
    // The memory a record takes with its list node, in bytes.
    static constexpr size_t RecordBytes = 64;

    // A budget of LoadLimit, which `account` draws on while it lives.
    explicit RecordBudget(RecordAccount& account);
    ~RecordBudget();
    RecordBudget(const RecordBudget&) = delete;
    RecordBudget& operator=(const RecordBudget&) = delete;

    // Takes up to `records`, as many as are left, and returns how many;
    // throws std::bad_alloc, as memory that runs out does, when none are
    // left. Any thread.
    size_t Take(size_t records);

private:
    RecordAccount& account_;
    std::atomic<size_t> left_; // records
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

    // One record more; throws std::bad_alloc when the budget has no room.
    void Charge()
    {
        if (budget_ && prepaid_-- == 0)
            Refill();
    }
    // Makes `other` draw on this account's budget too, for as long as it lasts.
    void Share(RecordAccount& other) const { other.Open(budget_); }

private:
    friend class RecordBudget;
    void Open(RecordBudget* budget)
    {
        budget_ = budget;
        prepaid_ = 0;
    }
    void Refill();

    RecordBudget* budget_ = nullptr;
    size_t prepaid_ = 0; // records taken from the budget, not yet charged
};
