/*
 * Sorts the stacks into display groups, scales the row to the room it has and puts each card at
 * its computed place. ReorderCards drives the rest: SortedForDisplay gives the order, RowScale the
 * size, CardX the position. Nothing is remembered between calls, so a changed set of cards is laid
 * out again from the whole list.
 */
#include "situations/results/SituationResultsPositioning.h"

#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/CardTemplate.h"
#include "tabletop/cards/ElementStackToken.h"

#include <algorithm>

namespace kestal {

namespace {

// A stack without a source counts as not fresh, so it lands in the last group and is turned face
// up.
bool IsFresh(const IElementStack& stack) {
    const std::shared_ptr<Source> source = stack.StackSource();
    return source && source->SourceType == SourceType::Fresh;
}

// Decay is asked of fresh stacks only; a decaying card that is not fresh is still in group 2.
int DisplayGroup(const IElementStack& stack) {
    if (!IsFresh(stack)) {
        return 2;
    }
    return stack.Decays() ? 1 : 0;
}

} // namespace

std::vector<std::shared_ptr<IElementStack>>
SituationResultsPositioning::SortedForDisplay(const std::vector<std::shared_ptr<IElementStack>>& stacks) {
    std::vector<std::shared_ptr<IElementStack>> sorted = stacks;
    std::ranges::stable_sort(sorted, {}, [](const auto& stack) { return DisplayGroup(*stack); });
    return sorted;
}

float SituationResultsPositioning::Pitch() {
    return CardTemplate::CardSize.x + CardGap;
}

// With three cards, place 1 is at (2 - 1) pitches, place 2 at 0 and place 3 at -1, so the row
// stays centred. Two cards sit at +0.5 and -0.5.
float SituationResultsPositioning::CardX(int place, int count) {
    return (static_cast<float>(count + 1) / 2 - static_cast<float>(place)) * Pitch();
}

// A row has one gap fewer than it has cards, hence the gap taken off. No cards give a negative
// length and the largest scale, which also avoids dividing by zero. A length of 800 in a room of
// 400 gives 0.5.
float SituationResultsPositioning::RowScale(int count, float availableSpace, float largest) {
    const float length = static_cast<float>(count) * Pitch() - CardGap;
    return length > 0 ? std::min(largest, std::max(availableSpace, 0.0f) / length) : largest;
}

void SituationResultsPositioning::ReorderCards(const std::vector<std::shared_ptr<IElementStack>>& stacks) {
    const std::vector<std::shared_ptr<IElementStack>> sorted = SortedForDisplay(stacks);
    // These are bare pointers; the shared pointers in sorted keep the cards alive until the method
    // ends.
    std::vector<ElementStackToken*> cards;
    for (const auto& stack : sorted) {
        if (auto* card = dynamic_cast<ElementStackToken*>(stack.get())) {
            cards.push_back(card);
        }
    }
    const int count = static_cast<int>(cards.size());
    const bool rowShown = Owner().IsActiveInHierarchy();
    if (fw::UiRect* row = rect.Get()) {
        const float scale = RowScale(count, row->Size().x - 2 * margin.x, cardScale);
        row->SetLocalScale({scale, scale, 1});
    }

    std::string order = "Reorder Results: ";
    for (int place = 1; place <= count; ++place) {
        ElementStackToken& card = *cards[static_cast<std::size_t>(place - 1)];
        const fw::Vec2 target{CardX(place, count), 0};
        fw::UiRect& cardRect = card.RectTransform();
        const bool shown = rowShown && card.Owner().IsActiveInHierarchy();
        // A hidden card is placed in any case; the tolerance spares only a visible card that is
        // already about where it belongs.
        if (!shown || fw::Vec2::Distance(cardRect.AnchoredPosition(), target) > StayWithin) {
            cardRect.SetAnchoredPosition(target);
        }
        card.Owner().SetSiblingIndex(place - 1);
        // A fresh card is a surprise the player turns over.
        if (IsFresh(card)) {
            card.SetGlowColor(FaceDownGlow);
            card.FlipToFaceDown(true);
        } else {
            card.FlipToFaceUp(rowShown);
        }
        order += card.EntityId() + " (" + Source::TypeName(card.StackSource()) + ") ";
    }
    fw::GameLog::Log(order, fw::MessageLevel::Info);
}

} // namespace kestal
