#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "situations/notifier/IDetailsWindows.h"

namespace kestal {

class AspectDetailsWindow;
class TokenDetailsWindow;

// The pair of details windows the notifier hands its requests to. Every
// request for one window hides the other, except an aspect opened from the
// token details, which hangs under them and keeps them open as long.
class DetailsWindows : public fw::Component, public IDetailsWindows {
public:
    // The drop-zone stand-in on the table explains nothing.
    static constexpr const char* DropZoneCardName = "Card_dropzone";

    fw::Ref<TokenDetailsWindow> tokenDetails;
    fw::Ref<AspectDetailsWindow> aspectDetails;

    void SwitchOff() override;
    void HideDetails() override;
    void ShowCardElementDetails(const Element& element, ElementStackToken& token) override;
    void ShowElementDetails(const Element& element, bool fromDetailsWindow) override;
    void ShowSlotDetails(const SlotSpecification& slot, bool highlightGreedy,
                         bool highlightConsumes) override;
    void ShowDeckDetails(const IDeckSpec& deck, int deckQuantity) override;

private:
    void HideAspect();
    void HideToken();
};

} // namespace kestal
