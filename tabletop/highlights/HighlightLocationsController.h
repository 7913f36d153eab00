#pragma once

#include "content/services/ServiceName.h"
#include "engine/IStacksChangeSubscriber.h"
#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace kestal {

class HighlightLocation;
class StackManagersCatalogue;

// Owns the marked places of the table cloth. Cards tell it when they are
// selected, hovered, left or retired, and it lights the one place that
// belongs to that card; after any change of any stack it shows the places
// whose card or aspect is in play (the table and every situation, storage
// included). A burst of stack changes (a load, stacking every card) is
// counted once, at the end of the frame. A carried card keeps its place lit
// until it is let go.
class HighlightLocationsController : public fw::Component, public IStacksChangeSubscriber {
public:
    static constexpr float InteractionFadeSeconds = 0.5f;

    // Subscribes to the catalogue (which must outlive this) and takes every
    // location among its children, all hidden.
    void Initialise(StackManagersCatalogue& catalogue);
    // Ignored when a location already held lights for the same card.
    void AddHighlightLocation(HighlightLocation& location);
    void DeactivateHighlightLocations();
    void ActivateMatchingHighlightLocation(const std::string& elementId);
    void DeactivateMatchingHighlightLocation(const std::string& elementId);
    void ActivateOnlyMatchingHighlightLocation(const std::string& elementId);
    void NotifyStacksChanged() override;

    const std::vector<fw::Ref<HighlightLocation>>& Locations() const { return _highlightLocations; }

    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    HighlightLocation* Matching(const std::string& elementId) const;
    void UpdatePresence();
    void HandleDragStateChanged(bool dragging);

    std::vector<fw::Ref<HighlightLocation>> _highlightLocations;
    StackManagersCatalogue* _catalogue = nullptr;
    bool _presenceStale = false;
    std::string _carriedElementId;
    fw::Connection _dragState;
};

KESTAL_SERVICE_NAME(HighlightLocationsController)

} // namespace kestal
