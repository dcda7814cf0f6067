/*
 * A RecordBudget opens its account on itself for its lifetime. The account takes record bytes from
 * the budget a block at a time and counts the records paid ahead in prepaid_.
 */
#include "mapdata/RecordBudget.h"

#include "machine/LoadLimit.h"

RecordBudget::RecordBudget(RecordAccount& account)
    : MemoryBudget(LoadLimit()), account_(account)
{
    account_.Open(this);
}

RecordBudget::~RecordBudget()
{
    account_.Open(nullptr);
}

void RecordAccount::Open(const MemoryBudget* budget)
{
    if (budget_)
        budget_.Give(prepaid_ * RecordBudget::RecordBytes);
    budget_ = budget ? *budget : MemoryBudget();
    prepaid_ = 0;
}

void RecordAccount::Refill()
{
    // The charge that found nothing prepaid is the first of the new block.
    prepaid_ = 0;
    const size_t taken = budget_.Take(Block * RecordBudget::RecordBytes, RecordBudget::RecordBytes);
    // Only whole records are kept: taking the bytes of 10.5 records gives back the half and leaves
    // 9 prepaid, the current charge using one.
    budget_.Give(taken % RecordBudget::RecordBytes);
    prepaid_ = taken / RecordBudget::RecordBytes - 1;
}

void RecordAccount::GiveBack()
{
    budget_.Give((prepaid_ - Block) * RecordBudget::RecordBytes);
    prepaid_ = Block;
}
