#pragma once

#include "content/json/JsonValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {

// The members of one content entry, found in one walk over it, so that a
// reader asking for thirty keys, most of them absent, looks up none of them
// in the entry. The reader takes what it has read; what is left at the end
// is what it did not understand. The entry must not gain or lose members
// while this looks at it.
class EntryMembers {
public:
    static constexpr std::size_t MaxKeys = 64;

    // The keys a reader knows, each by its place in the list, in a table
    // built once. Keys match exactly.
    class Keys {
    public:
        Keys(std::initializer_list<std::string_view> keys);

        static constexpr std::size_t npos = static_cast<std::size_t>(-1);
        std::size_t IndexOf(std::string_view key) const;
        std::string_view Name(std::size_t key) const { return _names[key]; }

    private:
        static constexpr std::size_t Slots = 2 * MaxKeys;
        static std::size_t SlotOf(std::string_view key);

        std::vector<std::string_view> _names;
        // A key's place plus one, zero for a free slot.
        std::array<std::uint8_t, Slots> _slots{};
    };

    EntryMembers(JsonMap& entry, const Keys& keys);

    // Null when the entry lacks the key or it was taken.
    JsonValue* Find(std::size_t key) const;
    bool Contains(std::size_t key) const { return Find(key) != nullptr; }
    // The text under key when it is text, else null.
    const std::string* String(std::size_t key) const;
    // Text that must be there: absent, or a map or list, throws ContentError.
    std::string& Text(std::size_t key) const;
    std::string_view Name(std::size_t key) const { return _keys.Name(key); }

    // Marks the key as read; taking an absent key does nothing.
    void Take(std::size_t key);

    // Each member not taken, in the entry's order: visit(key, value).
    template <typename Visit> void ForEachLeft(Visit visit) const {
        for (std::size_t position = 0; position < _count; ++position)
            if (!IsTaken(position))
                visit(_members[position].first, _members[position].second);
    }

private:
    static constexpr std::uint32_t Absent = static_cast<std::uint32_t>(-1);
    static constexpr std::size_t FlagWordBits = 64;

    bool IsTaken(std::size_t position) const {
        if (position < FlagWordBits)
            return ((_takenFirst >> position) & 1u) != 0;
        return _takenBeyond[position - FlagWordBits];
    }

    const Keys& _keys;
    JsonMap::Entry* _members;
    std::size_t _count;
    // Where in the entry each known key is.
    std::array<std::uint32_t, MaxKeys> _positions;
    // One flag per member; an entry rarely has more than a word's worth,
    // so the rest are allocated only for one that does.
    std::uint64_t _takenFirst = 0;
    std::vector<bool> _takenBeyond;
};

} // namespace kestal
