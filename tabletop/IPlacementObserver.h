#pragma once

#include "framework/gfx/Rect.h"

namespace kestal {

// Hears the choreographer's search for a free place on the table, in the
// table's own coordinates, so a developer overlay can draw it.
class IPlacementObserver {
public:
    virtual ~IPlacementObserver() = default;

    // The place first asked for, and whether a token already lies there.
    virtual void SearchBegan(const fw::Rect& firstChoice, bool taken) = 0;
    // A place tried after the first one.
    virtual void PlaceChecked(const fw::Rect& place) = 0;
    // Where the token goes.
    virtual void SearchEnded(const fw::Rect& finalPlace) = 0;
};

} // namespace kestal
