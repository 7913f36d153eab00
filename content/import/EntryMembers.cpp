/*
 * Matches an entry's members against a fixed key table in one walk, then answers lookups by key
 * index. Keys is a hash table with linear probing; EntryMembers records where each known key sits
 * and which members were taken. It holds references into both the entry and the Keys, so both must
 * outlive it.
 */
#include "content/import/EntryMembers.h"

#include "content/import/EntryFields.h"

#include <stdexcept>

namespace kestal {

// Length and the two end letters tell the keys of one entry type apart
// well enough; a clash only costs a step along the table.
std::size_t EntryMembers::Keys::SlotOf(std::string_view key) {
    // The key must not be empty, as front and back need a character; IndexOf tests for that first.
    const auto first = static_cast<unsigned char>(key.front());
    const auto last = static_cast<unsigned char>(key.back());
    return (key.size() * 131 + first * 31 + last) % Slots;
}

EntryMembers::Keys::Keys(std::initializer_list<std::string_view> keys) : _names(keys) {
    // At most 64 keys in 128 slots leaves free slots, which is what ends the probing loops.
    if (_names.size() > MaxKeys)
        throw std::logic_error("too many keys for one entry type");
    for (std::size_t key = 0; key < _names.size(); ++key) {
        // "id" hashes to 3617 and so to slot 33, or 34 if that is occupied.
        std::size_t slot = SlotOf(_names[key]);
        while (_slots[slot] != 0)
            slot = (slot + 1) % Slots;
        _slots[slot] = static_cast<std::uint8_t>(key + 1);
    }
}

std::size_t EntryMembers::Keys::IndexOf(std::string_view key) const {
    if (key.empty())
        return npos;
    for (std::size_t slot = SlotOf(key); _slots[slot] != 0; slot = (slot + 1) % Slots)
        if (_names[_slots[slot] - 1u] == key)
            return _slots[slot] - 1u;
    return npos;
}

EntryMembers::EntryMembers(JsonMap& entry, const Keys& keys)
    : _keys(keys), _members(entry.empty() ? nullptr : &*entry.begin()), _count(entry.size()),
      _takenBeyond(entry.size() > FlagWordBits ? entry.size() - FlagWordBits : 0, false) {
    _positions.fill(Absent);
    for (std::size_t position = 0; position < _count; ++position) {
        const std::size_t key = keys.IndexOf(_members[position].first);
        if (key != Keys::npos)
            _positions[key] = static_cast<std::uint32_t>(position);
    }
}

JsonValue* EntryMembers::Find(std::size_t key) const {
    const std::uint32_t position = _positions[key];
    return position == Absent ? nullptr : &_members[position].second;
}

const std::string* EntryMembers::String(std::size_t key) const {
    const JsonValue* value = Find(key);
    return value ? value->AsString() : nullptr;
}

std::string& EntryMembers::Text(std::size_t key) const {
    return EntryFields::TextOf(EntryFields::Required(Find(key), Name(key)), Name(key));
}

void EntryMembers::Take(std::size_t key) {
    const std::uint32_t position = _positions[key];
    if (position == Absent)
        return;
    // Position 70 uses flag 6 of the overflow vector.
    if (position < FlagWordBits)
        _takenFirst |= std::uint64_t{1} << position;
    else
        _takenBeyond[position - FlagWordBits] = true;
    // Find now returns null for this key, and a second Take does nothing.
    _positions[key] = Absent;
}

} // namespace kestal
