/*
 * Reads irregular JSON in two layers: WalkBrackets pairs opening brackets with the places they
 * close, and ReadMap and ReadList then read what lies between, nesting through ReadNested.
 * Malformed input mostly becomes a warning and the read carries on, but running out of visits ends
 * it. Read returns a tree, while Check runs the same steps for their warnings alone and can start
 * from a handover that describes a part already read. Work is counted in visits against a limit
 * proportional to the text, held in an Effort that several reads may share. _readUpTo ties the
 * levels together, so that none rereads what a string or nested value inside it has consumed.
 */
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
    // Each pass sees the result of the one before, so this is not the same as decoding once from
    // left to right. Two backslashes followed by n become a backslash and a line feed: the second
    // pass takes the second backslash with the n, and the last pass then finds no pair. Reordering
    // the table changes such results.
    static constexpr std::pair<std::string_view, char> replacements[] = {
        {"\\/", '/'}, {"\\n", '\n'}, {"\\r", '\r'}, {"\\t", '\t'}, {"\\\"", '"'}, {"\\\\", '\\'}};
    for (const auto& [sequence, replacement] : replacements) {
        std::string decoded;
        std::size_t from = 0;
        // The search resumes after the sequence just replaced, so matches do not overlap within a
        // pass: three backslashes in a row become two.
        for (std::size_t at = word.find(sequence); at != std::string::npos; at = word.find(sequence, from)) {
            decoded.append(word, from, at - from);
            decoded += replacement;
            from = at + sequence.size();
        }
        decoded.append(word, from);
        word = std::move(decoded);
    }
}

std::size_t FindQuoteBackslashOrBracket(std::string_view text, std::size_t at) {
    const char* begin = text.data();
    return static_cast<std::size_t>(JsonText::FindQuoteBackslashOrBracket(begin + at, begin + text.size()) -
                                    begin);
}

std::size_t FindQuoteOrBackslash(std::string_view text, std::size_t at) {
    const char* begin = text.data();
    return static_cast<std::size_t>(JsonText::FindQuoteOrBackslash(begin + at, begin + text.size()) - begin);
}

} // namespace

// The limit comes from this text's length alone, but the count lives in the caller's effort, so
// visits spent by earlier reads on the same effort count against it.
LenientJsonReader::LenientJsonReader(std::string_view text, bool caseInsensitive, bool buildTree,
                                     JsonWarnings& warnings, Effort& effort)
    : _text(text), _caseInsensitive(caseInsensitive), _buildTree(buildTree), _warnings(warnings),
      _effort(effort), _visitLimit(effort.visitsPerByte * text.size()) {
    // Content and saves have a bracket every hundred bytes or more.
    _matches.Reserve(text.size() / 100);
}

std::optional<JsonMap> LenientJsonReader::Read(std::string_view text, bool caseInsensitive,
                                               JsonWarnings& warnings) {
    Effort effort;
    return Read(text, caseInsensitive, warnings, effort);
}

std::optional<JsonMap> LenientJsonReader::Read(std::string_view text, bool caseInsensitive,
                                               JsonWarnings& warnings, Effort& effort) {
    return LenientJsonReader(text, caseInsensitive, true, warnings, effort).ReadCounted();
}

void LenientJsonReader::Check(std::string_view text, bool caseInsensitive, JsonWarnings& warnings) {
    Effort effort;
    Check(text, caseInsensitive, warnings, effort, JsonHandover{});
}

void LenientJsonReader::Check(std::string_view text, bool caseInsensitive, JsonWarnings& warnings,
                              Effort& effort, const JsonHandover& from) {
    if (!from.Empty()) {
        // An abandoned resume may already have added warnings and spent visits. Both are put back,
        // so that the full read below reports and costs the same as if the resume had not been
        // tried. Running out of visits is different: ReadCounted turns it into a warning, and the
        // check ends there without a second read.
        const JsonWarnings before = warnings;
        const std::size_t visitsBefore = effort.visits;
        try {
            LenientJsonReader reader(text, caseInsensitive, false, warnings, effort);
            reader._handover = &from;
            reader.ReadCounted();
            return;
        } catch (const ResumeAbandoned&) {
            warnings = before;
            effort.visits = visitsBefore;
        }
    }
    LenientJsonReader(text, caseInsensitive, false, warnings, effort).ReadCounted();
}

// Warnings found before the stop are kept; the partly built tree is lost as the exception unwinds.
std::optional<JsonMap> LenientJsonReader::ReadCounted() {
    try {
        return ReadRoot();
    } catch (const OutOfVisits& stop) {
        _warnings.Add("text too irregular to read", stop.offset);
        return std::nullopt;
    }
}

