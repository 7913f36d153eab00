/*
 * Splits markup into spans that each carry one complete style. Parse gathers plain characters and
 * offers whatever stands between a '<' and the next '>' to ReadTag, which recognises a tag or
 * leaves it as text. Apply then changes a stack whose top is the style of the text that follows.
 */
#include "framework/gfx/RichText.h"

#include <charconv>

namespace kestal::fw {

namespace {

// Both views point into the markup being parsed, so a Tag must not outlive it.
struct Tag {
    bool closing = false;
    std::string_view name;
    std::string_view value;
};

// A tag is "<name>", "</name>" or "<name=value>" with a name of letters,
// digits and '-'; anything else is text.
std::optional<Tag> ReadTag(std::string_view inner) {
    Tag tag;
    if (!inner.empty() && inner.front() == '/') {
        tag.closing = true;
        inner.remove_prefix(1);
    }
    const std::size_t equals = inner.find('=');
    tag.name = inner.substr(0, equals);
    if (equals != std::string_view::npos) {
        tag.value = inner.substr(equals + 1);
        if (tag.value.size() >= 2 && tag.value.front() == '"' && tag.value.back() == '"') {
            tag.value = tag.value.substr(1, tag.value.size() - 2);
        }
    }
    if (tag.name.empty()) {
        return std::nullopt;
    }
    for (char c : tag.name) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) {
            return std::nullopt;
        }
    }
    return tag;
}

// Reads the number at the start of the text: "12px" gives 12, and text without one gives 0 because
// from_chars then leaves value alone.
float ParseNumber(std::string_view text) {
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Each form resets the other, so sizes do not compound: 150% inside a size of 30 means 1.5 times
// the text's own size, not 45.
void ApplySize(TextStyle& style, std::string_view value) {
    if (!value.empty() && value.back() == '%') {
        style.sizeScale = ParseNumber(value.substr(0, value.size() - 1)) / 100.0f;
        style.size = 0.0f;
    } else {
        style.size = ParseNumber(value);
        style.sizeScale = 1.0f;
    }
}

// Opens or closes a tag; styles nest as a stack so "</b>" restores whatever
// was in effect before the matching "<b>".
void Apply(const Tag& tag, std::vector<std::pair<std::string, TextStyle>>& stack) {
    if (tag.closing) {
        // Closing an outer tag also drops the tags opened inside it, and a closing tag without a
        // match changes nothing. The unnamed bottom entry stays, since ReadTag refuses empty
        // names.
        for (auto it = stack.rbegin(); it != stack.rend() && stack.size() > 1; ++it) {
            if (it->first == tag.name) {
                // The base of the next reverse iterator is the matched entry itself, so that entry
                // goes too.
                stack.erase(std::next(it).base(), stack.end());
                break;
            }
        }
        return;
    }
    TextStyle style = stack.back().second;
    if (tag.name == "b") {
        style.bold = true;
    } else if (tag.name == "i") {
        style.italic = true;
    } else if (tag.name == "color") {
        style.colour = Colour::FromHex(tag.value);
    } else if (tag.name == "size") {
        ApplySize(style, tag.value);
    } else if (tag.name == "link") {
        style.link = std::string(tag.value);
    } else {
        return;
    }
    stack.emplace_back(std::string(tag.name), style);
}

} // namespace

std::vector<TextSpan> RichText::Parse(std::string_view markup) {
    std::vector<TextSpan> spans;
    std::vector<std::pair<std::string, TextStyle>> stack{{"", TextStyle{}}};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        if (!spans.empty() && spans.back().style == stack.back().second) {
            spans.back().text += pending;
        } else {
            spans.push_back(TextSpan{pending, stack.back().second});
        }
        pending.clear();
    };
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::size_t close = markup[at] == '<' ? markup.find('>', at) : std::string_view::npos;
        std::optional<Tag> tag;
        if (close != std::string_view::npos) {
            tag = ReadTag(markup.substr(at + 1, close - at - 1));
        }
        if (!tag) {
            // A refused '<' is added alone and the scan resumes right after it, so a second '<'
            // directly behind it can still open a tag.
            pending += markup[at++];
            continue;
        }
        // Has to come before Apply: flush takes its style from the top of the stack, and the
        // pending text precedes this tag.
        flush();
        Apply(*tag, stack);
        at = close + 1;
    }
    flush();
    return spans;
}

std::string RichText::Strip(std::string_view markup) {
    std::string text;
    for (const TextSpan& span : Parse(markup)) {
        text += span.text;
    }
    return text;
}

} // namespace kestal::fw
