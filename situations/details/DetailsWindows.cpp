/*
 * Passes each request for details to one of two windows and slides the other away when it doesn't
 * belong beside it. Cards, slots, decks and plain elements go to the token window, aspects to the
 * aspect window. Either reference may be empty, in which case that window's part is skipped.
 */
#include "situations/details/DetailsWindows.h"

#include "framework/GameObject.h"
#include "situations/details/AspectDetailsWindow.h"
#include "situations/details/TokenDetailsWindow.h"
#include "tabletop/cards/ElementStackToken.h"

namespace kestal {

// Turns the windows off directly, with no slide and no ClearContent, unlike HideDetails.
void DetailsWindows::SwitchOff() {
    if (tokenDetails) {
        tokenDetails->Owner().SetActive(false);
    }
    if (aspectDetails) {
        aspectDetails->Owner().SetActive(false);
    }
}

void DetailsWindows::HideDetails() {
    HideToken();
    HideAspect();
}

void DetailsWindows::ShowCardElementDetails(const Element& element, ElementStackToken& token) {
    // Returns before touching either window, so whatever is open stays open.
    if (token.Owner().Name() == DropZoneCardName) {
        return;
    }
    if (tokenDetails) {
        tokenDetails->ShowElementDetails(element, &token);
    }
    HideAspect();
}

void DetailsWindows::ShowElementDetails(const Element& element, bool fromDetailsWindow) {
    // An element that isn't an aspect goes to the token window without a card, whatever
    // fromDetailsWindow says.
    if (!element.IsAspect) {
        if (tokenDetails) {
            tokenDetails->ShowElementDetails(element, nullptr);
        }
        HideAspect();
        return;
    }
    if (aspectDetails) {
        // The flag is inverted: an aspect tapped inside the details window passes false for
        // noTokenDetails and so hangs under that window.
        aspectDetails->ShowAspectDetails(element, !fromDetailsWindow);
    }
    if (!fromDetailsWindow) {
        HideToken();
    } else if (tokenDetails) {
        // Restarts the idle time of the window above, so it doesn't slide away early from the
        // aspect hanging under it.
        tokenDetails->ResetTimer();
    }
}

void DetailsWindows::ShowSlotDetails(const SlotSpecification& slot, bool highlightGreedy,
                                     bool highlightConsumes) {
    if (tokenDetails) {
        tokenDetails->ShowSlotDetails(slot);
        tokenDetails->HighlightSlotIcon(highlightGreedy, highlightConsumes);
    }
    HideAspect();
}

void DetailsWindows::ShowDeckDetails(const IDeckSpec& deck, int deckQuantity) {
    if (tokenDetails) {
        tokenDetails->ShowDeckDetails(deck, deckQuantity);
    }
    HideAspect();
}

void DetailsWindows::HideAspect() {
    if (aspectDetails) {
        aspectDetails->Hide();
    }
}

void DetailsWindows::HideToken() {
    if (tokenDetails) {
        tokenDetails->Hide();
    }
}

} // namespace kestal
