/*
 * Writes a table position as two numbers joined by an underscore and reads one back. Reading
 * returns early only when both parts pass FiniteNumber; every other path falls through to the
 * single warning and the zero position.
 */
#include "tabletop/tokens/TablePositionText.h"

#include "framework/GameLog.h"
#include "framework/NumberText.h"

#include <cmath>
#include <optional>

namespace kestal {
namespace {

std::optional<float> FiniteNumber(std::string_view text) {
    const std::optional<float> value = fw::ParseFloat(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

} // namespace

std::string TablePositionText(fw::Vec2 position) {
    return fw::FormatFloat(position.x) + "_" + fw::FormatFloat(position.y);
}

fw::Vec2 ParseTablePosition(std::string_view location) {
    const size_t first = location.find('_');
    if (first != std::string_view::npos) {
        const size_t second = location.find('_', first + 1);
        const auto x = FiniteNumber(location.substr(0, first));
        // Without a second underscore, y runs to the end. In "12_-3_id", first is 2 and second is
        // 5, so y takes 5 - 2 - 1 = 2 characters, "-3".
        const auto y = FiniteNumber(location.substr(
            first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
        if (x && y)
            return {*x, *y};
    }
    fw::GameLog::Log("Can't read a table position from the save location '" + std::string(location) +
                         "'; placing the token at 0_0",
                     fw::MessageLevel::Warning);
    return {};
}

} // namespace kestal
