#pragma once

#include "platform/social/Achievement.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// The achievement cache: the achievements the game has set or reset, in the
// order they were first cached, each once. Stored as
// {"achievements":[{"key":"A_CULT_ONYX","progress":100,"reported":false}]}.
class ListAchievements {
public:
    std::vector<Achievement> achievements;

    bool ListHasKey(std::string_view key) const;
    Achievement* Find(std::string_view key);
    void SetReported(std::string_view key, bool reported);

    // The stored text is outside input (a settings file anyone can edit):
    // reading it never throws. Nothing when it is not a cache at all; an
    // entry without a usable key or a numeric progress is dropped, a second
    // entry of a key is dropped, progress is clamped to 0..100, and only
    // "true" counts as reported.
    static std::optional<ListAchievements> Parse(std::string_view json);
    std::string ToJson() const;
};

} // namespace kestal
