#pragma once

#include <optional>
#include <string>

namespace kestal {

// One message of a content import. Content is refused when any message has a
// level above 1.
struct ContentImportMessage {
    static constexpr int Problem = 2;
    static constexpr int Information = 0;

    // A missing description reads "Unspecified".
    explicit ContentImportMessage(std::optional<std::string> description, int messageLevel = Problem)
        : Description(description ? std::move(*description) : std::string("Unspecified")),
          MessageLevel(messageLevel) {}

    std::string Description;
    int MessageLevel;

    bool operator==(const ContentImportMessage&) const = default;
};

} // namespace kestal
