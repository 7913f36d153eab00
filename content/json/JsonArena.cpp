#include "content/json/JsonArena.h"

#include <algorithm>
#include <new>

namespace kestal {

namespace {

constexpr std::size_t MinBlockSize = 4096;
constexpr std::size_t MaxFirstBlockSize = 8u * 1024u * 1024u;

} // namespace

JsonArena* JsonArena::Create(std::size_t expectedBytes) {
    return new JsonArena(std::clamp(expectedBytes, MinBlockSize, MaxFirstBlockSize));
}

JsonArena::JsonArena(std::size_t firstBlockSize) : _nextBlockSize(firstBlockSize) {}

JsonArena::~JsonArena() {
    auto* header = _block ? reinterpret_cast<BlockHeader*>(_block) : nullptr;
    while (header) {
        BlockHeader* previous = header->previous;
        ::operator delete(header);
        header = previous;
    }
}

void JsonArena::Destroy() {
    delete this;
}

void JsonArena::AddBlock(std::size_t size) {
    auto* header = static_cast<BlockHeader*>(::operator new(size));
    header->previous = _block ? reinterpret_cast<BlockHeader*>(_block) : nullptr;
    _block = reinterpret_cast<char*>(header);
    _blockSize = size;
    _used = sizeof(BlockHeader);
}

// Blocks double in size, so a tree far larger than expected still takes
// few of them; one request larger than a block gets a block of its own.
void* JsonArena::AllocateInNewBlock(std::size_t bytes, std::size_t alignment) {
    AddBlock(std::max(_nextBlockSize, sizeof(BlockHeader) + bytes + alignment));
    _nextBlockSize *= 2;
    return Allocate(bytes, alignment);
}

} // namespace kestal
