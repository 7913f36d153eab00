#include "content/json/FastJsonReader.h"

#include "content/json/JsonText.h"

#include <iterator>

namespace kestal {

// A tree's maps and lists take about one and a half times the bytes of its
// text, so the first block of the arena holds that much.
FastJsonReader::FastJsonReader(std::string_view text, bool caseInsensitive)
    : _begin(text.data()), _cursor(text.data()), _end(text.data() + text.size()),
      _caseInsensitive(caseInsensitive), _arena(JsonArena::Create(text.size() + text.size() / 2)),
      _members(JsonText::MaxDepth + 1), _items(JsonText::MaxDepth + 1) {}

FastJsonReader::~FastJsonReader() {
    _arena->Release();
}

FastJsonReader::Result FastJsonReader::Read(std::string_view text, bool caseInsensitive) {
    FastJsonReader reader(text, caseInsensitive);
    Result result;
    result.read = reader.ReadRoot(result.root);
    if (!result.read) {
        result.root.reset();
        result.handover = std::move(reader._handover);
    }
    return result;
}

void FastJsonReader::SkipSpace() {
    _cursor = JsonText::SkipSpaces(_cursor, _end);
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
        return ReadMap(root.emplace(JsonAllocator<JsonMap::Entry>(_arena)), 1);
    }
    if (*_cursor != '[')
        return false;
    ++_cursor;
    JsonList list{JsonAllocator<JsonValue>(_arena)};
    if (!ReadList(list, 1))
        return false;
    if (!list.empty())
        root.emplace(JsonAllocator<JsonMap::Entry>(_arena)).Set("SimpleJSON", JsonValue(std::move(list)));
    return true;
}

// Each value is built where it ends up, so nothing is moved on the way.
bool FastJsonReader::ReadValue(JsonValue& out, std::size_t depth) {
    const char c = *_cursor;
    if (c == '{' || c == '[') {
        if (depth >= JsonText::MaxDepth)
            return false;
        ++_cursor;
        if (c == '{')
            return ReadMap(out.EmplaceMap(_arena), depth + 1);
        return ReadList(out.EmplaceList(_arena), depth + 1);
    }
    std::string& text = *out.AsString();
    return c == '"' ? ReadQuoted(text) : ReadBare(text, ',');
}

// Members gather in a scratch list of their depth while a map is read, each
// value read in place, and move into the map, sized once, when it closes.
// Maps and lists deeper down use deeper lists, so nothing shifts under a
// value being read.
bool FastJsonReader::ReadMap(JsonMap& out, std::size_t depth) {
    const Mark opened{_cursor - 1, _tally};
    Mark resume = Here();
    auto& members = _members[depth];
    members.clear();
    for (;;) {
        const Next next = NextMember('}');
        if (next == Next::Broken)
            return Stop(depth, opened, resume);
        if (next == Next::Closed)
            break;
        auto& member = members.emplace_back();
        if (!(*_cursor == '"' ? ReadQuoted(member.first) : ReadBare(member.first, ':')) ||
            member.first.empty())
            return Stop(depth, opened, resume);
        if (_caseInsensitive)
            JsonText::LowerAscii(member.first);
        SkipSpace();
        if (_cursor == _end || *_cursor != ':')
            return Stop(depth, opened, resume);
        ++_cursor;
        SkipSpace();
        if (_cursor == _end || !ReadValue(member.second, depth))
            return Stop(depth, opened, resume);
        // Both readers stand at the same place after a value: where this one
        // ends a bare word at a bracket, the exact reader's bracket walk has
        // closed the level at that bracket too, whichever it is. A member
        // that breaks is read again from the separator before it.
        resume = Here();
        if (!SkipSeparator('}'))
            return Stop(depth, opened, resume);
    }
    // The exact reader does not visit a closing bracket.
    ++_tally.readSkipped;
    out.Reserve(members.size());
    if (HasRepeatedKey(members))
        for (auto& member : members)
            out.Set(std::move(member));
    else
        for (auto& member : members)
            out.AppendNew(std::move(member));
    return true;
}

// A repeated key is legal but rare; checking the keys of a small object
// against each other is cheaper than looking each one up as it goes in. A
// large object is left to the map's own index.
bool FastJsonReader::HasRepeatedKey(const std::vector<JsonMap::Entry>& members) {
    constexpr std::size_t ComparedAgainstEachOther = 16;
    if (members.size() > ComparedAgainstEachOther)
        return true;
    for (std::size_t i = 1; i < members.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (members[i].first == members[j].first)
                return true;
    return false;
}

bool FastJsonReader::ReadList(JsonList& out, std::size_t depth) {
    const Mark opened{_cursor - 1, _tally};
    Mark resume = Here();
    auto& items = _items[depth];
    items.clear();
    for (;;) {
        const Next next = NextMember(']');
        if (next == Next::Broken)
            return Stop(depth, opened, resume);
        if (next == Next::Closed)
            break;
        if (!ReadValue(items.emplace_back(), depth))
            return Stop(depth, opened, resume);
        resume = Here();
        if (!SkipSeparator(']'))
            return Stop(depth, opened, resume);
    }
    ++_tally.readSkipped;
    out.reserve(items.size());
    std::move(items.begin(), items.end(), std::back_inserter(out));
    return true;
}

// The innermost level to give up records where the exact reader carries
// on: after its last whole value, or after its opening bracket. Every level
// records its opening bracket as the failure passes out.
bool FastJsonReader::Stop(std::size_t depth, const Mark& opened, const Mark& resume) {
    if (_handover.levels.empty()) {
        _handover.levels.resize(depth);
        _handover.resumeAt = static_cast<std::size_t>(resume.at - _begin);
        _handover.afterValue = resume.at != opened.at + 1;
        _handover.tally = resume.tally;
    }
    _handover.levels[depth - 1] = {static_cast<std::size_t>(opened.at - _begin), opened.tally};
    return false;
}

// Strings without escapes, nearly all of them, are found with one scan and
// copied at once.
bool FastJsonReader::ReadQuoted(std::string& out) {
    const std::string_view text(_begin, static_cast<std::size_t>(_end - _begin));
    ++_cursor;
    for (;;) {
        const char* stop = JsonText::FindQuoteOrBackslash(_cursor, _end);
        if (stop == _end)
            return false;
        out.append(_cursor, static_cast<std::size_t>(stop - _cursor));
        if (*stop == '"') {
            _cursor = stop + 1;
            return true;
        }
        const auto backslash = static_cast<std::size_t>(stop - _begin);
        const auto next = JsonText::AppendEscape(text, backslash + 1, out);
        if (!next)
            return false;
        // A surrogate pair is two escapes read as one, so the bracket walk
        // passes over a byte after each of its two backslashes.
        constexpr std::size_t PairLength = 12;
        const std::size_t length = *next - backslash;
        _tally.walkSkipped += length == PairLength ? 2 : 1;
        _tally.readSkipped += static_cast<std::ptrdiff_t>(length - 1);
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
    // The exact reader visits a word's first byte twice.
    --_tally.readSkipped;
    return true;
}

} // namespace kestal
