#include "tests/support/FailingAllocation.h"

#include "tests/support/Sanitizers.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations to let pass before the one that fails; -1 when none is to fail.
std::atomic<long> countdown{-1};

} // namespace

FailingAllocation::FailingAllocation(long before)
{
    countdown = before;
}

FailingAllocation::~FailingAllocation()
{
    countdown = -1;
}

bool FailingAllocation::Came() const
{
    return countdown < 0;
}

#ifndef KESTRILON_UNDER_ASAN
// The library's other forms of operator new (arrays, nothrow) call this one.
void* operator new(std::size_t size)
{
    if (countdown >= 0 && countdown-- == 0)
        throw std::bad_alloc();
    for (;;) {
        if (void* memory = std::malloc(size ? size : 1))
            return memory;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}
#endif
