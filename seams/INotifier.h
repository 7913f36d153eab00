#pragma once

#include "content/model/Element.h"
#include "content/model/IDeckSpec.h"
#include "content/model/SlotSpecification.h"
#include "content/services/ServiceName.h"
#include "seams/ViewTypes.h"

#include <string>

namespace kestal {

// Where a burnt picture's pivot sits: its centre on the token, or its lower left corner.
enum class ImageLayoutConfig { CenterOnToken = 0, LowerLeftCorner = 1 };

// The notification service of the game scene: toasts, the message log, the
// details windows, the save-error window and image burns.
class INotifier {
public:
    virtual ~INotifier() = default;

    virtual void PushTextToLog(const std::string& text) = 0;
    virtual void HideDetails() = 0;
    virtual void ShowNotificationWindow(const std::string& title, const std::string& description,
                                        bool duplicatesAllowed = true) = 0;
    virtual void ShowCardElementDetails(const Element& element, ElementStackToken& token) = 0;
    virtual void ShowElementDetails(const Element& element, bool fromDetailsWindow = false) = 0;
    virtual void ShowSlotDetails(const SlotSpecification& slot, bool highlightGreedy,
                                 bool highlightConsumes) = 0;
    virtual void ShowDeckDetails(const IDeckSpec& deck, int deckQuantity) = 0;
    virtual void ShowSaveError(bool on) = 0;
    virtual void ShowImageBurn(const std::string& spriteName, DraggableToken* token, float duration,
                               float scale, ImageLayoutConfig alignment) = 0;
};

KESTAL_SERVICE_NAME(INotifier)

} // namespace kestal
