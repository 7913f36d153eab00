#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestal {

// The "timestamp" of a save: local date and time as "yyyy/MM/dd HH:mm:ss".
// The form is fixed-width with the most significant field first, so two
// valid stamps order the same way as their texts do.
class SaveTimestamp {
public:
    static std::string Now();
    // The text itself when it has exactly the saving form (digits where the
    // form has digits, fields in range), otherwise nothing.
    static std::optional<std::string> Parse(std::string_view text);
};

} // namespace kestal
