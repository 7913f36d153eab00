/*
 * Lays slots out in rows from the top left and fits the grid's height and scrolling to the number
 * of rows. AddSlot and RetireSlot change only the list and the slot concerned; ReorderSlots then
 * recounts the rows, resizes the grid and sends the slots to their cells. PositionForIndex relies
 * on numPerRow and slotSpacing, so SetNumPerRow has to run before it whenever the width changes.
 */
#include "situations/slots/SlotGridManager.h"

#include "framework/GameObject.h"
#include "framework/TaskCoroutine.h"
#include "framework/Time.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/UiRect.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/RecipeSlotViz.h"

#include <algorithm>
#include <cmath>

namespace kestal {

namespace {

constexpr fw::Vec2 TopLeft{0.0f, 1.0f};

RecipeSlotViz* VizOf(RecipeSlot* slot) {
    return slot ? slot->viz.Get() : nullptr;
}

} // namespace

float SlotGridManager::Width() const {
    return rect ? rect->Size().x : 0.0f;
}

float SlotGridManager::Height() const {
    return rect ? rect->Size().y : 0.0f;
}

void SlotGridManager::SetNumPerRow() {
    const float width = Width();
    // The last slot in a row needs no gap after it, hence the one spacing added to the width. With
    // width 400, margin 10, slots 100 wide and spacing 20, 400 / 120 rounds down to 3 per row. The
    // minimum of 1 keeps a narrow grid from dividing by zero below.
    numPerRow = std::max(
        1, static_cast<int>(std::floor((width - 2 * margin.x + spacing.x) / (slotSize.x + spacing.x))));
    const int count = static_cast<int>(_slots.size());
    // Rounds up: 7 slots at 3 per row give (7 + 2) / 3 = 3 rows. An empty grid keeps one row.
    numRows = std::max(1, (count + numPerRow - 1) / numPerRow);
    slotSpacing = (width - 2 * margin.x) / static_cast<float>(numPerRow);
}

float SlotGridManager::HeightForRows(int rows) const {
    // Each row brings a gap and the last gap is taken off again: 3 rows of 100 with spacing 20 and
    // margin 10 need 20 + 360 - 20 = 360.
    return 2 * margin.y + (slotSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
}

fw::Vec2 SlotGridManager::PositionForIndex(int index) const {
    // Index 4 at 3 per row is column 1, row 1. The y below is negative because positions count
    // from the top left anchor and rows run downwards.
    const int column = index % numPerRow;
    const int row = index / numPerRow;
    return {2 * margin.x + slotSpacing * static_cast<float>(column) + slotSize.x / 2,
            -(slotSize.y / 2 + margin.y + (slotSize.y + spacing.y) * static_cast<float>(row))};
}

std::vector<RecipeSlot*> SlotGridManager::GetAllSlots() const {
    std::vector<RecipeSlot*> slots;
    for (const fw::Ref<RecipeSlot>& slot : _slots) {
        if (RecipeSlot* live = slot.Get()) {
            slots.push_back(live);
        }
    }
    return slots;
}

void SlotGridManager::AddSlot(RecipeSlot* slot) {
    RecipeSlotViz* viz = VizOf(slot);
    if (viz == nullptr || !rect) {
        return;
    }
    viz->Owner().SetParent(&rect->Owner(), false);
    fw::UiRect& slotRect = *viz->rectTrans;
    slotRect.SetLocalScale({1, 1, 1});
    slotRect.SetRotation(0.0f);
    // Anchors come before the position, which is measured from them.
    slotRect.SetAnchors(TopLeft, TopLeft);
    // The list does not hold the new slot yet, so its size is the index of the next cell.
    viz->SetPosition(PositionForIndex(static_cast<int>(_slots.size())));
    _slots.emplace_back(slot);
    if (Owner().IsActiveInHierarchy()) {
        viz->TriggerShowAnim();
    }
}

void SlotGridManager::RetireSlot(RecipeSlot* slot) {
    if (slot == nullptr) {
        return;
    }
    // Leaves the list at once, so a reorder during the hide clip already closes the gap. An
    // inactive grid skips the clip and retires the slot directly.
    std::erase_if(_slots, [slot](const fw::Ref<RecipeSlot>& held) { return held.Get() == slot; });
    RecipeSlotViz* viz = VizOf(slot);
    if (viz && Owner().IsActiveInHierarchy()) {
        viz->TriggerHideAnim();
    } else {
        slot->Retire();
    }
}

void SlotGridManager::ReorderSlots() {
    // Slots destroyed elsewhere are dropped first, or they would count towards the rows.
    std::erase_if(_slots, [](const fw::Ref<RecipeSlot>& held) { return !held; });
    const int rowsBefore = numRows;
    SetNumPerRow();
    if (numRows != rowsBefore) {
        const float height = HeightForRows(numRows);
        // An earlier resize must not go on pulling the height towards its old target.
        _resizing.Stop();
        if (Owner().IsActiveInHierarchy()) {
            _resizing = Run(AnimateHeight(height));
        } else {
            SetHeightAtTop(height);
            UpdateScrolling(height, ScrollChange::Any);
        }
    }
    const std::vector<RecipeSlot*> slots = GetAllSlots();
    if (slots.empty()) {
        return;
    }
    // A lone slot is placed relative to the middle of the grid instead of in the first column.
    if (slots.size() == 1) {
        if (RecipeSlotViz* viz = VizOf(slots.front())) {
            viz->SetPosition({Width() / 2 + SingleSlotOffset, PositionForIndex(0).y});
        }
        return;
    }
    // The first slot jumps to its cell rather than sliding; the loop below then finds it already
    // there and leaves it.
    if (RecipeSlotViz* first = VizOf(slots.front())) {
        first->SetPosition(PositionForIndex(0));
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        if (RecipeSlotViz* viz = VizOf(slots[i])) {
            viz->MoveToPosition(PositionForIndex(static_cast<int>(i)), slotMoveTransitionDuration);
        }
    }
}

void SlotGridManager::OnEnable() {
    SetNumPerRow();
    const float height = HeightForRows(numRows);
    SetHeightAtTop(height);
    UpdateScrolling(height, ScrollChange::Any);
}

void SlotGridManager::SetHeight(float height) {
    if (rect) {
        rect->SetSizeWithCurrentAnchors(fw::UiRect::Axis::Vertical, height);
    }
}

void SlotGridManager::SetHeightAtTop(float height) {
    SetHeight(height);
    if (rect) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0.0f});
    }
}

void SlotGridManager::UpdateScrolling(float height, ScrollChange allowed) {
    fw::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) {
        return;
    }
    const bool needed = scroll->ViewBounds().height < height;
    // Lets AnimateHeight split the switch in two. With a view of 300, growing to 360 turns
    // scrolling on before the growth starts, while shrinking to 240 turns it off only once the
    // height has settled.
    if ((needed && allowed == ScrollChange::OffOnly) || (!needed && allowed == ScrollChange::OnOnly)) {
        return;
    }
    scroll->vertical = needed;
    if (fw::Graphic* catcher = clickCatcher.Get()) {
        catcher->raycastTarget = needed;
    }
}

fw::Task SlotGridManager::AnimateHeight(float target) {
    UpdateScrolling(target, ScrollChange::OnOnly);
    const float start = Height();
    for (float elapsed = 0.0f; elapsed < sizeTransitionDuration;) {
        SetHeight(start + (target - start) * (elapsed / sizeTransitionDuration));
        co_await fw::NextFrame();
        elapsed += fw::Time::Delta();
    }
    // The loop's last step falls short of the full duration, so the exact height is set here.
    SetHeight(target);
    UpdateScrolling(target, ScrollChange::OffOnly);
}

} // namespace kestal
