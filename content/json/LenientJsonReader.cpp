#include "content/json/LenientJsonReader.h"

#include "content/json/JsonText.h"

#include <algorithm>

namespace kestal {

namespace {

char ClosingFor(char open) {
    return open == '{' ? '}' : ']';
}

// Unquoted words keep the old decoding of backslash sequences, one
// replacement after the other in this order.
void DecodeBareWord(std::string& word) {
    if (word.find('\\') == std::string::npos)
        return;
    static constexpr std::pair<std::string_view, char> replacements[] = {
        {"\\/", '/'}, {"\\n", '\n'}, {"\\r", '\r'}, {"\\t", '\t'}, {"\\\"", '"'}, {"\\\\", '\\'}};
    for (const auto& [sequence, replacement] : replacements) {
        std::string decoded;
        std::size_t from = 0;
        for (std::size_t at = word.find(sequence); at != std::string::npos; at = word.find(sequence, from)) {
            decoded.append(word, from, at - from);
            decoded += replacement;
            from = at + sequence.size();
        }
        decoded.append(word, from);
        word = std::move(decoded);
    }
}

} // namespace

LenientJsonReader::LenientJsonReader(std::string_view text, bool caseInsensitive, JsonWarnings& warnings,
                                     Effort& effort)
    : _text(text), _caseInsensitive(caseInsensitive), _warnings(warnings), _effort(effort),
      _visitLimit(effort.visitsPerByte * text.size()) {}

std::optional<JsonMap> LenientJsonReader::Read(std::string_view text, bool caseInsensitive,
                                               JsonWarnings& warnings) {
    Effort effort;
    return Read(text, caseInsensitive, warnings, effort);
}

std::optional<JsonMap> LenientJsonReader::Read(std::string_view text, bool caseInsensitive,
                                               JsonWarnings& warnings, Effort& effort) {
    LenientJsonReader reader(text, caseInsensitive, warnings, effort);
    try {
        return reader.ReadRoot();
    } catch (const OutOfVisits& stop) {
        warnings.Add("text too irregular to read", stop.offset);
        return std::nullopt;
    }
}

void LenientJsonReader::Visit(std::size_t offset, std::size_t count) {
    _effort.visits += count;
    if (_effort.visits > _visitLimit)
        throw OutOfVisits{offset};
}

std::string LenientJsonReader::Found(std::size_t offset) const {
    return std::string(JsonText::CharacterAt(_text, offset));
}

std::optional<JsonMap> LenientJsonReader::ReadRoot() {
    std::size_t index = 0;
    while (index < _text.size() && JsonText::IsSpace(_text[index]))
        ++index;
    if (index == _text.size())
        return std::nullopt;
    const char c = _text[index];
    if (c != '{' && c != '[') {
        _warnings.Add("Unexpected character: found '" + Found(index) + "', was expecting '{' or '['", index);
        return std::nullopt;
    }
    const std::size_t end = FindMatchingEnd(index);
    if (c == '{')
        return ReadMap(index, end, 1);
    JsonList list = ReadList(index, end, 1);
    if (list.empty())
        return std::nullopt;
    JsonMap root;
    root.Set("SimpleJSON", JsonValue(std::move(list)));
    return root;
}

std::size_t LenientJsonReader::FindMatchingEnd(std::size_t open) {
    auto found = _matches.find(open);
    if (found == _matches.end()) {
        WalkBrackets(open);
        found = _matches.find(open);
    }
    const Match& match = found->second;
    Visit(open, match.lastWarning - match.firstWarning);
    const auto& walkWarnings = _walkWarnings[match.walk];
    for (std::size_t i = match.firstWarning; i < match.lastWarning; ++i)
        _warnings.Add(walkWarnings[i]);
    return match.end;
}

// Walks from an opening bracket to its match, remembering for every bracket
// opened on the way where it closes and which of the walk's warnings lie
// between. A walk from an inner bracket would see exactly that stretch.
void LenientJsonReader::WalkBrackets(std::size_t open) {
    struct Open {
        std::size_t offset;
        std::size_t firstWarning;
    };
    const std::size_t walk = _walkWarnings.size();
    auto& warnings = _walkWarnings.emplace_back();
    std::vector<Open> stack;
    bool inString = false;
    for (std::size_t i = open; i < _text.size(); ++i) {
        Visit(i);
        const char c = _text[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '"') {
            inString = !inString;
            continue;
        }
        if (inString)
            continue;
        if (c == '{' || c == '[') {
            stack.push_back({i, warnings.size()});
        } else if (c == '}' || c == ']') {
            const Open top = stack.back();
            const char expected = ClosingFor(_text[top.offset]);
            if (c != expected)
                warnings.push_back({std::string("Invalid closing character: found '") + c +
                                        "', was expecting '" + expected + "'",
                                    i});
            stack.pop_back();
            _matches.emplace(top.offset, Match{i, walk, top.firstWarning, warnings.size()});
            if (stack.empty())
                return;
        }
    }
    warnings.push_back(
        {std::string("Missing closing character for '") + _text[stack.back().offset] + "'", _text.size()});
    for (const Open& unclosed : stack)
        _matches.emplace(unclosed.offset, Match{_text.size(), walk, unclosed.firstWarning, warnings.size()});
}

JsonValue LenientJsonReader::ReadNested(std::size_t open, std::size_t depth, std::size_t& next) {
    const std::size_t end = FindMatchingEnd(open);
    JsonValue value;
    if (depth > JsonText::MaxDepth)
        _warnings.Add("Nesting deeper than " + std::to_string(JsonText::MaxDepth) + " levels", open);
    else
        value =
            _text[open] == '{' ? JsonValue(ReadMap(open, end, depth)) : JsonValue(ReadList(open, end, depth));
    // A quoted string or a nested read inside may have run past the closing
    // bracket; every enclosing level carries on after it instead of reading
    // it again.
    next = std::max(end + 1, _readUpTo);
    _readUpTo = next;
    return value;
}

JsonMap LenientJsonReader::ReadMap(std::size_t open, std::size_t end, std::size_t depth) {
    enum class State { Key, Colon, Value, Comma };
    JsonMap map;
    State state = State::Key;
    std::string key;
    std::size_t i = open + 1;
    while (i < end) {
        Visit(i);
        const char c = _text[i];
        if (JsonText::IsSpace(c)) {
            ++i;
            continue;
        }
        switch (state) {
        case State::Key:
            key = ReadString(i, ':', end);
            if (_caseInsensitive)
                JsonText::LowerAscii(key);
            state = State::Colon;
            break;
        case State::Colon:
            if (c == ':') {
                if (key.empty())
                    _warnings.Add("Empty hashtable key", i);
                ++i;
                state = State::Value;
            } else {
                _warnings.Add(
                    "Unexpected character in hashtable key: found '" + Found(i) + "', was expecting ':'", i);
                i += JsonText::CharacterAt(_text, i).size();
            }
            break;
        case State::Value:
            if (c == '{' || c == '[')
                map.Set(key, ReadNested(i, depth + 1, i));
            else
                map.Set(key, JsonValue(ReadString(i, ',', end)));
            state = State::Comma;
            break;
        case State::Comma:
            key.clear();
            state = State::Key;
            if (c == ',')
                ++i;
            else
                _warnings.Add(
                    "Unexpected character in hashtable: found '" + Found(i) + "', was expecting ','", i);
            break;
        }
    }
    if (state == State::Colon || state == State::Value)
        _warnings.Add("Missing value for hashtable key: '" + key + "'", end - 1);
    return map;
}

JsonList LenientJsonReader::ReadList(std::size_t open, std::size_t end, std::size_t depth) {
    JsonList list;
    bool expectingValue = true;
    std::size_t i = open + 1;
    while (i < end) {
        Visit(i);
        const char c = _text[i];
        if (JsonText::IsSpace(c)) {
            ++i;
        } else if (expectingValue) {
            if (c == '{' || c == '[')
                list.push_back(ReadNested(i, depth + 1, i));
            else
                list.emplace_back(ReadString(i, ',', end));
            expectingValue = false;
        } else {
            expectingValue = true;
            if (c == ',')
                ++i;
            else
                _warnings.Add(
                    "Unexpected character in array list: found '" + Found(i) + "', was expecting ','", i);
        }
    }
    return list;
}

std::string LenientJsonReader::ReadString(std::size_t& index, char terminator, std::size_t end) {
    if (_text[index] == '"')
        return ReadQuoted(index);
    return ReadBare(index, terminator, end);
}

// A quoted string runs to its closing quote even past the enclosing bracket's
// bound, and is unescaped exactly once.
std::string LenientJsonReader::ReadQuoted(std::size_t& index) {
    std::string out;
    std::size_t i = index + 1;
    for (;;) {
        if (i >= _text.size()) {
            _warnings.Add("Missing closing '\"' for string", _text.size());
            break;
        }
        Visit(i);
        const char c = _text[i];
        if (c == '"') {
            ++i;
            break;
        }
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= _text.size()) {
            _warnings.Add("Missing closing '\"' for string", _text.size());
            _warnings.Add("Unterminated escape sequence", _text.size());
            i = _text.size();
            break;
        }
        if (const auto next = JsonText::AppendEscape(_text, i + 1, out)) {
            i = *next;
        } else {
            const std::string_view escaped = JsonText::CharacterAt(_text, i + 1);
            _warnings.Add("Unknown escaped sequence: '\\" + std::string(escaped) + "'");
            out += '\\';
            out += escaped;
            i += 1 + escaped.size();
        }
    }
    index = i;
    _readUpTo = std::max(_readUpTo, i);
    return out;
}

std::string LenientJsonReader::ReadBare(std::size_t& index, char terminator, std::size_t end) {
    const std::size_t start = index;
    std::size_t i = index;
    for (; i < end && i < _text.size() && !JsonText::IsSpace(_text[i]) && _text[i] != terminator; ++i) {
        Visit(i);
        if (_text[i] == '"')
            _warnings.Add("Found '\"' in unquoted string", i);
    }
    if (i == start)
        _warnings.Add("Empty unquoted string", start);
    std::string word(_text.substr(start, i - start));
    DecodeBareWord(word);
    index = i;
    return word;
}

} // namespace kestal
