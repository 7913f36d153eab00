#pragma once

#include "content/model/Element.h"
#include "content/model/IDeckSpec.h"
#include "content/model/SlotSpecification.h"
#include "seams/ViewTypes.h"

namespace kestal {

// The token and aspect details windows, which explain a card, an aspect, a
// slot or a deck and keep each other from showing unrelated things side by
// side. The notifier hands every details request to them as it came.
class IDetailsWindows {
public:
    virtual ~IDetailsWindows() = default;

    // Both windows off, as the game scene starts.
    virtual void SwitchOff() = 0;
    virtual void HideDetails() = 0;
    virtual void ShowCardElementDetails(const Element& element, ElementStackToken& token) = 0;
    virtual void ShowElementDetails(const Element& element, bool fromDetailsWindow) = 0;
    virtual void ShowSlotDetails(const SlotSpecification& slot, bool highlightGreedy,
                                 bool highlightConsumes) = 0;
    virtual void ShowDeckDetails(const IDeckSpec& deck, int deckQuantity) = 0;
};

} // namespace kestal
