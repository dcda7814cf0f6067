// The memory of a map list's records: taken from the system in blocks and
// handed out in order, a record given back kept for the next. A million
// records then cost a few hundred block allocations instead of a million
// calls to malloc, and no allocator bookkeeping beside each record. Each
// record taken and given back is counted in the account, which during a
// load draws on the load's budget.
#pragma once

#include "mapdata/RecordBudget.h"

#include <cstddef>
#include <memory>
#include <memory_resource>

class RecordMemory final : public std::pmr::memory_resource
{
public:
    RecordMemory();
    // Memory that shares the blocks of `other`: records may be spliced
    // between lists on the two, and either list may give them back. Each
    // hands out memory without a lock, so two lists filled on two threads
    // at once take one each.
    explicit RecordMemory(const RecordMemory* other);
    RecordMemory(const RecordMemory&) = delete;
    RecordMemory& operator=(const RecordMemory&) = delete;
    ~RecordMemory() override;

    // Returns the blocks to the system when every record has been given
    // back and no other memory shares them; otherwise keeps them for reuse.
    void Release();

    // What the records draw on: nothing, or a load's budget.
    RecordAccount& Account() { return account_; }

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* record, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;

    struct Blocks;
    std::shared_ptr<Blocks> blocks_;
    char* next_ = nullptr; // the unused rest of the block taken last
    char* end_ = nullptr;
    std::size_t blockBytes_;     // of the next block
    std::size_t recordBytes_ = 0; // the size given back records are kept for
    struct Free;
    Free* free_ = nullptr;       // records given back
    RecordAccount account_;
};
