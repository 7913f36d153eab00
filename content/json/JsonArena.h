#pragma once

#include <cstddef>

namespace kestal {

// The memory of the maps and lists of one read: handed out from a few large
// blocks one after the other and freed all at once, so a tree of thousands
// of small containers costs a handful of allocations. Nothing is freed on
// its own; a container that gives memory back leaves it unused until the
// arena goes.
//
// Every container allocated here holds a use of the arena, so a part of a
// tree moved out of it (a list taken from its file's root, say) keeps the
// memory alive after the rest is gone. The count is not atomic: like the
// rest of the content model, a tree belongs to one thread at a time.
class JsonArena {
public:
    // A new arena with one use, held by the caller; the first block holds
    // about expectedBytes.
    static JsonArena* Create(std::size_t expectedBytes);

    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment) {
        const std::size_t start = (_used + alignment - 1) & ~(alignment - 1);
        if (start + bytes > _blockSize)
            return AllocateInNewBlock(bytes, alignment);
        _used = start + bytes;
        return _block + start;
    }

    void Retain() { ++_uses; }
    void Release() {
        if (--_uses == 0)
            Destroy();
    }

private:
    // Each block begins with the address of the block before it.
    struct BlockHeader {
        BlockHeader* previous;
    };

    explicit JsonArena(std::size_t firstBlockSize);
    ~JsonArena();

    void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment);
    void AddBlock(std::size_t size);
    void Destroy();

    char* _block = nullptr;
    std::size_t _blockSize = 0;
    std::size_t _used = 0;
    std::size_t _nextBlockSize;
    std::size_t _uses = 1;
};

} // namespace kestal
