/*
 * Records a placement search as it runs and draws it over the table when it ends. Attach registers
 * the view as the choreographer's observer; the three search callbacks only fill the public
 * fields, and SearchEnded then calls Redraw. Redraw keeps nothing between calls: it destroys the
 * marks, which are children of the overlay, and builds them anew from the fields. The
 * choreographer is held weakly, and OnDestroy takes the observer back from it if it is still
 * there.
 */
#include "devtools/views/ChoreographerDebugView.h"

#include "framework/GameObject.h"
#include "framework/TaskCoroutine.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "tabletop/Choreographer.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"

namespace kestal {

namespace {

constexpr fw::Colour Cyan{0, 1, 1, 1};
constexpr fw::Colour Red{1, 0, 0, 1};
constexpr fw::Colour Grey{0.5f, 0.5f, 0.5f, 1};
constexpr fw::Colour HalfYellow{1, 1, 0, 0.5f};
constexpr fw::Colour Green{0, 1, 0, 1};

} // namespace

ChoreographerDebugView* ChoreographerDebugView::Attach(std::shared_ptr<Choreographer> choreographer,
                                                       TabletopTokenContainer& table) {
    fw::GameObject* overlay = Piece(ObjectName, table.Owner(), Placement::Centred({}, {}));
    auto* view = overlay->AddComponent<ChoreographerDebugView>();
    view->_choreographer = choreographer;
    view->_table = &table;
    choreographer->SetPlacementObserver(view);
    return view;
}

// The final place of the search before stays in finalRect until SearchEnded replaces it.
void ChoreographerDebugView::SearchBegan(const fw::Rect& firstChoice, bool taken) {
    targetRect = firstChoice;
    tokenOverlaps = taken;
    checkedPoints.clear();
    checkedRects.clear();
}

// Both lists grow together, so the point at an index is the centre of the rectangle at the same
// index.
void ChoreographerDebugView::PlaceChecked(const fw::Rect& place) {
    checkedRects.push_back(place);
    checkedPoints.push_back(place.Center());
}

void ChoreographerDebugView::SearchEnded(const fw::Rect& finalPlace) {
    finalRect = finalPlace;
    hasDebugData = true;
    Redraw();
}

void ChoreographerDebugView::Redraw() {
    for (const auto& piece : Owner().Children())
        piece->Destroy();
    // The last place among the table's children puts the overlay over tokens added since the last
    // draw: with 5 children it gets index 4.
    Owner().SetSiblingIndex(static_cast<int>(Owner().Parent()->Children().size()) - 1);
    if (showCurrent && _table) {
        for (const DraggableToken* token : _table->GetTokens()) {
            const fw::UiRect& rect = token->RectTransform();
            const fw::Vec2 centre = rect.AnchoredPosition();
            // The anchored position is used as the token's centre, while a Rect starts at its
            // corner: a token at (100, 50) sized 40 by 60 gives a rectangle from (80, 20).
            Outline(
                {centre.x - rect.Size().x / 2, centre.y - rect.Size().y / 2, rect.Size().x, rect.Size().y},
                Cyan);
        }
    }
    // Until a first search has ended there are no places to show, only the token outlines.
    if (!hasDebugData)
        return;
    // The places tried go under the rest, or they would hide the first choice.
    for (const fw::Rect& rect : checkedRects)
        Fill(rect, HalfYellow);
    for (const fw::Vec2 point : checkedPoints)
        Fill({point.x - PointRadius, point.y - PointRadius, 2 * PointRadius, 2 * PointRadius}, Cyan,
             static_cast<int>(PointRadius));
    Outline(targetRect, tokenOverlaps ? Red : Grey);
    // Drawn last, so where the first choice was also the final place, green covers the red or
    // grey.
    Outline(finalRect, Green);
}

void ChoreographerDebugView::InitKill(float duration) {
    Run(Kill(duration));
}

// Tokens move all the time; their outlines follow.
void ChoreographerDebugView::OnUpdate() {
    // Without showCurrent the marks stay as the last search left them and cost nothing per frame.
    if (showCurrent)
        Redraw();
}

void ChoreographerDebugView::OnDestroy() {
    if (const auto choreographer = _choreographer.lock())
        choreographer->SetPlacementObserver(nullptr);
}

fw::Task ChoreographerDebugView::Kill(float duration) {
    co_await fw::Seconds(duration);
    Owner().Destroy();
}

// The four bars lie inside the rectangle: one from x 10 with width 100 has its left bar at 10 to
// 13 and its right bar at 107 to 110. They overlap at the corners, which would show with a
// see-through colour.
void ChoreographerDebugView::Outline(const fw::Rect& rect, fw::Colour colour) {
    Fill({rect.x, rect.y, rect.width, LineWidth}, colour);
    Fill({rect.x, rect.Max().y - LineWidth, rect.width, LineWidth}, colour);
    Fill({rect.x, rect.y, LineWidth, rect.height}, colour);
    Fill({rect.Max().x - LineWidth, rect.y, LineWidth, rect.height}, colour);
}

void ChoreographerDebugView::Fill(const fw::Rect& rect, fw::Colour colour, int radius) {
    Picture("Mark", Owner(), Placement::Centred(rect.Center(), {rect.width, rect.height}), colour, radius);
}

} // namespace kestal
