#include "tabletop/Choreographer.h"

#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "seams/ISituationAnchor.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace kestal {
namespace {

fw::Rect CenteredRect(fw::Vec2 centre, fw::Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Grid offsets around the wanted point, nearest ring first; within a ring
// rows alternate below and above, and columns right and left (or run only
// to the right).
std::vector<fw::Vec2> SearchOffsets(bool stackBothSides) {
    struct Candidate {
        int ring;
        fw::Vec2 offset;
    };
    std::vector<Candidate> candidates;
    const int rows = 2 * Choreographer::maxGridIterations + 1;
    for (int row = 0; row < rows; ++row) {
        const int dy = (row % 2 == 1 ? -1 : 1) * ((row + 1) / 2);
        for (int column = 0; column < rows; ++column) {
            const int dx = stackBothSides ? (column % 2 == 1 ? 1 : -1) * ((column + 1) / 2) : column + 1;
            const int ring = std::max(std::abs(dx), std::abs(dy));
            if (ring > 0)
                candidates.push_back({ring, fw::Vec2(static_cast<float>(dx), static_cast<float>(dy))});
        }
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& nearer, const Candidate& farther) { return nearer.ring < farther.ring; });
    std::vector<fw::Vec2> offsets;
    for (const Candidate& candidate : candidates)
        offsets.push_back(candidate.offset);
    return offsets;
}

} // namespace

Choreographer::Choreographer(TabletopTokenContainer& tabletop) : _tabletop(&tabletop) {}

TabletopTokenContainer& Choreographer::Tabletop() const {
    TabletopTokenContainer* table = _tabletop.Get();
    if (table == nullptr)
        throw std::logic_error("The choreographer's table is gone");
    return *table;
}

void Choreographer::ArrangeTokenOnTable(ElementStackToken& card, Context context) {
    ArrangeTokenOnTable(card, context, card.lastTablePos, false, true);
}

// A verb token nobody kept goes back near where it was picked up, as a card
// does, rather than to the middle of the table, where the player would have
// to look for it.
void Choreographer::ArrangeTokenOnTable(ISituationAnchor& verbToken, Context context) {
    DraggableToken* token = verbToken.AsDraggableToken();
    if (token == nullptr)
        return;
    TabletopTokenContainer& table = Tabletop();
    const fw::Vec2 lastPlace = token->lastTablePos.value_or(fw::Vec2{});
    token->Owner().SetParent(&table.Owner(), false);
    token->RectTransform().SetAnchoredPosition(GetFreeTokenPosition(*token, lastPlace, true));
    table.DisplayHere(*token, context, true);
}

void Choreographer::ArrangeTokenOnTable(ElementStackToken& card, Context context, std::optional<fw::Vec2> pos,
                                        bool pushOthers, bool stackBothSides) {
    Tabletop().GetElementStacksManager().AcceptStack(card.SharedStack(), context);
    const fw::Rect table = Tabletop().GetRect();
    const fw::Vec2 place =
        pos && pushOthers ? fw::Vec2{std::clamp(pos->x, table.x + TableInset, table.Max().x - TableInset),
                                     std::clamp(pos->y, table.y + TableInset, table.Max().y - TableInset)}
                          : GetFreeTokenPosition(card, pos.value_or(fw::Vec2{}), stackBothSides);
    fw::UiRect& rect = card.RectTransform();
    rect.SetAnchoredPosition(place);
    card.lastTablePos = place;
    rect.SetRotation(0.0f);
    card.DisplayAtTableLevel();
    card.FlipToFaceUp(true);
    card.SnapToGrid();
}

fw::Vec2 Choreographer::GetFreeTokenPosition(const DraggableToken& token, fw::Vec2 centerPos,
                                             bool stackBothSides) const {
    const fw::Rect table = Tabletop().GetRect();
    const fw::Vec2 size = token.RectTransform().Size();
    const fw::Vec2 clamped{std::clamp(centerPos.x, table.x + TableInset, table.Max().x - TableInset),
                           std::clamp(centerPos.y, table.y + TableInset, table.Max().y - TableInset)};
    if (IsLegalPosition(CenteredRect(clamped, size), token))
        return clamped;
    for (const fw::Vec2 offset : SearchOffsets(stackBothSides)) {
        const fw::Vec2 point = clamped + offset.Scaled(GridStep);
        if (IsLegalPosition(CenteredRect(point, size), token))
            return point;
    }
    return clamped;
}

bool Choreographer::CanTokenBeIgnored(const DraggableToken& token, const DraggableToken& ignoreToken) {
    return &token == &ignoreToken || token.IsBeingAnimated || token.Defunct() || token.IsInAir ||
           token.NoPush;
}

bool Choreographer::IsLegalPosition(const fw::Rect& rect, const DraggableToken& ignoreToken) const {
    if (!Tabletop().GetRect().Contains(rect.Center()))
        return false;
    for (const DraggableToken* other : Tabletop().GetTokens()) {
        if (CanTokenBeIgnored(*other, ignoreToken))
            continue;
        const fw::Rect occupied =
            CenteredRect(other->RectTransform().AnchoredPosition(), other->RectTransform().Size());
        if (rect.Overlaps(occupied))
            return false;
    }
    return true;
}

fw::Vec2 Choreographer::GetTablePosForWorldPos(fw::Vec3 world) const {
    const fw::UiRect& table = *Tabletop().Get<fw::UiRect>();
    return table.ScreenToLocal(table.WorldToScreen(world)).value_or(fw::Vec2{});
}

} // namespace kestal
