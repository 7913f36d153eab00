/*
 * Opens fonts through SDL_ttf on first request and keeps them in a static map that owns them. Get
 * returns a raw pointer, valid until ResetForTests empties the map.
 */
#include "framework/gfx/FontCache.h"

#include "framework/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <set>

namespace kestal::fw {

namespace {
bool EnsureTtf() {
    // Initialisation is tried once; a failure is remembered and every later Get returns null.
    static const bool ready = TTF_WasInit() || TTF_Init() == 0;
    return ready;
}
} // namespace

std::map<FontCache::Key, std::shared_ptr<TTF_Font>>& FontCache::Fonts() {
    static std::map<Key, std::shared_ptr<TTF_Font>> fonts;
    return fonts;
}

TTF_Font* FontCache::Get(const FontAsset& asset, int pixelSize, bool bold, bool italic) {
    if (!EnsureTtf()) {
        return nullptr;
    }
    const std::filesystem::path& file = bold && !asset.bold.empty() ? asset.bold : asset.regular;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The key needs no bold flag because the chosen file already tells the weights apart. A family
    // without a bold file shares its regular entry.
    Key key{file.string(), asset.faceIndex, pixelSize, italic};
    auto& fonts = Fonts();
    if (auto found = fonts.find(key); found != fonts.end()) {
        return found->second.get();
    }
    TTF_Font* font = TTF_OpenFontIndex(file.string().c_str(), pixelSize, asset.faceIndex);
    if (!font) {
        static std::set<std::string> reported;
        // Failures are not cached, so each call tries the file again, but the set limits the
        // warning to one per path.
        if (reported.insert(file.string()).second) {
            Log(MessageLevel::Warning, "Cannot open font " + file.string() + ": " + TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontStyle(font, italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    fonts.emplace(key, std::shared_ptr<TTF_Font>(font, TTF_CloseFont));
    return font;
}

void FontCache::ResetForTests() {
    Fonts().clear();
}

} // namespace kestal::fw
