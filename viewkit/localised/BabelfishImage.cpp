/*
 * Gives an image the sprite mapped to the current culture, and leaves it as it is when no entry
 * matches.
 */
#include "viewkit/localised/BabelfishImage.h"

#include "content/language/CultureMatch.h"
#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"

#include <vector>

namespace kestal {

void BabelfishImage::OnCreate() {
    image = Get<fw::Image>();
    for (std::size_t entry = 0; entry < sprites.size(); ++entry) {
        // An entry's place in the list decides its language, replacing any value set before, so
        // reordering the sprites changes which culture sees them.
        sprites[entry].language = CultureMatch::LanguageOfEntry(entry);
    }
}

void BabelfishImage::OnLanguageChanged() {
    fw::Image* shown = image.Get();
    if (shown == nullptr) {
        return;
    }
    // Filled in the order of sprites, so an index found here is valid there.
    std::vector<LanguageManager::eLanguage> languages;
    for (const SpriteMapping& mapping : sprites) {
        languages.push_back(mapping.language);
    }
    const auto entry = CultureMatch::FirstEntryFor(languages, LanguageTable::TargetCulture());
    if (!entry) {
        return;
    }
    if (usesOverride) {
        shown->SetOverrideSprite(sprites[*entry].sprite);
    } else {
        shown->SetSprite(sprites[*entry].sprite);
    }
}

} // namespace kestal
