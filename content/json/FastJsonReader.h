#pragma once

#include "content/json/JsonHandover.h"
#include "content/json/JsonValue.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kestal {

// One pass over a regular text, building the tree as it goes. It accepts the
// lenient forms that read without any warning (bare words, trailing commas,
// repeated keys, a top-level list, text after the root) and gives up on
// anything else, leaving it to LenientJsonReader, which reports exactly what
// is wrong. So it never has to decide a warning itself: giving up is always
// safe, accepting is only allowed where both readers agree.
//
// Where it gives up inside the root, it hands over where it stopped (see
// JsonHandover), so the exact reader need not read the regular part again.
class FastJsonReader {
public:
    struct Result {
        bool read = false;
        std::optional<JsonMap> root;
        // Where the read stopped, when it did not read the text; empty when
        // it stopped before the root's opening bracket.
        JsonHandover handover;
    };

    static Result Read(std::string_view text, bool caseInsensitive);

private:
    enum class Next { Member, Closed, Broken };

    // A point the exact reader could carry on from, with the tally there.
    struct Mark {
        const char* at;
        JsonHandover::Tally tally;
    };

    FastJsonReader(std::string_view text, bool caseInsensitive);
    ~FastJsonReader();
    FastJsonReader(const FastJsonReader&) = delete;
    FastJsonReader& operator=(const FastJsonReader&) = delete;

    bool ReadRoot(std::optional<JsonMap>& root);
    bool ReadValue(JsonValue& out, std::size_t depth);
    bool ReadMap(JsonMap& out, std::size_t depth);
    bool ReadList(JsonList& out, std::size_t depth);
    bool ReadQuoted(std::string& out);
    bool ReadBare(std::string& out, char terminator);
    void SkipSpace();
    Next NextMember(char closer);
    bool SkipSeparator(char closer);
    Mark Here() const { return {_cursor, _tally}; }
    bool Stop(std::size_t depth, const Mark& opened, const Mark& resume);
    static bool HasRepeatedKey(const std::vector<JsonMap::Entry>& members);

    const char* _begin;
    const char* _cursor;
    const char* _end;
    bool _caseInsensitive;
    // Where the maps and lists of the tree go; the reader holds one use.
    JsonArena* _arena;
    // One scratch list per depth, indexed by depth.
    std::vector<std::vector<JsonMap::Entry>> _members;
    std::vector<JsonList> _items;
    JsonHandover::Tally _tally;
    JsonHandover _handover;
};

} // namespace kestal
