/*
 * Each update judges once whether the two ends of the tab are in view, then sets the fades, the up
 * and down arrows and any held scrolling from that judgement. The fades double as memory:
 * JudgeEnds starts from what ShowFades last showed, so an end with no card to judge by stays as it
 * was. The arrow signals connected in OnStart only set flags, and OnUpdate does the scrolling.
 */
#include "viewkit/widgets/ScrollRectSwitchExtensions.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/UiRect.h"
#include "viewkit/scaling/RendererExtensions.h"
#include "viewkit/widgets/HoldButton.h"

#include <algorithm>

namespace kestal {

namespace {

bool IsShown(const fw::Ref<fw::GameObject>& fade) {
    return fade && fade->IsActiveSelf();
}

void Show(const fw::Ref<fw::GameObject>& fade, bool shown) {
    if (fade) {
        fade->SetActive(shown);
    }
}

} // namespace

void ScrollRectSwitchExtensions::OnStart() {
    if (fw::ScrollRect* scroll = scrollRect.Get(); scroll && !scrollRectTransform) {
        scrollRectTransform = fw::Ref<fw::UiRect>(scroll->Get<fw::UiRect>());
    }
    if (!hold) {
        return;
    }
    // The member pointer lets one lambda serve both arrows, each with its own flag. Without hold,
    // neither arrow is listened to.
    auto listen = [this](const fw::Ref<HoldButton>& arrow, bool ScrollRectSwitchExtensions::*held) {
        if (HoldButton* button = arrow.Get()) {
            _arrowConnections.push_back(button->onDown.Connect([this, held] { this->*held = true; }));
            _arrowConnections.push_back(button->onUp.Connect([this, held] { this->*held = false; }));
        }
    };
    listen(arrowUp, &ScrollRectSwitchExtensions::upDown);
    listen(arrowDown, &ScrollRectSwitchExtensions::downDown);
}

bool ScrollRectSwitchExtensions::Qualifies(const fw::GameObject& child) const {
    // Positions are about to change, so no child is fit to judge by.
    if (refreshPending && refreshPending()) {
        return false;
    }
    return child.IsActiveInHierarchy() && !child.IsPendingDestroy() &&
           (!isTokenAtRest || isTokenAtRest(child));
}

bool ScrollRectSwitchExtensions::IsWhollyInView(const fw::GameObject& child) const {
    const fw::UiRect* rect = child.Get<fw::UiRect>();
    // A child without a rectangle counts as out of view, which shows the fade at its end.
    return rect && RendererExtensions::IsFullyVisibleFrom(*rect, RendererExtensions::CameraFor(*rect),
                                                          scrollRectTransform.Get());
}

// An end whose fade is off counts as in view until a card says otherwise.
ScrollRectSwitchExtensions::EndsInView ScrollRectSwitchExtensions::JudgeEnds() const {
    EndsInView ends{!IsShown(fadeUp), !IsShown(fadeDown)};
    const fw::GameObject* container = tabletop.Get();
    if (!container || container->ChildCount() == 0 || !allowFadeChange) {
        return ends;
    }
    const auto& children = container->Children();
    if (Qualifies(*children.front())) {
        ends.first = IsWhollyInView(*children.front());
    }
    // Searches from the back, so a last card on the move is passed over: of A, B and C with C
    // moving, B decides.
    const auto last = std::find_if(children.rbegin(), children.rend(),
                                   [this](const auto& child) { return Qualifies(*child); });
    if (last != children.rend()) {
        ends.last = IsWhollyInView(**last);
    }
    return ends;
}

void ScrollRectSwitchExtensions::ShowFades(const EndsInView& ends) {
    // Up and left share the first end, down and right the last, so one judgement serves vertical
    // and horizontal tabs.
    Show(fadeUp, !ends.first);
    Show(fadeLeft, !ends.first);
    Show(fadeDown, !ends.last);
    Show(fadeRight, !ends.last);
}

void ScrollRectSwitchExtensions::DriveArrow(HoldButton* arrow, bool endInView, bool held, float direction) {
    if (!arrow) {
        return;
    }
    arrow->SetInteractable(!endInView);
    fw::ScrollRect* scroll = scrollRect.Get();
    if (!held || !scroll) {
        return;
    }
    // Upwards is positive: from 0.5, a frame of 0.01 seconds leads to 0.52. Real time is used, and
    // vPos changes only while an arrow is held.
    vPos = scroll->NormalizedPosition().y + direction * HeldArrowSpeed * fw::Time::RealDelta();
    // Other movement types may carry the position past 0 or 1.
    if (scroll->movementType == fw::MovementType::Clamped) {
        vPos = std::clamp(vPos, 0.0f, 1.0f);
    }
    scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, vPos});
}

void ScrollRectSwitchExtensions::EnableSideArrows() {
    HoldButton* left = arrowLeft.Get();
    HoldButton* right = arrowRight.Get();
    const fw::GameObject* container = tabletop.Get();
    if (!left || !right || !container) {
        return;
    }
    // Cards on the move count here too, since isTokenAtRest is not asked.
    const auto cards =
        std::count_if(container->Children().begin(), container->Children().end(), [this](const auto& child) {
            return child->IsActiveSelf() && !child->IsPendingDestroy() && child->GetByTypeName(childType);
        });
    left->SetInteractable(cards > 1);
    right->SetInteractable(cards > 1);
}

void ScrollRectSwitchExtensions::OnUpdate() {
    if (!scrollRect) {
        return;
    }
    // Has to come before ShowFades, which overwrites the state it starts from. The arrows scroll
    // afterwards, so the fades follow that movement in the next update.
    const EndsInView ends = JudgeEnds();
    ShowFades(ends);
    DriveArrow(arrowUp.Get(), ends.first, upDown, 1.0f);
    DriveArrow(arrowDown.Get(), ends.last, downDown, -1.0f);
    EnableSideArrows();
}

// With allowFadeChange off, the fades then stay hidden and the up and down arrows are disabled,
// because a hidden fade is read as an end in view.
void ScrollRectSwitchExtensions::HideAllFade() {
    for (const auto* fade : {&fadeUp, &fadeDown, &fadeLeft, &fadeRight}) {
        Show(*fade, false);
    }
}

} // namespace kestal
