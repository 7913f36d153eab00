#pragma once

#include <optional>
#include <string_view>

namespace kestal {

enum class SituationState {
    Unstarted = 0,
    FreshlyStarted = 1,
    Ongoing = 2,
    RequiringExecution = 3,
    Complete = 4
};

// "Ongoing" for Ongoing, and so on; saves name states this way.
std::string_view SituationStateName(SituationState state);
// The state of that exact name, or of that number ("2"), or nothing.
std::optional<SituationState> SituationStateFromText(std::string_view text);

} // namespace kestal
