/*
 * Keeps one texture per distinct piece of text and face. Get looks the run up by a string key and
 * only on a miss drops the oldest entry and rasterises. The map owns the entries while the list
 * holds the same keys, most recently used first, so both must change together.
 */
#include "framework/gfx/TextRunCache.h"

#include "framework/gfx/FontCache.h"
#include "framework/gfx/NativeTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace kestal::fw {

// Position and style are left out, so runs that differ only there share one texture.
std::string TextRunCache::KeyOf(const TextRun& run) {
    const FontAsset& font = *run.font;
    return run.text + '\x1f' + font.regular.string() + '\x1f' + std::to_string(font.faceIndex) + '\x1f' +
           std::to_string(run.pixelSize) + (run.bold ? "b" : "") + (run.italic ? "i" : "");
}

TextRunCache::Entry TextRunCache::Rasterise(const TextRun& run) const {
    TTF_Font* face = FontCache::Get(*run.font, run.pixelSize, run.bold, run.italic);
    if (!face) {
        return {};
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        return {};
    }
    Entry entry;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.texture = NativeTextures::FromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    return entry;
}

const TextRunCache::Entry& TextRunCache::Get(const TextRun& run) {
    if (run.text.empty() || !run.font) {
        return _empty;
    }
    std::string key = KeyOf(run);
    if (auto found = _entries.find(key); found != _entries.end()) {
        // Splicing moves the node without invalidating the iterator kept in the slot.
        _order.splice(_order.begin(), _order, found->second.age);
        return found->second.entry;
    }
    if (_entries.size() >= _capacity && !_order.empty()) {
        // The map goes first, because its key is read from the list node.
        _entries.erase(_order.back());
        _order.pop_back();
    }
    ++_rasterised;
    _order.push_front(key);
    Slot& slot = _entries[std::move(key)];
    // A failed rasterisation is stored too, so it is not tried again until evicted or cleared.
    slot.entry = Rasterise(run);
    slot.age = _order.begin();
    return slot.entry;
}

void TextRunCache::Clear() {
    _entries.clear();
    _order.clear();
}

} // namespace kestal::fw
