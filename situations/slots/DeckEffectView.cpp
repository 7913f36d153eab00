/*
 * Shows one deck and its number of draws, and keeps both so that a later tap can pass them to the
 * notifier. PopulateDisplay may be called again to reuse the view for another deck. Hovering
 * changes only the tint of the card back.
 */
#include "situations/slots/DeckEffectView.h"

#include "content/model/IDeckSpec.h"
#include "content/services/Registry.h"
#include "engine/SoundEffects.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "seams/INotifier.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/UIStyle.h"

#include <string>

namespace kestal {

// A null deck is accepted: the id is then empty, and the sprite and the object's name are still
// set from it.
void DeckEffectView::PopulateDisplay(std::shared_ptr<const IDeckSpec> deck, int quantity) {
    _deckSpec = std::move(deck);
    _quantity = quantity;
    const std::string id = _deckSpec ? _deckSpec->Id() : std::string();
    if (fw::Image* back = deckBack.Get()) {
        back->SetSprite(ResourcesManager::GetSpriteForCardBack(id));
    }
    if (fw::Text* number = deckQuantity.Get()) {
        // The number is hidden for a single draw, though its text is written either way.
        number->Owner().SetActive(quantity > 1);
        number->SetText(std::to_string(quantity));
    }
    Owner().SetName(NamePrefix + id + " - " + std::to_string(quantity));
}

void DeckEffectView::OnPointerEnter(fw::PointerEventData&) {
    SoundEffects::Play(HoverSound);
    if (fw::Image* back = deckBack.Get()) {
        back->SetColour(UIStyle::aspectHover);
    }
}

void DeckEffectView::OnPointerExit(fw::PointerEventData&) {
    if (fw::Image* back = deckBack.Get()) {
        back->SetColour(fw::Colour::White());
    }
}

// Does nothing when no notifier is registered or the view has no deck.
void DeckEffectView::OnPointerClick(fw::PointerEventData&) {
    const auto notifier = Registry().TryRetrieve<INotifier>();
    if (notifier && _deckSpec) {
        notifier->ShowDeckDetails(*_deckSpec, _quantity);
    }
}

} // namespace kestal
