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
// time. Lookups take a string_view and never build a temporary string.
// Replacing the value of an existing key keeps its position.
//
// The importer erases every key it understands from each entry and then
// reports what is left, so erasing must be cheap: an erased entry is only
// marked, and the marked slots are squeezed out together the next time the
// entries are walked (or once they outnumber the live ones). Walking a map
// may therefore move its entries, even through a const reference: like the
// rest of the content model, a map belongs to one thread at a time, and
// iterators or value pointers taken before an Erase are good only until the
// map is next walked (Erase invalidated them before, too).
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
    OrderedMap(const OrderedMap& other) : _entries(other.LiveEntries()) { RebuildIndex(); }
    OrderedMap(OrderedMap&& other) noexcept { TakeFrom(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            _entries = other.LiveEntries();
            ForgetErased();
            RebuildIndex();
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other)
            TakeFrom(other);
        return *this;
    }

    std::size_t size() const { return _entries.size() - _erasedCount; }
    bool empty() const { return size() == 0; }

    iterator begin() { return Compacted().begin(); }
    iterator end() { return Compacted().end(); }
    const_iterator begin() const { return Compacted().begin(); }
    const_iterator end() const { return Compacted().end(); }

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
        if (_erasedCount > 0)
            _erased.push_back(false);
        if (_index)
            _index->emplace(_entries.back().first, _entries.size() - 1);
        else if (size() > SmallSize)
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
        // key may view the entry's own key, which stays intact until the
        // slot is squeezed out below.
        if (_index)
            _index->erase(_index->find(key));
        if (_erased.empty())
            _erased.resize(_entries.size(), false);
        _erased[position] = true;
        ++_erasedCount;
        if (_erasedCount > size())
            Compact();
        return true;
    }

    void Clear() {
        _entries.clear();
        ForgetErased();
        _index.reset();
    }

    bool operator==(const OrderedMap& other) const { return Compacted() == other.Compacted(); }

private:
    static constexpr std::size_t SmallSize = 16;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Index = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

    bool IsErased(std::size_t position) const { return _erasedCount > 0 && _erased[position]; }

    // The index never holds an erased key, so only the scan has to skip them.
    std::size_t PositionOf(std::string_view key) const {
        if (_index) {
            const auto found = _index->find(key);
            return found == _index->end() ? npos : found->second;
        }
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (!IsErased(i) && _entries[i].first == key)
                return i;
        return npos;
    }

    std::vector<Entry>& Compacted() const {
        Compact();
        return _entries;
    }

    const std::vector<Entry>& LiveEntries() const { return Compacted(); }

    // Moves the live entries down over the erased slots, keeping their order,
    // and points the index at their new places.
    void Compact() const {
        if (_erasedCount == 0)
            return;
        std::size_t firstMoved = 0;
        while (!_erased[firstMoved])
            ++firstMoved;
        std::size_t kept = firstMoved;
        for (std::size_t i = firstMoved + 1; i < _entries.size(); ++i)
            if (!_erased[i])
                _entries[kept++] = std::move(_entries[i]);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(kept), _entries.end());
        ForgetErased();
        if (_index && _entries.size() <= SmallSize)
            _index.reset();
        else if (_index)
            for (std::size_t i = firstMoved; i < _entries.size(); ++i)
                _index->find(_entries[i].first)->second = i;
    }

    void ForgetErased() const {
        _erased.clear();
        _erasedCount = 0;
    }

    void RebuildIndex() {
        if (size() <= SmallSize) {
            _index.reset();
            return;
        }
        Compact();
        _index = std::make_unique<Index>();
        _index->reserve(_entries.size());
        for (std::size_t i = 0; i < _entries.size(); ++i)
            _index->emplace(_entries[i].first, i);
    }

    void TakeFrom(OrderedMap& other) noexcept {
        _entries = std::move(other._entries);
        _erased = std::move(other._erased);
        _erasedCount = std::exchange(other._erasedCount, 0);
        _index = std::move(other._index);
        other.Clear();
    }

    // Walking the entries squeezes out erased slots, which const readers do
    // too; nothing else about the map changes there.
    mutable std::vector<Entry> _entries;
    // Empty while nothing is erased, else one flag per slot of _entries.
    mutable std::vector<bool> _erased;
    mutable std::size_t _erasedCount = 0;
    mutable std::unique_ptr<Index> _index;
};

} // namespace kestal
