/*
 * Describes the font families as shared immutable records of file paths and a face index, and
 * picks one by culture. No file is opened here. Each family is built on its first request and the
 * same pointer is returned from then on.
 */
#include "framework/gfx/FontAsset.h"

namespace kestal::fw {

namespace {
const std::filesystem::path DejaVuFolder = "/usr/share/fonts/truetype/dejavu";
const std::filesystem::path NotoFolder = "/usr/share/fonts/opentype/noto";
// Face order inside the Noto Sans CJK collection.
constexpr int NotoJapaneseFace = 0;
constexpr int NotoSimplifiedChineseFace = 2;

// One index serves both weights, so the regular and bold collections must list their faces in the
// same order.
std::shared_ptr<const FontAsset> NotoCjk(std::string name, int face) {
    return std::make_shared<const FontAsset>(FontAsset{
        std::move(name), NotoFolder / "NotoSansCJK-Regular.ttc", NotoFolder / "NotoSansCJK-Bold.ttc", face});
}
} // namespace

std::shared_ptr<const FontAsset> FontAsset::Latin() {
    static const auto font = std::make_shared<const FontAsset>(
        FontAsset{"DejaVu Sans", DejaVuFolder / "DejaVuSans.ttf", DejaVuFolder / "DejaVuSans-Bold.ttf", 0});
    return font;
}

std::shared_ptr<const FontAsset> FontAsset::SimplifiedChinese() {
    static const auto font = NotoCjk("Noto Sans CJK SC", NotoSimplifiedChineseFace);
    return font;
}

std::shared_ptr<const FontAsset> FontAsset::Japanese() {
    static const auto font = NotoCjk("Noto Sans CJK JP", NotoJapaneseFace);
    return font;
}

std::shared_ptr<const FontAsset> FontAsset::ForCulture(std::string_view culture) {
    if (culture == "jp") {
        return Japanese();
    }
    // Matching is exact and case-sensitive, so any other spelling of a culture gets the Latin
    // family.
    if (culture == "zh-hans" || culture == "zh" || culture == "cjk" || culture == "ko") {
        return SimplifiedChinese();
    }
    return Latin();
}

} // namespace kestal::fw
