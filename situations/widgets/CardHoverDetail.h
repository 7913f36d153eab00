#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <string>

namespace kestal {

namespace fw {
class UiRect;
} // namespace fw

class ElementStackSimple;

// A larger view of the card under the pointer, for players who need it: it
// follows the pointer, is kept wholly on screen and clear of the status
// bar, and never takes a tap. The game scene fills, shows and hides it as
// the highlighted card changes. It is the mouse's: a finger on the screen
// would hide the card under it, so a touch never brings it up.
class CardHoverDetail : public fw::Component {
public:
    // The display-only card it shows.
    fw::Ref<ElementStackSimple> card;
    // The bar along the screen's bottom it keeps above.
    fw::Ref<fw::UiRect> statusBar;

    void Populate(const std::string& elementId, int quantity);
    // Shows the card of the element at the pointer; no element, the drop
    // zone, or a finger on the screen hides it.
    void ShowElement(const std::string& elementId, int quantity);
    // Places it at the pointer, then switches it on.
    void Show();
    void Hide();
    // Moves it to a screen point (pixels, y up), held on screen.
    void PlaceAt(float screenX, float screenY);
};

} // namespace kestal
