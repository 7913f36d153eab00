#pragma once

#include <cstddef>

namespace kestal::fw {

// The process's memory as the C library's allocator and the system see it,
// in bytes. Reading it allocates nothing, so a display can refresh it every
// frame; figures the platform cannot give read 0.
struct MemoryUsage {
    // Taken from the system by the allocator (its heap and large blocks).
    std::size_t heapReserved = 0;
    // Of that, handed out to the program and not yet freed.
    std::size_t heapInUse = 0;
    // Of that, free inside the heap, kept for later requests.
    std::size_t heapFree = 0;
    // The process's pages in memory (its resident size).
    std::size_t resident = 0;

    static MemoryUsage Read();
};

} // namespace kestal::fw
