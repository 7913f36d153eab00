#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Vec2.h"
#include "seams/IElementStack.h"

#include <memory>
#include <vector>

namespace kestal {

namespace fw {
class UiRect;
} // namespace fw

// Lays a completed situation's cards out in a fanned row: the fresh cards
// that keep first, then the fresh ones that decay, then the rest, from the
// right of the row to its anchor, each in front of the one before. A fresh
// card lies face down until the player turns it.
class SituationResultsPositioning : public fw::Component {
public:
    // How near its place a shown card may be and stay where it is.
    static constexpr float StayWithin = 0.2f;

    // The results row; its width less the margins is the room the cards
    // share.
    fw::Ref<fw::UiRect> rect;
    fw::Vec2 margin{50, 40};

    void ReorderCards(const std::vector<std::shared_ptr<IElementStack>>& stacks);

    // Where the card at a place (from 1) of a row of count cards goes.
    static float CardX(int place, int count, float availableSpace);
    // The stable order of the row: fresh and lasting, fresh and decaying,
    // the others.
    static std::vector<std::shared_ptr<IElementStack>>
    SortedForDisplay(const std::vector<std::shared_ptr<IElementStack>>& stacks);

private:
    float availableSpace = 0;
    float xStart = 0;
};

} // namespace kestal
