/*
 * Fills a display card from an element's id and a quantity, looking the element up in the
 * compendium and writing to whichever parts are set.
 */
#include "tabletop/cards/ElementStackSimple.h"

#include "content/compendium/ICompendium.h"
#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "viewkit/ResourcesManager.h"

namespace kestal {

void ElementStackSimple::Populate(const std::string& elementId, int quantity) {
    auto compendium = Registry().TryRetrieve<ICompendium>();
    auto element = compendium ? compendium->GetElementById(elementId) : nullptr;
    // A missing compendium ends here too, before any field or part has changed.
    if (!element)
        return;
    _element = std::move(element);
    _quantity = quantity;
    Owner().SetName("Card_" + elementId);
    // The label is in the culture's script, whose font may not be the
    // template's.
    if (text) {
        text->SetFont(fw::FontAsset::ForCulture(LanguageTable::TargetCulture()));
        text->SetText(_element->Label);
    }
    // A single card shows no badge; its count text is still set below, but stays hidden with the
    // badge.
    if (stackBadge)
        stackBadge->SetActive(quantity > 1);
    if (stackCountText)
        stackCountText->SetText(std::to_string(quantity));
    if (artwork) {
        artwork->SetSprite(ResourcesManager::GetSpriteForElement(_element->Icon()));
        // An image without a sprite would show as a plain white block, so it is made clear
        // instead.
        artwork->SetColour(artwork->GetSprite() ? fw::Colour::White() : fw::Colour::Clear());
    }
}

} // namespace kestal
