#pragma once

#include "framework/gfx/FontAsset.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace kestal::fw {

// Opened fonts by face and pixel size. Italic faces are separate fonts
// because switching a font's style throws away its glyph cache.
class FontCache {
public:
    // Null when the face cannot be opened (a warning is logged once).
    static TTF_Font* Get(const FontAsset& asset, int pixelSize, bool bold, bool italic);
    static void ResetForTests();

private:
    using Key = std::tuple<std::string, int, int, bool>;
    static std::map<Key, std::shared_ptr<TTF_Font>>& Fonts();
};

} // namespace kestal::fw
