#pragma once

#include "content/json/JsonHandover.h"
#include "content/json/JsonValue.h"
#include "content/json/JsonWarnings.h"

#include <optional>
#include <string_view>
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
// text, however it is crafted, can make a read slow. Visits are counted a
// run of plain characters at a time, each character still counting once.
//
// Check reads the same way without building the tree, for a caller that
// only needs the warnings: any warning refuses the text, and its tree is
// never used. Handed where the fast reader stopped, it walks and reads on
// from there, counting the visits the regular part before would have cost,
// so it finds the same warnings and spends the same budget as a check from
// the start. Should that part alone overrun the budget, which only a text
// crafted against it can do, the check starts again from the beginning.
// The handover must be the fast reader's for the same text and key mode; an
// empty one checks from the start.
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
    static void Check(std::string_view text, bool caseInsensitive, JsonWarnings& warnings);
    static void Check(std::string_view text, bool caseInsensitive, JsonWarnings& warnings, Effort& effort,
                      const JsonHandover& from);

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

    // Thrown when the part a check skips would not fit in its budget.
    struct ResumeAbandoned {};

    struct OpenBracket {
        std::size_t offset;
        std::size_t firstWarning;
    };

    // Where a map or list on the handed-over path carries on.
    struct CarryOn {
        enum class Stands { BeforeNested, BeforeMember, AfterValue };
        std::size_t at;
        Stands stands;
    };

    // Where each bracket that a walk has passed closes, by the offset of the
    // bracket: open addressing over one array, since a text has a bracket
    // every few dozen bytes and each would otherwise be an allocation.
    class BracketMatches {
    public:
        // Room for about expected brackets before the first growth.
        void Reserve(std::size_t expected);
        const Match* Find(std::size_t open) const;
        void Add(std::size_t open, const Match& match);

    private:
        struct Slot {
            std::size_t openPlusOne = 0;
            Match match{};
        };
        std::size_t SlotOf(std::size_t open) const;
        void Grow();

        std::vector<Slot> _slots;
        std::size_t _count = 0;
    };

    LenientJsonReader(std::string_view text, bool caseInsensitive, bool buildTree, JsonWarnings& warnings,
                      Effort& effort);

    std::optional<JsonMap> ReadCounted();
    void Visit(std::size_t offset, std::size_t count = 1);
    // Counts a visit to each of count characters from offset on; once the
    // budget is spent, at the character where it ran out.
    void VisitRun(std::size_t offset, std::size_t count);
    std::size_t VisitsLeft() const;
    std::size_t SkipSpaces(std::size_t index, std::size_t end);
    std::optional<JsonMap> ReadRoot();
    void SpendSkipped(std::size_t visits);
    void WalkFromHandover();
    std::optional<CarryOn> CarryOnFrom(std::size_t open);
    std::size_t FindMatchingEnd(std::size_t open);
    void WalkBrackets(std::size_t from, std::vector<OpenBracket> stack);
    JsonValue ReadNested(std::size_t open, std::size_t depth, std::size_t& next);
    JsonMap ReadMap(std::size_t open, std::size_t end, std::size_t depth);
    JsonList ReadList(std::size_t open, std::size_t end, std::size_t depth);
    std::string ReadString(std::size_t& index, char terminator, std::size_t end, bool keep);
    std::string ReadQuoted(std::size_t& index, bool keep);
    std::string ReadBare(std::size_t& index, char terminator, std::size_t end, bool keep);
    std::string Found(std::size_t offset) const;

    std::string_view _text;
    bool _caseInsensitive;
    bool _buildTree;
    JsonWarnings& _warnings;
    Effort& _effort;
    std::size_t _visitLimit;
    BracketMatches _matches;
    std::vector<std::vector<JsonWarnings::Warning>> _walkWarnings;
    std::size_t _readUpTo = 0;
    // Where a check carries on, while the path to it is still being entered.
    const JsonHandover* _handover = nullptr;
    std::size_t _levelsEntered = 0;
};

} // namespace kestal
