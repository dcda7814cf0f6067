#include "mapdata/RecordBudget.h"

#include "fileio/FileBytes.h"

#include <algorithm>
#include <new>

namespace {

// Records an account takes from its budget at a time.
constexpr size_t Block = 4096;

} // namespace

RecordBudget::RecordBudget(RecordAccount& account)
    : account_(account), left_(LoadLimit() / RecordBytes)
{
    account_.Open(this);
}

RecordBudget::~RecordBudget()
{
    account_.Open(nullptr);
}

size_t RecordBudget::Take(size_t records)
{
    size_t left = left_.load(std::memory_order_relaxed);
    size_t taken = 0;
    do {
        if (left == 0)
            throw std::bad_alloc();
        taken = std::min(left, records);
    } while (!left_.compare_exchange_weak(left, left - taken, std::memory_order_relaxed));
    return taken;
}

void RecordAccount::Refill()
{
    // The charge that found nothing prepaid is the first of the new block.
    prepaid_ = 0;
    prepaid_ = budget_->Take(Block) - 1;
}
