#pragma once

#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/gfx/Rect.h"
#include "tabletop/containers/AbstractTokenContainer.h"

#include <vector>

namespace kestal {

class CanvasGroupFader;
class TabletopBackground;

// The table: the free cards and verb tokens of a run, placed by their
// anchored positions in this container's own coordinates. Cards may be
// dragged and merged here; a token dropped on the bare table, or on a token
// it cannot merge with, lies where it was let go and pushes aside what lies
// under it. While a card is dragged, the twins it could merge with, the
// open windows' slots and the verb tokens that would take it glow. A tap on
// the bare table closes the open windows, or else the details.
class TabletopTokenContainer : public AbstractTokenContainer {
public:
    // The surface whose drops and taps this container answers.
    fw::Ref<TabletopBackground> _background;

    bool AllowDrag() const override { return true; }
    bool AllowStackMerge() const override { return true; }
    virtual bool IsTabletop() const { return true; }
    // A tab of a bar was tapped; the table itself has no tabs.
    virtual void TabClick(int) {}
    // The "tabletop" stacks model (a unique card retires its copies here)
    // and the subscriptions to the background and to dragging.
    void Initialise() override;

    // A child where it is in the world, unturned, snapped to the grid and
    // lying at table level.
    void DisplayHere(DraggableToken& token, Context context, bool allowUpdate) override;
    using AbstractTokenContainer::DisplayHere;
    // The verb token shown here, pushing aside what lies under it.
    void DisplaySituationTokenOnTable(DraggableToken& token, Context context);
    // The dropped card or verb token lies where it was let go, and what it
    // covers is pushed aside.
    void TryMoveAsideFor(ElementStackToken& potentialUsurper, DraggableToken& incumbent,
                         bool& incumbentMoved) override;
    void TryMoveAsideFor(SituationToken& potentialUsurper, DraggableToken& incumbent,
                         bool& incumbentMoved) override;
    // "x_y" of the token's local position.
    std::string GetSaveLocationInfoForDraggable(DraggableToken& token) override;

    // Every token lying here, in child order.
    std::vector<DraggableToken*> GetTokens() const;
    fw::Rect GetRect() const;
    // Fades the whole table in or out (the map visit hides it).
    void Show(bool show);
    fw::Ref<CanvasGroupFader> canvasGroupFader;

    // Throws std::logic_error for a dragged thing that is neither a card
    // nor a verb token.
    void HandleOnTableDropped();
    void HandleOnTableClicked();
    void HandleDragStateChanged(bool isDragging);
    void ShowDestinationsForStack(ElementStackToken& dragged, bool show);

private:
    fw::Connection _dropped;
    fw::Connection _clicked;
    fw::Connection _dragState;
};

} // namespace kestal
