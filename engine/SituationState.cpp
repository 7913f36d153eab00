/*
 * Converts situation states to text and back through one shared table, so both directions agree on
 * the names.
 */
#include "engine/SituationState.h"

#include <array>
#include <utility>

namespace kestal {
namespace {

constexpr std::array<std::pair<SituationState, std::string_view>, 5> StateNames = {{
    {SituationState::Unstarted, "Unstarted"},
    {SituationState::FreshlyStarted, "FreshlyStarted"},
    {SituationState::Ongoing, "Ongoing"},
    {SituationState::RequiringExecution, "RequiringExecution"},
    {SituationState::Complete, "Complete"},
}};

} // namespace

std::string_view SituationStateName(SituationState state) {
    for (const auto& [value, name] : StateNames)
        if (value == state)
            return name;
    // Reached only for a value that the table does not list.
    return "";
}

std::optional<SituationState> SituationStateFromText(std::string_view text) {
    // Matches the exact, case-sensitive name or a single digit equal to the state's enum value;
    // longer numbers and padded text give nullopt.
    for (const auto& [value, name] : StateNames)
        if (name == text || (text.size() == 1 && text[0] == static_cast<char>('0' + static_cast<int>(value))))
            return value;
    return std::nullopt;
}

} // namespace kestal
