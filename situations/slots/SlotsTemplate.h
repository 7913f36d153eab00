#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"
#include "tabletop/cards/CardTemplate.h"

#include <algorithm>

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class OngoingSlotManager;
class StartingSlotsManager;
struct Placement;

// The recipe slot's and the deck view's templates, and the two slot areas
// of a situation window, built in code in the units of the window's canvas.
//
// A slot is a dark card-sized well with its label along its foot and its
// greedy and consumes marks at its top corner; a card in it is scaled to
// fill it. Its touch area never drops below a finger's size, however small
// the window is drawn.
class SlotsTemplate {
public:
    // A card's shape, large enough that the name on a card in it reads on
    // a phone at every interface size once the window has shrunk to fit a
    // short screen.
    static constexpr fw::Vec2 SlotSize{140.0f, 216.0f};
    // The grid's room around and between the slots: four slots, the most a
    // verb and the cards in it open, share one row of the window, and the
    // marks standing out of a slot's top corner are not cut off.
    static constexpr fw::Vec2 GridMargin{10.0f, 14.0f};
    static constexpr fw::Vec2 GridSpacing{20.0f, 20.0f};
    // A card in a slot is drawn at the slot's size.
    static constexpr float CardScale =
        std::min(SlotSize.x / CardTemplate::CardSize.x, SlotSize.y / CardTemplate::CardSize.y);
    static constexpr int SlotCornerRadius = 8;
    static constexpr float SlotRim = 3.0f;
    static constexpr float GlowSpread = 10.0f;
    static constexpr float LabelFontSize = 24.0f;
    static constexpr float LabelMinFontSize = 16.0f;
    static constexpr float IconSize = 40.0f;
    static constexpr float IconFontSize = 28.0f;
    static constexpr float ShowSeconds = 0.25f;
    static constexpr float HideSeconds = 0.2f;
    // A slot grows from, and shrinks to, this scale as it shows and hides.
    static constexpr float HiddenScale = 0.6f;

    static constexpr fw::Vec2 DeckSize{50.0f, 76.0f};
    static constexpr int DeckViews = 3;
    static constexpr float CountdownRingSize = 132.0f;
    // The running slot stands this far right of the area's middle, clear of
    // the ring, drawn smaller than a starting slot so that the row of stored
    // cards fits under it.
    static constexpr float SlotHolderShift = 30.0f;
    static constexpr float SlotHolderScale = 0.75f;
    static constexpr float CountdownFontSize = 30.0f;
    static constexpr float StoredRowHeight = 64.0f;

    static constexpr fw::Colour Well = fw::Colour::FromBytes(16, 30, 44);
    static constexpr fw::Colour LabelColour = fw::Colour::FromBytes(200, 214, 222);
    static constexpr fw::Colour GreedyMark = fw::Colour::FromBytes(255, 89, 99);
    static constexpr fw::Colour ConsumesMark = fw::Colour::FromBytes(255, 234, 119);
    static constexpr fw::Colour RingTrack = fw::Colour::FromBytes(22, 38, 52);

    // Registers the slot's and the deck view's templates.
    static void Register();
    // The starting slots' scroll view filling the placement, its grid and
    // its manager; the manager is initialised by the window.
    static StartingSlotsManager* BuildStartingSlots(fw::GameObject& parent, const Placement& placement);
    // The running recipe's area: the place of its slot, the countdown ring
    // and time, the row of stored cards and the deck views.
    static OngoingSlotManager* BuildOngoingSlots(fw::GameObject& parent, const Placement& placement);

private:
    static void BuildSlot(fw::GameObject& root);
    static void BuildDeckView(fw::GameObject& root);
};

} // namespace kestal
