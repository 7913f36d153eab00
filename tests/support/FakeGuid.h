#pragma once

#include <string>

namespace kestal::test {

// A 36-character id with hyphens and no "_", different on every call, like
// the ids saved locations end with.
std::string NextFakeGuid();

} // namespace kestal::test
