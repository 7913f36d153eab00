#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestal {

// A string-keyed map that remembers insertion order. Content tables, aspect
// dictionaries and JSON objects all use it, because order is behaviour: the
// first recipe in file order that matches wins, and a save written twice
// must come out the same.
//
// Entries live in a vector in insertion order, and the map itself is no
// bigger than that vector and one pointer, because JSON trees hold a map in
// every object and copy them about. Most maps are small (a JSON object of a
// content file has a handful of keys), and for those a scan of the keys
// beats hashing. A large map gets a hash index, built by its first lookup
// and kept up by later changes: open addressing over positions, so it holds
// no copy of any key. Lookups take a string_view and never build a
// temporary string. Replacing the value of an existing key keeps its
// position.
//
// The importer erases every key it understands from each entry and then
// reports what is left, so erasing must be cheap: an erased entry is only
// marked, and the marked slots are squeezed out together the next time the
// entries are walked (or once they outnumber the live ones). Walking a map
// may therefore move its entries, even through a const reference: like the
// rest of the content model, a map belongs to one thread at a time, and
// iterators or value pointers taken before an Erase are good only until the
// map is next walked (Erase invalidated them before, too).
//
// The entries' allocator is a parameter so that JSON trees can keep theirs
// in the memory of the read that made them.
template <typename Value, typename Allocator = std::allocator<std::pair<std::string, Value>>>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;
    using Entries = std::vector<Entry, Allocator>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    OrderedMap() = default;
    explicit OrderedMap(const Allocator& allocator) : _entries(allocator) {}
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& entry : entries)
            Set(entry.first, entry.second);
    }
    OrderedMap(const OrderedMap& other) : _entries(other.Compacted()) {}
    OrderedMap(OrderedMap&& other) noexcept { TakeFrom(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            _entries = other.Compacted();
            _books.reset();
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other)
            TakeFrom(other);
        return *this;
    }

    std::size_t size() const { return _entries.size() - ErasedCount(); }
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

    // The whole entry, for a caller that reads a value and then erases it:
    // EraseEntry needs no second lookup.
    Entry* FindEntry(std::string_view key) {
        const std::size_t position = PositionOf(key);
        return position == npos ? nullptr : &_entries[position];
    }
    void EraseEntry(const Entry* entry) {
        EraseAt(static_cast<std::size_t>(entry - _entries.data()), entry->first);
    }

    // Inserts at the end, or replaces the value in place when the key exists.
    Value& Set(std::string key, Value value) { return Put(std::move(key), std::move(value)); }
    Value& Set(Entry&& entry) { return Put(std::move(entry.first), std::move(entry.second)); }

    // Inserts at the end without looking for the key, for a caller that
    // knows it is not there yet (a reader that has checked the keys of an
    // object against each other).
    void AppendNew(Entry&& entry) {
        _entries.push_back(std::move(entry));
        if (_books && !_books->index.empty())
            AddToIndex(_entries.size() - 1);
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
        EraseAt(position, key);
        return true;
    }

    // Erases the key and hands back its value, with one lookup for both.
    std::optional<Value> Take(std::string_view key) {
        const std::size_t position = PositionOf(key);
        if (position == npos)
            return std::nullopt;
        std::optional<Value> value(std::move(_entries[position].second));
        EraseAt(position, key);
        return value;
    }

    void Clear() {
        _entries.clear();
        _books.reset();
    }

    bool operator==(const OrderedMap& other) const { return Compacted() == other.Compacted(); }

