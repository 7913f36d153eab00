#pragma once

#include "content/json/JsonValue.h"
#include "content/json/JsonWarnings.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestal {

// The exact reader for irregular texts: it reads what it can and records
// every irregularity, with the same results and warnings however broken the
// text is. Each map or list is bounded by its matching closing bracket,
// found by a bracket walk from its opening bracket; a walk started at an
// outer bracket passes every inner one, so its findings are remembered and
// replayed for the inner brackets instead of walking the text again for
// each level of nesting.
//
// The reading pass is one forward sweep: a quoted string or a nested map or
// list may run past the bracket that bounds it (only in a text that already
// has warnings), and every enclosing level then resumes after it rather than
// reading the same characters again, so no text is read more than once
// however its quotes and brackets disagree.
//
// Every visit the reader makes (a character walked or read, a warning
// replayed for a level) is counted against a budget proportional to the
// text's length. A regular text needs about three visits per byte; a text
// that would need more than the budget is refused with a warning, so no
// text, however it is crafted, can make a read slow.
class LenientJsonReader {
public:
    static constexpr std::size_t DefaultVisitsPerByte = 8;

    // How much one read may take, and what it took.
    struct Effort {
        std::size_t visitsPerByte = DefaultVisitsPerByte;
        std::size_t visits = 0;
    };

    static std::optional<JsonMap> Read(std::string_view text, bool caseInsensitive, JsonWarnings& warnings);
    static std::optional<JsonMap> Read(std::string_view text, bool caseInsensitive, JsonWarnings& warnings,
                                       Effort& effort);

private:
    struct Match {
        std::size_t end;
        std::size_t walk;
        std::size_t firstWarning;
        std::size_t lastWarning;
    };

    // Thrown through every level once the budget is spent.
    struct OutOfVisits {
        std::size_t offset;
    };

    LenientJsonReader(std::string_view text, bool caseInsensitive, JsonWarnings& warnings, Effort& effort);

    void Visit(std::size_t offset, std::size_t count = 1);
    std::optional<JsonMap> ReadRoot();
    std::size_t FindMatchingEnd(std::size_t open);
    void WalkBrackets(std::size_t open);
    JsonValue ReadNested(std::size_t open, std::size_t depth, std::size_t& next);
    JsonMap ReadMap(std::size_t open, std::size_t end, std::size_t depth);
    JsonList ReadList(std::size_t open, std::size_t end, std::size_t depth);
    std::string ReadString(std::size_t& index, char terminator, std::size_t end);
    std::string ReadQuoted(std::size_t& index);
    std::string ReadBare(std::size_t& index, char terminator, std::size_t end);
    std::string Found(std::size_t offset) const;

    std::string_view _text;
    bool _caseInsensitive;
    JsonWarnings& _warnings;
    Effort& _effort;
    std::size_t _visitLimit;
    std::unordered_map<std::size_t, Match> _matches;
    std::vector<std::vector<JsonWarnings::Warning>> _walkWarnings;
    std::size_t _readUpTo = 0;
};

} // namespace kestal
