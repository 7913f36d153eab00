/*
 * Drives a list of highlight places from two sources. Element ids from callers or from a drag are
 * matched to a place, which is lit or unlit immediately. Stack notifications merely set a stale
 * flag, and the next late update asks the tabletop for the aspects in play and shows or hides
 * every held place. Initialise has to run first, since it makes both subscriptions and fills the
 * list.
 */
#include "tabletop/highlights/HighlightLocationsController.h"

#include "content/services/Registry.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/GameObject.h"
#include "seams/ITabletopManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/highlights/HighlightLocation.h"
#include "tabletop/tokens/DraggableToken.h"

#include <algorithm>

namespace kestal {

void HighlightLocationsController::Initialise(StackManagersCatalogue& catalogue) {
    // A second call drops the earlier subscription first, so this object is not left registered
    // with a catalogue it no longer tracks.
    if (_catalogue)
        _catalogue->Unsubscribe(this);
    _catalogue = &catalogue;
    catalogue.Subscribe(this);
    _dragState = DraggableToken::onChangeDragState().Connect(
        [this](bool dragging) { HandleDragStateChanged(dragging); });
    for (HighlightLocation* location : Owner().GetAllInChildren<HighlightLocation>(true)) {
        AddHighlightLocation(*location);
        // Hidden even when AddHighlightLocation turned it down as a duplicate, so an unheld place
        // does not stay visible.
        location->HideCompletely(1.0f);
    }
    // Makes the next late update work out presence without waiting for a first stack change.
    _presenceStale = true;
}

void HighlightLocationsController::OnDestroy() {
    if (_catalogue)
        _catalogue->Unsubscribe(this);
    _catalogue = nullptr;
}

void HighlightLocationsController::AddHighlightLocation(HighlightLocation& location) {
    const bool taken =
        std::any_of(_highlightLocations.begin(), _highlightLocations.end(), [&](const auto& held) {
            // Two places with the same interacting id count as duplicates even if their presence
            // ids differ, and the first one added wins. The null test skips references whose place
            // is gone.
            return held.Get() == &location || (held && held->HighlightWhileElementIdInteracting ==
                                                           location.HighlightWhileElementIdInteracting);
        });
    if (!taken)
        _highlightLocations.emplace_back(&location);
}

HighlightLocation* HighlightLocationsController::Matching(const std::string& elementId) const {
    if (elementId.empty())
        return nullptr;
    // Either id of a place can match, so the first held place wins when one place's interacting id
    // is another's presence id.
    for (const auto& location : _highlightLocations)
        if (location && location->Matches(elementId))
            return location.Get();
    return nullptr;
}

void HighlightLocationsController::ActivateMatchingHighlightLocation(const std::string& elementId) {
    if (HighlightLocation* location = Matching(elementId))
        location->HighlightForInteracted(InteractionFadeSeconds);
}

void HighlightLocationsController::DeactivateMatchingHighlightLocation(const std::string& elementId) {
    // A carried card lets the pointer through, so the pointer seems to
    // leave it as soon as it moves; its place stays lit until it is let go.
    if (!_carriedElementId.empty() && elementId == _carriedElementId)
        return;
    if (HighlightLocation* location = Matching(elementId))
        location->HideForNoInteraction();
}

void HighlightLocationsController::DeactivateHighlightLocations() {
    for (const auto& location : _highlightLocations)
        if (location)
            location->HideForNoInteraction();
}

void HighlightLocationsController::ActivateOnlyMatchingHighlightLocation(const std::string& elementId) {
    DeactivateHighlightLocations();
    ActivateMatchingHighlightLocation(elementId);
}

// On a phone no pointer hovers: the card in the finger lights its place
// for as long as it is carried, the face-down ones excepted.
void HighlightLocationsController::HandleDragStateChanged(bool dragging) {
    if (!dragging) {
        // The id is moved out and cleared before the call below; were it still set,
        // DeactivateMatchingHighlightLocation would take the card as carried and return without
        // unlighting its place.
        const std::string carried = std::move(_carriedElementId);
        _carriedElementId.clear();
        DeactivateMatchingHighlightLocation(carried);
        return;
    }
    // The cast gives null for a dragged token that is not a card, and for no token.
    const auto* card = dynamic_cast<const ElementStackToken*>(DraggableToken::itemBeingDragged.Get());
    if (!card || !card->IsFront())
        return;
    _carriedElementId = card->EntityId();
    // A place already lit by hovering is left as it is, which avoids replaying the sound and
    // restarting the fade.
    const HighlightLocation* location = Matching(_carriedElementId);
    if (location && !location->HighlightingForInteraction())
        ActivateOnlyMatchingHighlightLocation(_carriedElementId);
}

void HighlightLocationsController::NotifyStacksChanged() {
    _presenceStale = true;
}

void HighlightLocationsController::OnLateUpdate() {
    if (_presenceStale)
        UpdatePresence();
}

void HighlightLocationsController::UpdatePresence() {
    // Cleared before the work, so a change reported during it marks presence stale again for a
    // later update.
    _presenceStale = false;
    const auto tabletop = Registry().TryRetrieve<ITabletopManager>();
    if (!tabletop)
        return;
    const AspectsInContext aspects = tabletop->GetAspectsInContext(std::make_shared<AspectsDictionary>());
    const auto& extant = aspects.AspectsExtant();
    for (const auto& location : _highlightLocations) {
        if (!location)
            continue;
        // A zero duration matters because this runs again after later stack changes: a place
        // already showing stays at full alpha instead of blinking. Without an extant set, every
        // place loses its presence display.
        if (extant && extant->Contains(location->DisplayWhileElementIdPresent))
            location->DisplayForPresence(0.0f);
        else
            location->HideForNoPresence();
    }
}

} // namespace kestal
