#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestal {

// A string-keyed map that remembers insertion order. Content tables, aspect
// dictionaries and JSON objects all use it, because order is behaviour: the
// first recipe in file order that matches wins, and a save written twice
// must come out the same.
//
// Entries live in a vector in insertion order; a hash index from key to
// position makes lookups constant time. Replacing the value of an existing
// key keeps its position. Erasing is linear in the number of entries (it is
// rare in every use).
template <typename Value> class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& entry : entries)
            Set(entry.first, entry.second);
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    bool Contains(std::string_view key) const { return _index.find(std::string(key)) != _index.end(); }

    // Null when the key is absent, so callers can tell "absent" from a
    // default-constructed value.
    const Value* Find(std::string_view key) const {
        auto found = _index.find(std::string(key));
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }
    Value* Find(std::string_view key) {
        auto found = _index.find(std::string(key));
        return found == _index.end() ? nullptr : &_entries[found->second].second;
    }

    // Inserts at the end, or replaces the value in place when the key exists.
    Value& Set(std::string key, Value value) {
        auto found = _index.find(key);
        if (found != _index.end())
            return _entries[found->second].second = std::move(value);
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
        return _entries.back().second;
    }

    // The value for key, inserted default-constructed at the end when absent.
    Value& operator[](std::string_view key) {
        if (Value* existing = Find(key))
            return *existing;
        return Set(std::string(key), Value{});
    }

    bool Erase(std::string_view key) {
        auto found = _index.find(std::string(key));
        if (found == _index.end())
            return false;
        const std::size_t position = found->second;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        _index.erase(found);
        for (auto& [_, index] : _index)
            if (index > position)
                --index;
        return true;
    }

    void Clear() {
        _entries.clear();
        _index.clear();
    }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

} // namespace kestal
