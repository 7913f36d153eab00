/*
 * Fills a display card and places it by the pointer, within limits worked out in screen pixels.
 * ShowElement decides between hiding and the sequence of Populate, then Show; Show moves the card
 * before switching it on, so it doesn't appear at its former place.
 */
#include "situations/widgets/CardHoverDetail.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Input.h"
#include "framework/input/Touches.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/ElementStackSimple.h"
#include "tabletop/cards/ElementStackToken.h"

#include <algorithm>

namespace kestal {

void CardHoverDetail::Populate(const std::string& elementId, int quantity) {
    if (card) {
        card->Populate(elementId, quantity);
    }
}

void CardHoverDetail::ShowElement(const std::string& elementId, int quantity) {
    if (elementId.empty() || elementId == ElementStackToken::DropZoneId || fw::Touches::Count() > 0) {
        Hide();
        return;
    }
    Populate(elementId, quantity);
    Show();
}

void CardHoverDetail::Show() {
    PlaceAt(fw::Input::PointerX(), fw::Input::PointerY());
    Owner().SetActive(true);
}

void CardHoverDetail::Hide() {
    Owner().SetActive(false);
}

void CardHoverDetail::PlaceAt(float screenX, float screenY) {
    fw::UiRect& rect = *Owner().Get<fw::UiRect>();
    const fw::Canvas* canvas = Owner().GetInParent<fw::Canvas>();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // The rectangle's own units become pixels through its local scale and the canvas scale; the x
    // scale serves both axes, so the card must be scaled evenly.
    const fw::Vec2 size = rect.Size() * rect.LocalScale().x * scale;
    const float bar = statusBar ? statusBar->Size().y * scale : 0.0f;
    const float width = static_cast<float>(fw::Display::ScreenWidth());
    // On a screen 1920 wide, a card 300 wide is held between 300 and 1620: a pointer at 1900 gives
    // 1620, one at 100 gives 300. Vertically the status bar's height is added to the lower bound.
    const float height = static_cast<float>(fw::Display::ScreenHeight());
    // The card is kept a whole card's size from the edges (a narrow screen
    // gives the lower bound).
    const fw::Vec2 screen{std::max(size.x, std::min(screenX, width - size.x)),
                          std::max(size.y + bar, std::min(screenY, height - size.y))};
    fw::GameObject* parent = Owner().Parent();
    const fw::UiRect* parentRect = parent != nullptr ? parent->Get<fw::UiRect>() : nullptr;
    if (parentRect == nullptr) {
        return;
    }
    // When the point has no match on the parent's plane, the card stays where it was.
    if (auto world = parentRect->ScreenToWorldOnPlane(screen)) {
        rect.SetWorldPosition(*world);
    }
}

} // namespace kestal
