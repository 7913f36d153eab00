#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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
// Entries live in a vector in insertion order. Most maps are small (a JSON
// object of a content file has a handful of keys), and for those a scan of
// the keys beats hashing; a hash index from key to position is built only
// once a map grows past SmallSize, so big tables still look up in constant
// time. Replacing the value of an existing key keeps its position. Erasing
// is linear in the number of entries (it is rare in every use).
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
    OrderedMap(const OrderedMap& other) : _entries(other._entries) { RebuildIndex(); }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            _entries = other._entries;
            RebuildIndex();
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    void Reserve(std::size_t count) { _entries.reserve(count); }

    bool Contains(std::string_view key) const { return PositionOf(key) != npos; }

    // Null when the key is absent, so callers can tell "absent" from a
    // default-constructed value.
    const Value* Find(std::string_view key) const {
        const std::size_t position = PositionOf(key);
        return position == npos ? nullptr : &_entries[position].second;
    }
    Value* Find(std::string_view key) {
        const std::size_t position = PositionOf(key);
        return position == npos ? nullptr : &_entries[position].second;
    }

    // Inserts at the end, or replaces the value in place when the key exists.
    Value& Set(std::string key, Value value) {
        const std::size_t position = PositionOf(key);
        if (position != npos)
            return _entries[position].second = std::move(value);
        _entries.emplace_back(std::move(key), std::move(value));
        if (_index)
            _index->emplace(_entries.back().first, _entries.size() - 1);
        else if (_entries.size() > SmallSize)
            RebuildIndex();
        return _entries.back().second;
    }

    // The value for key, inserted default-constructed at the end when absent.
    Value& operator[](std::string_view key) {
        if (Value* existing = Find(key))
            return *existing;
        return Set(std::string(key), Value{});
    }

    bool Erase(std::string_view key) {
        const std::size_t position = PositionOf(key);
        if (position == npos)
            return false;
        // The index goes first: key may view the very entry being erased.
        if (_index && _entries.size() - 1 <= SmallSize) {
            _index.reset();
        } else if (_index) {
            _index->erase(_index->find(key));
            for (auto& [_, index] : *_index)
                if (index > position)
                    --index;
        }
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
        return true;
    }

    void Clear() {
        _entries.clear();
        _index.reset();
    }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    static constexpr std::size_t SmallSize = 16;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Index = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

    std::size_t PositionOf(std::string_view key) const {
        if (_index) {
            const auto found = _index->find(key);
            return found == _index->end() ? npos : found->second;
        }
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].first == key)
                return i;
        return npos;
    }

    void RebuildIndex() {
        if (_entries.size() <= SmallSize) {
            _index.reset();
            return;
        }
        _index = std::make_unique<Index>();
        _index->reserve(_entries.size());
        for (std::size_t i = 0; i < _entries.size(); ++i)
            _index->emplace(_entries[i].first, i);
    }

    std::vector<Entry> _entries;
    std::unique_ptr<Index> _index;
};

} // namespace kestal
