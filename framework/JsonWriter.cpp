/*
 * Turns a JSON tree into text by walking it recursively and appending to one output string.
 * WriteValue picks the form of each value and calls itself for the children of arrays and objects.
 * Strings and keys go through AppendClean, which strips, repairs and escapes in a single pass;
 * floating-point numbers go through WriteNumber. CleanString runs the same pass without escaping,
 * so both public methods agree on which characters survive.
 */
#include "framework/JsonWriter.h"

#include "framework/NumberText.h"
#include "framework/TextUtilities.h"

#include <cmath>

namespace kestal::fw {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// Says true for 0x7F as well, so AppendClean tests for that one separately.
bool IsKeptAscii(unsigned char c) {
    return c >= 0x20 || c == '\n' || c == '\r' || c == '\t';
}

// Appends text as it will be stored: control characters other than line
// breaks and tabs dropped, invalid UTF-8 repaired. With escape, the quote,
// the backslash and the kept control characters are escaped as well.
void AppendClean(std::string& out, std::string_view text, bool escape) {
    for (size_t at = 0; at < text.size();) {
        // Plain printable ASCII, nearly all of a save, is copied in runs.
        size_t run = at;
        while (run < text.size()) {
            const auto c = static_cast<unsigned char>(text[run]);
            // The quote and the backslash end a run only when they need escaping; otherwise they
            // are copied along with it.
            if (c < 0x20 || c >= 0x7F || (escape && (c == '"' || c == '\\')))
                break;
            ++run;
        }
        out.append(text, at, run - at);
        at = run;
        if (at == text.size())
            break;
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const Utf8Character character = DecodeUtf8(text, at);
            if (character.wellFormed)
                out.append(text.substr(at, character.length));
            else
                out += replacementCharacter;
            // The loop moves on by this length alone, so DecodeUtf8 must report at least 1 for a
            // malformed sequence too.
            at += character.length;
            continue;
        }
        ++at;
        if (!IsKeptAscii(c) || c == 0x7F)
            continue;
        // Only tabs and line breaks get this far unescaped, since the quote and the backslash went
        // out with the run above.
        if (!escape) {
            out += static_cast<char>(c);
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += "\\t";
            break;
        }
    }
}

void WriteString(std::string& out, std::string_view text) {
    out += '"';
    AppendClean(out, text, true);
    out += '"';
}

void WriteNumber(std::string& out, double value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    float asFloat = static_cast<float>(value);
    // The double 0.1 narrows to 0.1f and widens to a different value, so FormatDouble writes it;
    // 0.5 survives the round trip and goes to FormatFloat.
    out += static_cast<double>(asFloat) == value ? FormatFloat(asFloat) : FormatDouble(value);
}

void NewLine(std::string& out, int indent, int depth) {
    if (indent < 0)
        return;
    out += '\n';
    out.append(static_cast<size_t>(indent * depth), ' ');
}

// The caller has already placed the output where the value starts; depth is the level of this
// value, and its children are one deeper.
void WriteValue(std::string& out, const nlohmann::ordered_json& value, int indent, int depth) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case Type::null:
    case Type::discarded:
        out += "null";
        return;
    case Type::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Type::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return;
    // Kept apart from the signed case so that values above the int64 range keep their digits.
    case Type::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return;
    case Type::number_float:
        WriteNumber(out, value.get<double>());
        return;
    case Type::string:
        WriteString(out, value.get_ref<const std::string&>());
        return;
    case Type::binary:
        out += "null";
        return;
    case Type::array:
    case Type::object:
        break;
    }
    bool isObject = value.is_object();
    out += isObject ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first)
            out += ',';
        first = false;
        NewLine(out, indent, depth + 1);
        // Only object iterators have a key; asking an array iterator for one throws.
        if (isObject) {
            WriteString(out, it.key());
            out += indent < 0 ? ":" : ": ";
        }
        WriteValue(out, *it, indent, depth + 1);
    }
    // With no elements the brackets stay together, as "[]" or "{}", even when indenting.
    if (!first)
        NewLine(out, indent, depth);
    out += isObject ? '}' : ']';
}

} // namespace

std::string JsonWriter::CleanString(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    AppendClean(clean, text, false);
    return clean;
}

std::string JsonWriter::Write(const nlohmann::ordered_json& value, int indent) {
    std::string out;
    WriteValue(out, value, indent, 0);
    return out;
}

} // namespace kestal::fw
