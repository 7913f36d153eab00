/*
 * Converts statuses to names and back through one table, so the two directions can't disagree.
 */
#include "platform/service/GamesServiceStatus.h"

#include <array>
#include <utility>

namespace kestal {

namespace {

constexpr std::array<std::pair<GamesServiceStatus, std::string_view>, 5> Names{{
    {GamesServiceStatus::Success, "Success"},
    {GamesServiceStatus::TimeoutError, "TimeoutError"},
    {GamesServiceStatus::AuthenticationError, "AuthenticationError"},
    {GamesServiceStatus::BadInputError, "BadInputError"},
    {GamesServiceStatus::InternalError, "InternalError"},
}};

} // namespace

std::string_view StatusName(GamesServiceStatus status) {
    for (const auto& [value, name] : Names)
        if (value == status)
            return name;
    // Reached only by a value without a row in the table, such as a newly added enumerator.
    return "Unknown";
}

// The match is exact, case included: "timeouterror" gives nothing.
std::optional<GamesServiceStatus> ParseStatus(std::string_view name) {
    for (const auto& [value, text] : Names)
        if (text == name)
            return value;
    return std::nullopt;
}

} // namespace kestal