// Spending exactly the limit is allowed; the first visit beyond it throws. A count of zero costs
// nothing.
void LenientJsonReader::Visit(std::size_t offset, std::size_t count) {
    _effort.visits += count;
    if (_effort.visits > _visitLimit)
        throw OutOfVisits{offset};
}

// The subtraction is unsigned, so it means something only while the count has not passed the
// limit. Visit and VisitRun throw as soon as it does.
std::size_t LenientJsonReader::VisitsLeft() const {
    return _visitLimit - _effort.visits;
}

// Charges a run already scanned in bulk, yet stops where a walk byte by byte would have. With 3
// visits left, a run of 10 bytes from offset 50 throws with offset 53 and leaves the count one
// past the limit.
void LenientJsonReader::VisitRun(std::size_t offset, std::size_t count) {
    const std::size_t left = VisitsLeft();
    if (count > left) {
        _effort.visits = _visitLimit + 1;
        throw OutOfVisits{offset + left};
    }
    _effort.visits += count;
}

std::size_t LenientJsonReader::SkipSpaces(std::size_t index, std::size_t end) {
    const char* begin = _text.data();
    const auto next = static_cast<std::size_t>(JsonText::SkipSpaces(begin + index, begin + end) - begin);
    VisitRun(index, next - index);
    return next;
}

// The size stays a power of two, which SlotOf needs for its mask, and at least twice the expected
// count: 100 brackets ask for 200 slots and get 256. Growing here drops the entries, so it belongs
// before the first Add.
void LenientJsonReader::BracketMatches::Reserve(std::size_t expected) {
    std::size_t slots = 64;
    while (slots < 2 * expected)
        slots *= 2;
    if (slots > _slots.size())
        _slots.assign(slots, Slot{});
}

// The pointer leads into the table, so an Add that grows the table invalidates it.
const LenientJsonReader::Match* LenientJsonReader::BracketMatches::Find(std::size_t open) const {
    if (_slots.empty())
        return nullptr;
    const Slot& slot = _slots[SlotOf(open)];
    return slot.openPlusOne == 0 ? nullptr : &slot.match;
}

// The first walk past a bracket decides where it closes; a later walk
// passing it again changes nothing.
void LenientJsonReader::BracketMatches::Add(std::size_t open, const Match& match) {
    // At most half the slots are ever taken, so a probe in SlotOf always meets a free one and
    // ends. The test also holds for a table with no slots, which gets its first 64 here.
    if (2 * (_count + 1) > _slots.size())
        Grow();
    Slot& slot = _slots[SlotOf(open)];
    if (slot.openPlusOne != 0)
        return;
    // Offsets are stored plus one because zero marks a free slot, and a bracket can stand at
    // offset 0.
    slot = Slot{open + 1, match};
    ++_count;
}

// The slot holding open, or the free slot where it would go.
std::size_t LenientJsonReader::BracketMatches::SlotOf(std::size_t open) const {
    const std::size_t mask = _slots.size() - 1;
    // The multiplication spreads nearby offsets over the table. On a collision the probe moves to
    // the next slot, wrapping at the end. Entries are never removed one by one, so a free slot
    // proves that the bracket is absent.
    std::size_t at = (open * 0x9E3779B97F4A7C15ull >> 20) & mask;
    while (_slots[at].openPlusOne != 0 && _slots[at].openPlusOne != open + 1)
        at = (at + 1) & mask;
    return at;
}

void LenientJsonReader::BracketMatches::Grow() {
    // A slot's place depends on the table size, so the entries are placed anew rather than copied
    // across. Doubling keeps the size a power of two.
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(std::max<std::size_t>(64, 2 * old.size()), Slot{});
    for (const Slot& slot : old)
        if (slot.openPlusOne != 0)
            _slots[SlotOf(slot.openPlusOne - 1)] = slot;
}

std::string LenientJsonReader::Found(std::size_t offset) const {
    return std::string(JsonText::CharacterAt(_text, offset));
}

