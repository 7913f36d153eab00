/*
 * Holds the drop zone card's answers that need more than a fixed value: its empty illuminations,
 * its way back to the table and its clicks.
 */
#include "tabletop/cards/DropZoneToken.h"

#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/ui/PointerEventData.h"
#include "seams/INotifier.h"
#include "tabletop/Choreographer.h"

namespace kestal {

const kestal::IlluminateLibrarian& DropZoneToken::IlluminateLibrarian() const {
    // Cleared on each call, so anything written through an earlier reference is gone by the next
    // read.
    _noIlluminations = {};
    return _noIlluminations;
}

kestal::IlluminateLibrarian& DropZoneToken::IlluminateLibrarian() {
    _noIlluminations = {};
    return _noIlluminations;
}

void DropZoneToken::InteractWithTokenDroppedOn(ISituationAnchor&) {
    SetReturn(false, "Tried to drop on non-compatible token, return to tabletop");
    ReturnToTabletop(Context(Context::ActionSource::PlayerDrag));
}

void DropZoneToken::ReturnToTabletop(Context context) {
    Registry().Retrieve<Choreographer>()->ArrangeTokenOnTable(*this, context, lastTablePos, false, true);
}

void DropZoneToken::OnPointerClick(fw::PointerEventData& event) {
    if (event.clickCount > 1) {
        // The first click of a double click set this flag; the later one takes it back and hides
        // the details.
        singleClickPending = false;
        if (Notifier())
            Notifier()->HideDetails();
        return;
    }
    singleClickPending = true;
    if (!IsInRecipeSlot())
        Owner().SetLast();
}

void DropZoneToken::Populate() {
    InitialiseIfStackIsNew();
    ShowGlow(false, false);
}

} // namespace kestal
