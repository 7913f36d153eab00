#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kestal::fw {

// Writes JSON text that our own lenient reader always reads back: the only
// escapes are \n \r \t \" and \\, so other control characters are dropped
// from strings and invalid UTF-8 becomes U+FFFD. A number that is exactly a
// float is written in the float's shortest form (0.1f as "0.1", not
// "0.10000000149011612"); other doubles in theirs. Keys keep their order.
class JsonWriter {
public:
    // indent < 0 writes one line; otherwise nested values go on their own
    // lines, indented by that many spaces per level.
    static std::string Write(const nlohmann::ordered_json& value, int indent = -1);
    // The string as it will be stored: stripped and repaired, not escaped.
    static std::string CleanString(std::string_view text);
};

} // namespace kestal::fw
