#include "content/json/FastJsonReader.h"

#include "content/json/JsonText.h"

#include <cstring>
#include <iterator>

namespace kestal {

FastJsonReader::FastJsonReader(std::string_view text, bool caseInsensitive)
    : _begin(text.data()), _cursor(text.data()), _end(text.data() + text.size()),
      _caseInsensitive(caseInsensitive) {}

FastJsonReader::Result FastJsonReader::Read(std::string_view text, bool caseInsensitive) {
    FastJsonReader reader(text, caseInsensitive);
    Result result;
    result.read = reader.ReadRoot(result.root);
    if (!result.read)
        result.root.reset();
    return result;
}

void FastJsonReader::SkipSpace() {
    while (_cursor != _end && JsonText::IsSpace(*_cursor))
        ++_cursor;
}

FastJsonReader::Next FastJsonReader::NextMember(char closer) {
    SkipSpace();
    if (_cursor == _end)
        return Next::Broken;
    if (*_cursor != closer)
        return Next::Member;
    ++_cursor;
    return Next::Closed;
}

// After a member comes a comma or the closer, which the next NextMember
// call consumes.
bool FastJsonReader::SkipSeparator(char closer) {
    SkipSpace();
    if (_cursor == _end)
        return false;
    if (*_cursor != ',')
        return *_cursor == closer;
    ++_cursor;
    return true;
}

bool FastJsonReader::ReadRoot(std::optional<JsonMap>& root) {
    SkipSpace();
    if (_cursor == _end)
        return true;
    if (*_cursor == '{') {
        ++_cursor;
        return ReadMap(root.emplace(), 1);
    }
    if (*_cursor != '[')
        return false;
    ++_cursor;
    JsonList list;
    if (!ReadList(list, 1))
        return false;
    if (!list.empty())
        root.emplace().Set("SimpleJSON", JsonValue(std::move(list)));
    return true;
}

bool FastJsonReader::ReadValue(JsonValue& out, std::size_t depth) {
    const char c = *_cursor;
    if (c == '{' || c == '[') {
        if (depth >= JsonText::MaxDepth)
            return false;
        ++_cursor;
        if (c == '{') {
            JsonMap map;
            if (!ReadMap(map, depth + 1))
                return false;
            out = JsonValue(std::move(map));
        } else {
            JsonList list;
            if (!ReadList(list, depth + 1))
                return false;
            out = JsonValue(std::move(list));
        }
        return true;
    }
    std::string text;
    if (!(c == '"' ? ReadQuoted(text) : ReadBare(text, ',')))
        return false;
    out = JsonValue(std::move(text));
    return true;
}

// Members gather on one shared stack while a map is read, and move into the
// map, sized once, when it closes; nested maps stack above their parent's
// members. That spares the growth of every map's storage.
bool FastJsonReader::ReadMap(JsonMap& out, std::size_t depth) {
    const std::size_t first = _members.size();
    for (;;) {
        const Next next = NextMember('}');
        if (next == Next::Broken)
            return false;
        if (next == Next::Closed)
            break;
        std::string key;
        if (!(*_cursor == '"' ? ReadQuoted(key) : ReadBare(key, ':')) || key.empty())
            return false;
        if (_caseInsensitive)
            JsonText::LowerAscii(key);
        SkipSpace();
        if (_cursor == _end || *_cursor != ':')
            return false;
        ++_cursor;
        SkipSpace();
        if (_cursor == _end)
            return false;
        JsonValue value;
        if (!ReadValue(value, depth))
            return false;
        _members.emplace_back(std::move(key), std::move(value));
        if (!SkipSeparator('}'))
            return false;
    }
    out.Reserve(_members.size() - first);
    for (std::size_t i = first; i < _members.size(); ++i)
        out.Set(std::move(_members[i].first), std::move(_members[i].second));
    _members.resize(first);
    return true;
}

bool FastJsonReader::ReadList(JsonList& out, std::size_t depth) {
    const std::size_t first = _items.size();
    for (;;) {
        const Next next = NextMember(']');
        if (next == Next::Broken)
            return false;
        if (next == Next::Closed)
            break;
        JsonValue value;
        if (!ReadValue(value, depth) || !SkipSeparator(']'))
            return false;
        _items.push_back(std::move(value));
    }
    out.reserve(_items.size() - first);
    std::move(_items.begin() + static_cast<std::ptrdiff_t>(first), _items.end(), std::back_inserter(out));
    _items.resize(first);
    return true;
}

// Strings without escapes, nearly all of them, are found with two byte
// searches and copied at once.
bool FastJsonReader::ReadQuoted(std::string& out) {
    const std::string_view text(_begin, static_cast<std::size_t>(_end - _begin));
    ++_cursor;
    for (;;) {
        const auto* quote =
            static_cast<const char*>(std::memchr(_cursor, '"', static_cast<std::size_t>(_end - _cursor)));
        if (!quote)
            return false;
        const auto* backslash =
            static_cast<const char*>(std::memchr(_cursor, '\\', static_cast<std::size_t>(quote - _cursor)));
        if (!backslash) {
            out.append(_cursor, quote);
            _cursor = quote + 1;
            return true;
        }
        out.append(_cursor, backslash);
        const auto next = JsonText::AppendEscape(text, static_cast<std::size_t>(backslash + 1 - _begin), out);
        if (!next)
            return false;
        _cursor = _begin + *next;
    }
}

// A bare word ends at a blank, its terminator or the closing bracket of the
// enclosing map or list; whether that bracket really closes it is checked by
// the caller. Brackets, quotes and backslashes inside a word are legal but
// rare, and the exact reader handles them.
bool FastJsonReader::ReadBare(std::string& out, char terminator) {
    const char* start = _cursor;
    while (_cursor != _end) {
        const char c = *_cursor;
        if (JsonText::IsSpace(c) || c == terminator || c == '}' || c == ']')
            break;
        if (c == '{' || c == '[' || c == '"' || c == '\\')
            return false;
        ++_cursor;
    }
    if (_cursor == _end || _cursor == start)
        return false;
    out.assign(start, _cursor);
    return true;
}

} // namespace kestal
