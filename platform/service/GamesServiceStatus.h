#pragma once

#include <optional>
#include <string_view>

namespace kestal {

// How the games service answered a saved-game request. Every failure is
// logged by its name, so the names are part of the log's text.
enum class GamesServiceStatus {
    Success,
    TimeoutError,
    AuthenticationError,
    BadInputError,
    InternalError,
};

std::string_view StatusName(GamesServiceStatus status);
// The status of that name; nothing for any other text.
std::optional<GamesServiceStatus> ParseStatus(std::string_view name);

} // namespace kestal
