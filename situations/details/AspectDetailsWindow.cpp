/*
 * Fills and places the window for a single aspect. A request stores the aspect and calls Show, and
 * the base class calls back for the content, at once or during the refresh. Only then is the panel
 * sized and placed, since its height depends on the text.
 */
#include "situations/details/AspectDetailsWindow.h"

#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "situations/details/TokenDetailsWindow.h"
#include "situations/widgets/BackgroundAdjusterForText.h"
#include "viewkit/ResourcesManager.h"

namespace kestal {

void AspectDetailsWindow::ShowAspectDetails(const Element& shown, bool noTokenDetails) {
    if (element && element->Id == shown.Id && IsShown() && _noTokenDetails == noTokenDetails) {
        return;
    }
    // A copy, because a refresh may read the element after the caller's reference has gone.
    element = std::make_shared<const Element>(shown);
    _noTokenDetails = noTokenDetails;
    Show();
}

void AspectDetailsWindow::UpdateContent() {
    if (!element) {
        return;
    }
    ShowImage(ResourcesManager::GetSpriteForAspect(element->Icon()));
    // The word "aspect" stands above the name, in its own localised line.
    ShowText(element->Label, element->Description);
    // Adjusted after the text is set and before Place, which reads the resulting height.
    if (BackgroundAdjusterForText* background = adjuster.Get()) {
        background->Adjust();
    }
    Place();
}

void AspectDetailsWindow::ClearContent() {
    element.reset();
}

void AspectDetailsWindow::Place() {
    fw::Vec2 position = posNoTokenDetails;
    if (!_noTokenDetails) {
        if (const TokenDetailsWindow* token = tokenDetailsHeight.Get()) {
            const fw::Vec2 tokenPosition = token->Owner().Get<fw::UiRect>()->AnchoredPosition();
            // Down is negative: a token panel at y -20 and 400 high puts this one at -430.
            position = {tokenPosition.x, tokenPosition.y - GapUnderTokenDetails - token->PanelHeight()};
        }
    }
    fw::UiRect& panel = *Owner().Get<fw::UiRect>();
    panel.SetAnchoredPosition(position);
    if (const BackgroundAdjusterForText* background = adjuster.Get()) {
        panel.SetSizeDelta({panel.SizeDelta().x, headHeight + background->BackgroundHeight()});
    }
}

} // namespace kestal
