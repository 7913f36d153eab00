#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kestal::fw {

// A typeface family: a regular and a bold face file (a collection file
// with the index of the face in it). Italic is slanted from these faces.
struct FontAsset {
    std::string name;
    std::filesystem::path regular;
    std::filesystem::path bold;
    int faceIndex = 0;

    // DejaVu Sans, for Latin and Cyrillic scripts.
    static std::shared_ptr<const FontAsset> Latin();
    // Noto Sans CJK with Simplified Chinese or Japanese glyph forms.
    static std::shared_ptr<const FontAsset> SimplifiedChinese();
    static std::shared_ptr<const FontAsset> Japanese();
    // The family that covers a culture's script: "zh-hans" (and "zh",
    // "cjk", "ko") the Chinese faces, "jp" the Japanese, anything else the
    // Latin family.
    static std::shared_ptr<const FontAsset> ForCulture(std::string_view culture);
};

} // namespace kestal::fw
