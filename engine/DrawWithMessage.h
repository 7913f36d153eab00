#pragma once

#include <optional>
#include <string>

namespace kestal {

// A dealt card with the message to show beside it, when the deck has one.
struct DrawWithMessage {
    std::string DrawnCard;
    std::optional<std::string> WithMessage;
};

} // namespace kestal
