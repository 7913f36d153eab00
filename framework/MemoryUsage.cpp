#include "framework/MemoryUsage.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestal::fw {

namespace {

// The second field of /proc/self/statm is the resident size in pages. Read
// with plain system calls into a buffer on the stack: a stream would
// allocate on every call.
std::size_t ResidentBytes() {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    const ssize_t length = ::read(fd, text, sizeof(text) - 1);
    ::close(fd);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    char* rest = nullptr;
    std::strtoull(text, &rest, 10);
    const unsigned long long pages = std::strtoull(rest, nullptr, 10);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) : 0;
}

} // namespace

MemoryUsage MemoryUsage::Read() {
    MemoryUsage usage;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = ::mallinfo2();
    usage.heapReserved = info.arena + info.hblkhd;
    usage.heapInUse = info.uordblks + info.hblkhd;
    usage.heapFree = info.fordblks;
#endif
    usage.resident = ResidentBytes();
    return usage;
}

} // namespace kestal::fw
