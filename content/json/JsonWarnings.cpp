#include "content/json/JsonWarnings.h"

#include "framework/TextUtilities.h"

#include <algorithm>
#include <numeric>

namespace kestal {

void JsonWarnings::Add(std::string text, std::optional<std::size_t> offset) {
    if (_count++ < MaxKept)
        _kept.push_back({std::move(text), offset});
}

// Copies the text only when it is kept: a warning replayed many times past
// the kept limit costs just the count.
void JsonWarnings::Add(const Warning& warning) {
    if (_count++ < MaxKept)
        _kept.push_back(warning);
}

namespace {

struct LineAndColumn {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Advances over the character at offset and returns its length in bytes.
std::size_t Advance(LineAndColumn& position, std::string_view text, std::size_t offset) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
        if (byte == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            position.column += byte == '\t' ? 4 : 1;
        }
        return 1;
    }
    const fw::Utf8Character character = fw::DecodeUtf8(text, offset);
    position.column += character.Utf16Units();
    return character.length;
}

// Moves from walked up to target. Whole lines are passed by counting their
// line feeds (no character of more than one byte holds one), so only the
// start of the target's own line is walked character by character.
void AdvanceTo(LineAndColumn& position, std::size_t& walked, std::string_view text, std::size_t target) {
    if (walked >= target)
        return;
    const std::string_view passed = text.substr(walked, target - walked);
    const std::size_t lastLineFeed = passed.rfind('\n');
    if (lastLineFeed != std::string_view::npos) {
        position.line += static_cast<std::size_t>(
            std::count(passed.begin(), passed.begin() + static_cast<std::ptrdiff_t>(lastLineFeed) + 1, '\n'));
        position.column = 1;
        walked += lastLineFeed + 1;
    }
    while (walked < target)
        walked += Advance(position, text, walked);
}

} // namespace

std::vector<std::string> JsonWarnings::Format(std::string_view text) const {
    std::vector<std::size_t> byOffset(_kept.size());
    std::iota(byOffset.begin(), byOffset.end(), std::size_t{0});
    std::stable_sort(byOffset.begin(), byOffset.end(), [&](std::size_t left, std::size_t right) {
        return _kept[left].offset.value_or(0) < _kept[right].offset.value_or(0);
    });

    std::vector<std::string> lines(_kept.size());
    LineAndColumn position;
    std::size_t walked = 0;
    for (const std::size_t index : byOffset) {
        const Warning& warning = _kept[index];
        lines[index] = warning.text;
        if (!warning.offset)
            continue;
        AdvanceTo(position, walked, text, std::min(*warning.offset, text.size()));
        lines[index] += " (at line " + std::to_string(position.line) + ", column " +
                        std::to_string(position.column) + ")";
    }
    if (_count > _kept.size()) {
        std::string more = "(";
        more += std::to_string(_count - _kept.size());
        more += " more warnings not shown)";
        lines.push_back(std::move(more));
    }
    return lines;
}

} // namespace kestal
