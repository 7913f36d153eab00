#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Vec2.h"
#include "seams/IElementStack.h"
#include "viewkit/UIStyle.h"

#include <memory>
#include <vector>

namespace kestal {

namespace fw {
class UiRect;
} // namespace fw

// Lays a completed situation's cards out in a row about the row's middle:
// the fresh cards that keep first, then the fresh ones that decay, then the
// rest, from the right to the left, each in front of the one before. The
// cards stand side by side at the size they have in a slot, never on one
// another: a row longer than the room is drawn smaller as a whole. A fresh card lies face down until the
// player turns it.
class SituationResultsPositioning : public fw::Component {
public:
    // How near its place a shown card may be and stay where it is.
    static constexpr float StayWithin = 0.2f;

    // The room left between two cards.
    static constexpr float CardGap = 10.0f;
    // A card lying face down glows to be turned over, in the interface's
    // own light rather than the pink that marks where a dragged card may go.
    static constexpr fw::Colour FaceDownGlow = UIStyle::lightBlue;

    // The results row; its width less the margins is the room the cards
    // share.
    fw::Ref<fw::UiRect> rect;
    fw::Vec2 margin{50, 40};
    // The scale the cards are drawn at when the row has room for them.
    float cardScale = 1;

    void ReorderCards(const std::vector<std::shared_ptr<IElementStack>>& stacks);

    // Where the card at a place (from 1) of a row of count cards goes, from
    // the row's middle, in the row's own units.
    static float CardX(int place, int count);
    // The scale, up to the largest, that fits a row of count cards into
    // the room.
    static float RowScale(int count, float availableSpace, float largest = 1);
    // From one card's middle to the next one's.
    static float Pitch();
    // The stable order of the row: fresh and lasting, fresh and decaying,
    // the others.
    static std::vector<std::shared_ptr<IElementStack>>
    SortedForDisplay(const std::vector<std::shared_ptr<IElementStack>>& stacks);
};

} // namespace kestal