std::optional<JsonMap> LenientJsonReader::ReadRoot() {
    std::size_t index = 0;
    while (index < _text.size() && JsonText::IsSpace(_text[index]))
        ++index;
    // An empty or blank text gives no map and no warning either.
    if (index == _text.size())
        return std::nullopt;
    const char c = _text[index];
    if (c != '{' && c != '[') {
        _warnings.Add("Unexpected character: found '" + Found(index) + "', was expecting '{' or '['", index);
        return std::nullopt;
    }
    // This has to come before FindMatchingEnd, which would otherwise find no match for the root
    // and walk the text from its start.
    if (_handover)
        WalkFromHandover();
    const std::size_t end = FindMatchingEnd(index);
    if (c == '{')
        return ReadMap(index, end, 1);
    // A list at the root is wrapped in a map under one fixed key. An empty list counts as no
    // result, and so does any list when no tree is built, since then nothing is added to it.
    JsonList list = ReadList(index, end, 1);
    if (list.empty())
        return std::nullopt;
    JsonMap root;
    root.Set("SimpleJSON", JsonValue(std::move(list)));
    return root;
}

// Counts at once the visits a part already read without warnings would have
// cost, one by one.
void LenientJsonReader::SpendSkipped(std::size_t visits) {
    // A full read would run out somewhere inside the skipped part, at an offset that cannot be
    // told from here. The resume is therefore given up, and Check reads from the start to find the
    // exact stop.
    if (visits > VisitsLeft())
        throw ResumeAbandoned{};
    _effort.visits += visits;
}

// The walk from the root would pass the regular part without a warning and
// reach the stop with the handed-over levels open; it starts there instead.
void LenientJsonReader::WalkFromHandover() {
    const std::size_t root = _handover->levels.front().open;
    // The walk visits each byte once except the one after a backslash, so the cost is the distance
    // less the tallied bytes: a root at 0, a stop at 500 and a tally of 20 cost 480 visits.
    SpendSkipped(_handover->resumeAt - root - _handover->tally.walkSkipped);
    std::vector<OpenBracket> stack;
    stack.reserve(_handover->levels.size());
    for (const JsonHandover::Level& level : _handover->levels)
        stack.push_back({level.open, 0});
    WalkBrackets(_handover->resumeAt, std::move(stack));
}

// A level on the handed-over path skips what lies between its opening
// bracket and the next level's, or the stop for the innermost one, at the
// cost of the visits reading it would have taken.
std::optional<LenientJsonReader::CarryOn> LenientJsonReader::CarryOnFrom(std::size_t open) {
    // Levels are entered from the outermost inwards, so only the next one can match; other
    // brackets are read in full.
    if (!_handover || _handover->levels[_levelsEntered].open != open)
        return std::nullopt;
    const auto& levels = _handover->levels;
    // From here on _levelsEntered is the index of the next level inwards, if there is one.
    const JsonHandover::Level& level = levels[_levelsEntered++];
    const bool innermost = _levelsEntered == levels.size();
    const std::size_t at = innermost ? _handover->resumeAt : levels[_levelsEntered].open;
    const JsonHandover::Tally& until = innermost ? _handover->tally : levels[_levelsEntered].tally;
    // The difference is signed because a read can cost more visits than bytes: a bare word's first
    // byte is visited by the map or list and again by ReadBare, so abc costs 4.
    const std::ptrdiff_t skipped = until.readSkipped - level.tally.readSkipped;
    SpendSkipped(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at - open - 1) - skipped));
    if (!innermost)
        return CarryOn{at, CarryOn::Stands::BeforeNested};
    const bool afterValue = _handover->afterValue;
    // Once the innermost level is entered, everything after it is read normally. Clearing the
    // pointer also keeps the test at the top from indexing past the last level.
    _handover = nullptr;
    return CarryOn{at, afterValue ? CarryOn::Stands::AfterValue : CarryOn::Stands::BeforeMember};
}

std::size_t LenientJsonReader::FindMatchingEnd(std::size_t open) {
    const Match* found = _matches.Find(open);
    if (!found) {
        // A walk records the brackets it passes as well as this one, so most nested reads find
        // their match without walking again. It records this one even if it is never closed, so
        // the second Find succeeds.
        WalkBrackets(open, {});
        found = _matches.Find(open);
    }
    const Match match = *found;
    // A walk's warning is added once for each bracket whose stretch contains it. In {"a":[1}} the
    // wrong closing character is reported for the map and again for the list. Each repeat costs a
    // visit, which bounds what deep nesting can multiply.
    Visit(open, match.lastWarning - match.firstWarning);
    const auto& walkWarnings = _walkWarnings[match.walk];
    for (std::size_t i = match.firstWarning; i < match.lastWarning; ++i)
        _warnings.Add(walkWarnings[i]);
    return match.end;
}

