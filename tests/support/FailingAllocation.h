// Memory that runs out at a chosen allocation: a test binary linking
// FailingAllocation.cpp has its own global operator new, which throws
// std::bad_alloc for the allocation a FailingAllocation names. Not under the
// address sanitizer, whose own operator new must stay.
#pragma once

class FailingAllocation
{
public:
    // The allocation through operator new that follows `before` others
    // throws, and only that one.
    explicit FailingAllocation(long before);
    // Allocations succeed again.
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether that allocation came.
    bool Came() const;
};