private:
    static constexpr std::size_t SmallSize = 16;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // A position plus one (zero is a free slot) and the low bits of its
    // key's hash, which settle most mismatches without reading the key.
    struct Slot {
        std::uint32_t position = 0;
        std::uint32_t hash = 0;
    };

    // One flag per slot of _entries. Most maps are small, so the first 64
    // flags live in a word and need no allocation of their own.
    class ErasedFlags {
    public:
        bool operator[](std::size_t position) const {
            if (position < 64)
                return ((_first >> position) & 1) != 0;
            return position - 64 < _rest.size() && _rest[position - 64];
        }
        void Mark(std::size_t position) {
            if (position < 64) {
                _first |= std::uint64_t{1} << position;
                return;
            }
            if (_rest.size() <= position - 64)
                _rest.resize(position - 63, false);
            _rest[position - 64] = true;
        }
        void Clear() {
            _first = 0;
            _rest.clear();
        }

    private:
        std::uint64_t _first = 0;
        std::vector<bool> _rest;
    };

    // What only erasing or a large map needs, so a plain small map carries
    // a null pointer and nothing else.
    struct Books {
        ErasedFlags erased;
        std::size_t erasedCount = 0;
        // Empty until a lookup in a large map builds it; a power of two long.
        std::vector<Slot> index;
    };

    static std::uint32_t HashOf(std::string_view key) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
    }

    std::size_t ErasedCount() const { return _books ? _books->erasedCount : 0; }

    Books& TheBooks() const {
        if (!_books)
            _books = std::make_unique<Books>();
        return *_books;
    }

    template <typename Key, typename Val> Value& Put(Key&& key, Val&& value) {
        const std::size_t position = PositionOf(key);
        if (position != npos)
            return _entries[position].second = std::forward<Val>(value);
        _entries.emplace_back(std::forward<Key>(key), std::forward<Val>(value));
        if (_books && !_books->index.empty())
            AddToIndex(_entries.size() - 1);
        return _entries.back().second;
    }

    // key may view the entry's own key, which stays intact until the slot
    // is squeezed out.
    void EraseAt(std::size_t position, std::string_view key) {
        Books& books = TheBooks();
        if (!books.index.empty())
            RemoveFromIndex(position, HashOf(key));
        books.erased.Mark(position);
        ++books.erasedCount;
        if (books.erasedCount > size())
            Compact();
    }

    std::size_t PositionOf(std::string_view key) const {
        if (size() > SmallSize || (_books && !_books->index.empty()))
            return IndexedPositionOf(key);
        if (ErasedCount() == 0) {
            for (std::size_t i = 0; i < _entries.size(); ++i)
                if (_entries[i].first == key)
                    return i;
            return npos;
        }
        const ErasedFlags& erased = _books->erased;
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (!erased[i] && _entries[i].first == key)
                return i;
        return npos;
    }

    // The index never holds an erased key.
    std::size_t IndexedPositionOf(std::string_view key) const {
        Books& books = TheBooks();
        if (books.index.empty())
            BuildIndex(books);
        const std::uint32_t hash = HashOf(key);
        const std::size_t mask = books.index.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = books.index[i];
            if (slot.position == 0)
                return npos;
            if (slot.hash == hash && _entries[slot.position - 1].first == key)
                return slot.position - 1;
        }
    }

    // At most half full, so probes stay short.
    void BuildIndex(Books& books) const {
        std::size_t slots = 2 * SmallSize;
        while (slots < 2 * (_entries.size() + 1))
            slots *= 2;
        books.index.assign(slots, Slot{});
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (books.erasedCount == 0 || !books.erased[i])
                Place(books.index, i, HashOf(_entries[i].first));
    }

    static void Place(std::vector<Slot>& index, std::size_t position, std::uint32_t hash) {
        const std::size_t mask = index.size() - 1;
        std::size_t i = hash & mask;
        while (index[i].position != 0)
            i = (i + 1) & mask;
        index[i] = Slot{static_cast<std::uint32_t>(position + 1), hash};
    }

    void AddToIndex(std::size_t position) {
        Books& books = *_books;
        if (2 * (_entries.size() + 1) > books.index.size())
            BuildIndex(books);
        else
            Place(books.index, position, HashOf(_entries[position].first));
    }

    // Frees the slot and shifts later slots of the same probe run back, so
    // no lookup stops early at the hole.
    void RemoveFromIndex(std::size_t position, std::uint32_t hash) {
        std::vector<Slot>& index = _books->index;
        const std::size_t mask = index.size() - 1;
        std::size_t hole = hash & mask;
        while (index[hole].position != position + 1)
            hole = (hole + 1) & mask;
        for (std::size_t next = (hole + 1) & mask; index[next].position != 0; next = (next + 1) & mask) {
            const std::size_t home = index[next].hash & mask;
            const bool homeBetween =
                hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (homeBetween)
                continue;
            index[hole] = index[next];
            hole = next;
        }
        index[hole] = Slot{};
    }

    Entries& Compacted() const {
        Compact();
        return _entries;
    }

    // Moves the live entries down over the erased slots, keeping their
    // order. Positions change, so the index is left for the next lookup to
    // rebuild.
    void Compact() const {
        if (ErasedCount() == 0)
            return;
        Books& books = *_books;
        std::size_t kept = 0;
        while (!books.erased[kept])
            ++kept;
        for (std::size_t i = kept + 1; i < _entries.size(); ++i)
            if (!books.erased[i])
                _entries[kept++] = std::move(_entries[i]);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(kept), _entries.end());
        books.erased.Clear();
        books.erasedCount = 0;
        books.index.clear();
    }

    void TakeFrom(OrderedMap& other) noexcept {
        _entries = std::move(other._entries);
        _books = std::move(other._books);
        other.Clear();
    }

    // Walking the entries squeezes out erased slots and a lookup may build
    // the index, which const readers do too; nothing a caller can see
    // changes there.
    mutable Entries _entries;
    mutable std::unique_ptr<Books> _books;
};

} // namespace kestal
