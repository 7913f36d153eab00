#pragma once

#include <cstddef>

namespace kestal::test {

// Counts the heap allocations made through operator new on this thread
// while it lives (this test program replaces the global operator new).
class AllocationCounter {
public:
    AllocationCounter();
    std::size_t Count() const;

private:
    std::size_t _start;
};

} // namespace kestal::test
