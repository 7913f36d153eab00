#pragma once

#include "content/json/JsonArena.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace kestal {

// Allocates a JSON container in the arena of the read that made it, or on
// the heap when it has none (a map built by code). A copy is always made on
// the heap, so it never ties its memory to the tree it was copied from; a
// move takes the memory and its arena along.
template <typename T> class JsonAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    JsonAllocator() noexcept = default;
    explicit JsonAllocator(JsonArena* arena) noexcept : _arena(arena) {
        if (_arena)
            _arena->Retain();
    }
    JsonAllocator(const JsonAllocator& other) noexcept : JsonAllocator(other._arena) {}
    template <typename U>
    JsonAllocator(const JsonAllocator<U>& other) noexcept : JsonAllocator(other.Arena()) {}
    JsonAllocator& operator=(const JsonAllocator& other) noexcept {
        if (other._arena)
            other._arena->Retain();
        if (_arena)
            _arena->Release();
        _arena = other._arena;
        return *this;
    }
    ~JsonAllocator() {
        if (_arena)
            _arena->Release();
    }

    T* allocate(std::size_t count) {
        if (!_arena)
            return std::allocator<T>().allocate(count);
        return static_cast<T*>(_arena->Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* pointer, std::size_t count) noexcept {
        if (!_arena)
            std::allocator<T>().deallocate(pointer, count);
    }

    JsonAllocator select_on_container_copy_construction() const { return JsonAllocator(); }

    JsonArena* Arena() const { return _arena; }

    friend bool operator==(const JsonAllocator& left, const JsonAllocator& right) {
        return left._arena == right._arena;
    }

private:
    JsonArena* _arena = nullptr;
};

} // namespace kestal
