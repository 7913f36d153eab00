#pragma once

#include <string_view>

namespace kestal {

// Which copy of a saved game the service keeps when two devices wrote it
// apart: the one played longest (what the game reads after signing in), or
// the one saved last (what it writes with).
enum class ConflictPolicy { LongestPlaytime, MostRecentlySaved };

constexpr std::string_view PolicyName(ConflictPolicy policy) {
    return policy == ConflictPolicy::LongestPlaytime ? "UseLongestPlaytime" : "UseMostRecentlySaved";
}

} // namespace kestal
