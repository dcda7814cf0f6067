#include "mapdata/RecordMemory.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Blocks grow from the first to the largest: a list of a few records takes
// little, a list of millions a block per 16 000 records or so.
constexpr std::size_t FirstBlockBytes = 4096;
constexpr std::size_t LargestBlockBytes = std::size_t(1) << 20;

} // namespace

// Blocks of every memory sharing them, freed with the last of those.
struct RecordMemory::Blocks
{
    std::mutex lock; // blocks are added from several threads
    std::vector<std::unique_ptr<char[]>> taken;

    char* Take(std::size_t bytes)
    {
        std::unique_ptr<char[]> block(new char[bytes]);
        const std::lock_guard<std::mutex> hold(lock);
        taken.push_back(std::move(block));
        return taken.back().get();
    }
};

struct RecordMemory::Free
{
    Free* next;
};

RecordMemory::RecordMemory()
    : blocks_(std::make_shared<Blocks>()), blockBytes_(FirstBlockBytes)
{
}

RecordMemory::RecordMemory(const RecordMemory* other)
    : blocks_(other->blocks_), blockBytes_(FirstBlockBytes)
{
}

RecordMemory::~RecordMemory() = default;

void RecordMemory::Release()
{
    if (blocks_.use_count() > 1)
        return;
    blocks_->taken.clear();
    free_ = nullptr;
    next_ = end_ = nullptr;
    blockBytes_ = FirstBlockBytes;
}

void* RecordMemory::do_allocate(std::size_t bytes, std::size_t alignment)
{
    account_.Charge();
    if (free_ != nullptr && bytes == recordBytes_)
    {
        Free* record = free_;
        free_ = record->next;
        return record;
    }
    for (;;)
    {
        const std::size_t misaligned = reinterpret_cast<std::uintptr_t>(next_) % alignment;
        char* const start = next_ + (misaligned ? alignment - misaligned : 0);
        if (next_ != nullptr && start <= end_ && std::size_t(end_ - start) >= bytes)
        {
            next_ = start + bytes;
            return start;
        }
        const std::size_t size = std::max(blockBytes_, bytes + alignment);
        next_ = blocks_->Take(size);
        end_ = next_ + size;
        blockBytes_ = std::min(blockBytes_ * 2, LargestBlockBytes);
    }
}

void RecordMemory::do_deallocate(void* record, std::size_t bytes, std::size_t)
{
    account_.Refund();
    // Records of one size are kept: a list asks for no other. Memory of any
    // other size lies unused until the blocks go.
    if (recordBytes_ == 0 && bytes >= sizeof(Free))
        recordBytes_ = bytes;
    if (bytes != recordBytes_)
        return;
    free_ = new (record) Free{free_};
}

bool RecordMemory::do_is_equal(const std::pmr::memory_resource& other) const noexcept
{
    const auto* memory = dynamic_cast<const RecordMemory*>(&other);
    return memory != nullptr && memory->blocks_ == blocks_;
}