// Walks from an opening bracket to its match, remembering for every bracket
// opened on the way where it closes and which of the walk's warnings lie
// between. A walk from an inner bracket would see exactly that stretch. The
// character after a backslash is passed over, inside strings or not. A walk
// taken up where another left off starts outside any string with the
// brackets open there on its stack.
void LenientJsonReader::WalkBrackets(std::size_t from, std::vector<OpenBracket> stack) {
    const std::size_t walk = _walkWarnings.size();
    auto& warnings = _walkWarnings.emplace_back();
    bool inString = false;
    std::size_t i = from;
    while (i < _text.size()) {
        const std::size_t stop =
            inString ? FindQuoteOrBackslash(_text, i) : FindQuoteBackslashOrBracket(_text, i);
        VisitRun(i, stop - i);
        i = stop;
        if (i >= _text.size())
            break;
        Visit(i);
        const char c = _text[i];
        if (c == '\\') {
            // This may step past the end of the text when the backslash is the last byte; the loop
            // condition then ends the walk.
            i += 2;
            continue;
        }
        if (c == '"') {
            inString = !inString;
        } else if (c == '{' || c == '[') {
            stack.push_back({i, warnings.size()});
        } else {
            // The stack is not empty here: a walk starts on an opening bracket or with levels
            // already open, and returns as soon as the last one closes.
            const OpenBracket top = stack.back();
            const char expected = ClosingFor(_text[top.offset]);
            // A closing bracket of the wrong kind still closes the innermost level. The warning is
            // added before the match is recorded, so that it falls inside that match's range.
            if (c != expected)
                warnings.push_back({std::string("Invalid closing character: found '") + c +
                                        "', was expecting '" + expected + "'",
                                    i});
            stack.pop_back();
            _matches.Add(top.offset, Match{i, walk, top.firstWarning, warnings.size()});
            if (stack.empty())
                return;
        }
        ++i;
    }
    // Only the innermost open bracket is named, but every level still open is recorded as ending
    // at the end of the text, with this warning in its range.
    warnings.push_back(
        {std::string("Missing closing character for '") + _text[stack.back().offset] + "'", _text.size()});
    for (const OpenBracket& unclosed : stack)
        _matches.Add(unclosed.offset, Match{_text.size(), walk, unclosed.firstWarning, warnings.size()});
}

JsonValue LenientJsonReader::ReadNested(std::size_t open, std::size_t depth, std::size_t& next) {
    // The end is looked up before the depth test, so that a value nested too deep can be passed
    // over without reading its contents. It then stays an empty string, and the recursion stops
    // there.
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
    if (const auto carry = CarryOnFrom(open)) {
        i = carry->at;
        // The key of a skipped member stays empty. Only Check sets a handover, and it builds no
        // tree that would need the key.
        state = carry->stands == CarryOn::Stands::BeforeNested   ? State::Value
                : carry->stands == CarryOn::Stands::BeforeMember ? State::Key
                                                                 : State::Comma;
    }
    while (i < end) {
        i = SkipSpaces(i, end);
        if (i >= end)
            break;
        Visit(i);
        const char c = _text[i];
        switch (state) {
        case State::Key:
            // The key is kept even when no tree is built, because the warning about a missing
            // value quotes it.
            key = ReadString(i, ':', end, true);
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
                // The state stays at Colon, so stray characters between key and colon are dropped
                // one at a time, each with its own warning. Stepping by whole characters avoids
                // quoting half of one.
                i += JsonText::CharacterAt(_text, i).size();
            }
            break;
        case State::Value:
            if (c == '{' || c == '[') {
                JsonValue nested = ReadNested(i, depth + 1, i);
                if (_buildTree)
                    map.Set(key, std::move(nested));
            } else {
                std::string text = ReadString(i, ',', end, _buildTree);
                if (_buildTree)
                    map.Set(key, JsonValue(std::move(text)));
            }
            state = State::Comma;
            break;
        case State::Comma:
            key.clear();
            state = State::Key;
            // On a missing comma the index stays put, so the character that drew the warning
            // starts the next key: {"a":1 "b":2} still yields both members.
            if (c == ',')
                ++i;
            else
                _warnings.Add(
                    "Unexpected character in hashtable: found '" + Found(i) + "', was expecting ','", i);
            break;
        }
    }
    // Ending before a key or before a comma is accepted, so an empty map or a trailing comma draws
    // no warning here, while {"a"} does. As end is past the opening bracket, end - 1 cannot wrap.
    if (state == State::Colon || state == State::Value)
        _warnings.Add("Missing value for hashtable key: '" + key + "'", end - 1);
    return map;
}

