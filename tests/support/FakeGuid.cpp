/*
 * Counts up in twelve hex digits at the end of a fixed pattern: the tenth id ends in "00a".
 */
#include "tests/support/FakeGuid.h"

#include <cstdint>
#include <cstdio>

namespace kestal::test {

std::string NextFakeGuid() {
    static std::uint64_t counter = 0;
    // 36 characters and the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012llx",
                  static_cast<unsigned long long>(++counter));
    return text;
}

} // namespace kestal::test
