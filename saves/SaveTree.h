#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace kestal {

// The maps of a save as they are built for writing: keys keep the order in
// which they were added, and scalars keep their type so that the text spells
// numbers and booleans as themselves.
using SaveTree = nlohmann::ordered_json;

// Adds a member to an object whose key is known to be new there (the fixed
// keys of one object, locations that end in a fresh unique id). Unlike
// operator[] it does not search the members already added, which keeps
// building a table of hundreds of cards linear.
inline SaveTree::object_t::Container& MembersOf(SaveTree& object) {
    if (!object.is_object())
        object = SaveTree::object();
    return static_cast<SaveTree::object_t::Container&>(object.get_ref<SaveTree::object_t&>());
}

inline void AppendMember(SaveTree& object, std::string key, SaveTree value) {
    MembersOf(object).emplace_back(std::move(key), std::move(value));
}

// An empty object with room for count members, for one whose members are
// known, so that adding them moves none of those added before.
inline SaveTree ObjectWithRoomFor(std::size_t count) {
    SaveTree object = SaveTree::object();
    MembersOf(object).reserve(count);
    return object;
}

} // namespace kestal
