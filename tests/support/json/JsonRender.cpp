/*
 * Renders a tree depth first, each nested value through the overload for its type; quotes inside
 * strings are not escaped.
 */
#include "tests/support/json/JsonRender.h"

namespace kestal::test {

std::string Render(const JsonMap& map) {
    std::string out = "{";
    for (const auto& [key, value] : map)
        out += (out.size() > 1 ? ";" : "") + key + "=" + Render(value);
    return out + "}";
}

std::string Render(const JsonValue& value) {
    if (const auto* text = value.AsString())
        return "\"" + *text + "\"";
    if (const auto* map = value.AsMap())
        return Render(*map);
    std::string out = "[";
    // What is neither text nor map is taken as a list, without a check.
    for (const auto& item : *value.AsList())
        out += (out.size() > 1 ? "|" : "") + Render(item);
    return out + "]";
}

std::string Render(const std::optional<JsonMap>& root) {
    return root ? Render(*root) : "null";
}

} // namespace kestal::test
