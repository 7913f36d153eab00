#pragma once

#include "content/language/LanguageManager.h"
#include "framework/Ref.h"
#include "viewkit/localised/LocalisedWidget.h"

#include <array>
#include <memory>

namespace kestal {

namespace fw {
class Image;
class Sprite;
} // namespace fw

// One picture of a language.
struct SpriteMapping {
    LanguageManager::eLanguage language = LanguageManager::eLanguage::en;
    std::shared_ptr<const fw::Sprite> sprite;
};

// Swaps the picture of an image for the culture's language: entry i of the
// list is language i (en, ru, zh, de, jp, es, fr). A culture with no entry
// leaves the picture as it is.
class BabelfishImage : public LocalisedWidget {
public:
    static constexpr std::size_t LanguageCount =
        static_cast<std::size_t>(LanguageManager::eLanguage::maxLanguages);

    std::array<SpriteMapping, LanguageCount> sprites;
    // Shows the picture over the image's own one instead of replacing it.
    bool usesOverride = false;

    void OnCreate() override;
    void OnLanguageChanged() override;

private:
    fw::Ref<fw::Image> image;
};

} // namespace kestal
