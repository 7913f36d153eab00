#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/ui/PointerHandlers.h"

#include <memory>

namespace kestal {

namespace fw {
class Image;
class Text;
} // namespace fw

class IDeckSpec;

// One deck a running recipe draws from: the deck's card back and, for more
// than one draw, the number of draws. A tap explains the deck.
class DeckEffectView : public fw::Component,
                       public fw::IPointerEnterHandler,
                       public fw::IPointerExitHandler,
                       public fw::IPointerClickHandler {
public:
    static constexpr const char* TemplateName = "DeckEffectView";
    static constexpr const char* NamePrefix = "DeckEffectView - ";
    static constexpr const char* HoverSound = "TokenHover";

    fw::Ref<fw::Image> deckBack;
    fw::Ref<fw::Text> deckQuantity;

    void PopulateDisplay(std::shared_ptr<const IDeckSpec> deck, int quantity);
    const IDeckSpec* Deck() const { return _deckSpec.get(); }
    int Quantity() const { return _quantity; }

    void OnPointerEnter(fw::PointerEventData& event) override;
    void OnPointerExit(fw::PointerEventData& event) override;
    void OnPointerClick(fw::PointerEventData& event) override;

private:
    std::shared_ptr<const IDeckSpec> _deckSpec;
    int _quantity = 0;
};

} // namespace kestal