JsonList LenientJsonReader::ReadList(std::size_t open, std::size_t end, std::size_t depth) {
    JsonList list;
    // This flag alternates between value and comma. In [1,,2] the second comma is met while a
    // value is expected, so ReadBare warns and gives an empty string, and the list has three
    // entries. A trailing comma adds none.
    bool expectingValue = true;
    std::size_t i = open + 1;
    if (const auto carry = CarryOnFrom(open)) {
        i = carry->at;
        expectingValue = carry->stands != CarryOn::Stands::AfterValue;
    }
    while (i < end) {
        i = SkipSpaces(i, end);
        if (i >= end)
            break;
        Visit(i);
        const char c = _text[i];
        if (expectingValue) {
            if (c == '{' || c == '[') {
                JsonValue nested = ReadNested(i, depth + 1, i);
                if (_buildTree)
                    list.push_back(std::move(nested));
            } else {
                std::string text = ReadString(i, ',', end, _buildTree);
                if (_buildTree)
                    list.emplace_back(std::move(text));
            }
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

// keep is false where only the warnings matter; the string is read all the
// same, but not built.
std::string LenientJsonReader::ReadString(std::size_t& index, char terminator, std::size_t end, bool keep) {
    if (_text[index] == '"')
        return ReadQuoted(index, keep);
    return ReadBare(index, terminator, end, keep);
}

// A quoted string runs to its closing quote even past the enclosing bracket's
// bound, and is unescaped exactly once. Plain runs are taken whole.
std::string LenientJsonReader::ReadQuoted(std::size_t& index, bool keep) {
    std::string out;
    std::string unkept;
    // Escapes are decoded even when the string is not kept, since decoding is what tells whether
    // they are valid. They then go to a scratch string that is emptied after each one, so it does
    // not grow with the text.
    std::string& escapes = keep ? out : unkept;
    std::size_t i = index + 1;
    for (;;) {
        const std::size_t stop = FindQuoteOrBackslash(_text, i);
        VisitRun(i, stop - i);
        if (keep)
            out.append(_text, i, stop - i);
        i = stop;
        if (i >= _text.size()) {
            _warnings.Add("Missing closing '\"' for string", _text.size());
            break;
        }
        Visit(i);
        if (_text[i] == '"') {
            ++i;
            break;
        }
        // A backslash as the very last byte has nothing to escape and leaves the string unclosed,
        // hence two warnings.
        if (i + 1 >= _text.size()) {
            _warnings.Add("Missing closing '\"' for string", _text.size());
            _warnings.Add("Unterminated escape sequence", _text.size());
            i = _text.size();
            break;
        }
        if (const auto next = JsonText::AppendEscape(_text, i + 1, escapes)) {
            i = *next;
        } else {
            const std::string_view escaped = JsonText::CharacterAt(_text, i + 1);
            _warnings.Add("Unknown escaped sequence: '\\" + std::string(escaped) + "'");
            // An unknown escape is kept as written, backslash included, and the whole character
            // after it is passed so that a multi-byte one is not split.
            escapes += '\\';
            escapes += escaped;
            i += 1 + escaped.size();
        }
        unkept.clear();
    }
    index = i;
    // Lets ReadNested see that this string may have run past the closing brackets around it.
    _readUpTo = std::max(_readUpTo, i);
    return out;
}

// The word is found first and then counted; a quote inside is warned about
// only if the budget reached it.
std::string LenientJsonReader::ReadBare(std::size_t& index, char terminator, std::size_t end, bool keep) {
    const std::size_t start = index;
    const std::size_t bound = std::min(end, _text.size());
    std::size_t i = start;
    // Only a blank, the terminator or the bound ends a word; quotes and brackets inside it are
    // taken as part of it.
    while (i < bound && !JsonText::IsSpace(_text[i]) && _text[i] != terminator)
        ++i;
    // With 4 visits left and a word of 10 bytes, only quotes in the first 4 bytes are reported
    // before VisitRun throws, just as when counting byte by byte.
    const std::size_t reached = start + std::min(i - start, VisitsLeft());
    for (std::size_t at = start; at < reached; ++at)
        if (_text[at] == '"')
            _warnings.Add("Found '\"' in unquoted string", at);
    VisitRun(start, i - start);
    // Happens when the terminator stands where the word should start, as in [,1]. The index does
    // not move; the caller's next step consumes the terminator.
    if (i == start)
        _warnings.Add("Empty unquoted string", start);
    index = i;
    if (!keep)
        return {};
    std::string word(_text.substr(start, i - start));
    DecodeBareWord(word);
    return word;
}

} // namespace kestal
