#pragma once

#include "framework/gfx/TextLayout.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace kestal::fw {

// Rasterised text runs, white on transparent, so that colour, tint and
// fades are applied when drawing and never cost a new rasterisation. The
// least recently drawn runs are dropped once the cache is full.
class TextRunCache {
public:
    struct Entry {
        std::shared_ptr<SDL_Texture> texture;
        int width = 0;
        int height = 0;
    };

    explicit TextRunCache(SDL_Renderer* renderer, std::size_t capacity = 4096)
        : _renderer(renderer), _capacity(capacity) {}

    // Null texture for an empty run or a face that cannot be opened.
    const Entry& Get(const TextRun& run);

    // How many runs have been rasterised since the cache was made.
    std::size_t Rasterised() const { return _rasterised; }
    std::size_t Size() const { return _entries.size(); }
    void Clear();

private:
    using Order = std::list<std::string>;
    struct Slot {
        Entry entry;
        Order::iterator age;
    };

    static std::string KeyOf(const TextRun& run);
    Entry Rasterise(const TextRun& run) const;

    SDL_Renderer* _renderer;
    std::size_t _capacity;
    std::unordered_map<std::string, Slot> _entries;
    Order _order;
    std::size_t _rasterised = 0;
    Entry _empty;
};

} // namespace kestal::fw
