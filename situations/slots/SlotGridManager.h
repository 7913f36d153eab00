#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"
#include "framework/gfx/Vec2.h"

#include <vector>

namespace kestal {

namespace fw {
class Graphic;
class ScrollRect;
class UiRect;
} // namespace fw

class RecipeSlot;

// The starting slots laid out in rows inside a scroll view. The grid grows
// (animated while it is shown) to hold its rows, and scrolls only when its
// rows are taller than the view. Slots are placed by their centres from the
// grid's top-left corner; a single slot stands in the middle.
class SlotGridManager : public fw::Component {
public:
    static constexpr fw::Vec2 DefaultSlotSize{80.0f, 120.0f};
    static constexpr fw::Vec2 DefaultSpacing{20.0f, 20.0f};
    static constexpr fw::Vec2 DefaultMargin{20.0f, 40.0f};
    static constexpr float DefaultTransitionSeconds = 0.2f;
    // A lone slot stands this far right of the grid's middle.
    static constexpr float SingleSlotOffset = 5.0f;

    // The grid's content, anchored at the top left of the scroll view.
    fw::Ref<fw::UiRect> rect;
    fw::Ref<fw::ScrollRect> scrollRect;
    // Catches drags over the gaps between slots while the grid scrolls.
    fw::Ref<fw::Graphic> clickCatcher;
    fw::Vec2 slotSize = DefaultSlotSize;
    fw::Vec2 spacing = DefaultSpacing;
    // At the sides, and at the top and bottom.
    fw::Vec2 margin = DefaultMargin;
    float sizeTransitionDuration = DefaultTransitionSeconds;
    float slotMoveTransitionDuration = DefaultTransitionSeconds;
    int numPerRow = 1;
    int numRows = 1;
    // The current column pitch.
    float slotSpacing = 0.0f;

    // The slot's visual joins the grid after the others; it fades in when
    // the grid is shown.
    void AddSlot(RecipeSlot* slot);
    // It leaves the grid, through its hide clip when the grid is shown.
    void RetireSlot(RecipeSlot* slot);
    // Every slot to its place, the grid to its height.
    void ReorderSlots();
    void SetNumPerRow();
    std::vector<RecipeSlot*> GetAllSlots() const;

    float Width() const;
    float HeightForRows(int rows) const;
    // Where the slot with that index stands, from the grid's top left.
    fw::Vec2 PositionForIndex(int index) const;
    float Height() const;

protected:
    void OnEnable() override;

private:
    // Which way an update may switch scrolling while the height animates.
    enum class ScrollChange { Any, OnOnly, OffOnly };

    void SetHeightAtTop(float height);
    void SetHeight(float height);
    void UpdateScrolling(float height, ScrollChange allowed);
    fw::Task AnimateHeight(float target);

    std::vector<fw::Ref<RecipeSlot>> _slots;
    fw::TaskHandle _resizing;
};

} // namespace kestal
