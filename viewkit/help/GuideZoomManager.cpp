/*
 * Turns raw touches into page sizes on each update: two fingers go to Pinch, one to Tap, and both
 * end in SetContentSize, which holds the limits and refits the page. Separately, a subscription to
 * the shared pinch recogniser switches the scroll view off and on again.
 */
#include "viewkit/help/GuideZoomManager.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/input/Touches.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/UiRect.h"
#include "viewkit/widgets/ScaleToFitParent.h"

#include <algorithm>

namespace kestal {

void GuideZoomManager::ResetGuide() {
    currentZoom = 0.0f;
    targetZoom = 0.0f;
    if (fw::UiRect* page = content.Get()) {
        page->SetAnchoredPosition3D({});
    }
    // The clamp keeps a curve that overshoots within the limits. With the default limits, a curve
    // value of 0 gives 1055 by 700 and 0.5 gives 1777.5 by 1164.
    const float at = std::clamp(zoomCurve.Evaluate(0.0f), 0.0f, 1.0f);
    SetContentSize({widthMin + (widthMax - widthMin) * at, heightMin + (heightMax - heightMin) * at});
}

void GuideZoomManager::SetContentSize(fw::Vec2 size) {
    fw::UiRect* page = content.Get();
    if (!page) {
        return;
    }
    // Each side is clamped by itself, so one can stop at its limit while the other still changes.
    page->SetSizeDelta({std::clamp(size.x, widthMin, widthMax), std::clamp(size.y, heightMin, heightMax)});
    // The page inside follows in this frame, not the next.
    for (auto* fit : page->Owner().GetAllInChildren<ScaleToFitParent>(true)) {
        fit->Fit();
    }
}

// The recogniser outlives this component; its handlers hold only a weak
// reference and are removed when it goes.
void GuideZoomManager::OnStart() {
    const fw::Ref<GuideZoomManager> self(this);
    _pinchSubscription = fw::EventSystem::Pinch().Subscribe(
        [self](const fw::PinchRecognizer&) {
            fw::ScrollRect* scroll = self ? self->scrollRect.Get() : nullptr;
            if (scroll && scroll->IsActiveAndEnabled()) {
                // Movement is stopped before the view is disabled, so no leftover glide carries on
                // once it is enabled again.
                scroll->StopMovement();
                scroll->SetEnabled(false);
            }
        },
        [self](const fw::PinchRecognizer&) {
            if (fw::ScrollRect* scroll = self ? self->scrollRect.Get() : nullptr) {
                scroll->SetEnabled(true);
            }
        });
}

void GuideZoomManager::OnDestroy() {
    // Empty if OnStart never ran.
    if (_pinchSubscription) {
        fw::EventSystem::Pinch().Unsubscribe(*_pinchSubscription);
    }
}

void GuideZoomManager::OnUpdate() {
    const auto& touches = fw::Touches::All();
    // Exactly two: with three or more fingers neither gesture runs.
    if (touches.size() == 2) {
        Pinch();
    } else if (touches.size() == 1) {
        Tap();
    }
}

// Fingers closing by d pixels shrink both sides by d times the multiplier,
// so the page's proportions drift between the limits.
void GuideZoomManager::Pinch() {
    const fw::UiRect* page = content.Get();
    if (!page) {
        return;
    }
    const auto& touches = fw::Touches::All();
    const fw::Touches::Touch& first = touches[0];
    const fw::Touches::Touch& second = touches[1];
    // Position less delta is where each finger was before its last move.
    const float before = fw::Vec2::Distance(first.position - first.delta, second.position - second.delta);
    const float now = fw::Vec2::Distance(first.position, second.position);
    // Fingers closing from 200 to 190 pixels apart give 10 * 5 = 50, so a 1500 by 1000 page
    // becomes 1450 by 950.
    const float shrink = (before - now) * zoomMult;
    SetContentSize(page->SizeDelta() - fw::Vec2{shrink, shrink});
}

void GuideZoomManager::Tap() {
    const fw::Touches::Touch& touch = fw::Touches::All().front();
    const fw::UiRect* page = content.Get();
    // A tap counts when the finger lifts. Taps on the page buttons are left out, so turning pages
    // quickly does not zoom.
    if (!touch.ended || !page || IsOverAButton(touch.position)) {
        return;
    }
    const double now = fw::Time::RealSinceStart();
    // A tap this late only starts a new wait. The initial minus infinity makes the very first tap
    // fall here.
    if (now - lastTouch >= interval) {
        lastTouch = now;
        return;
    }
    // Compares the width alone with the midpoint, 1777.5 by default, since a pinch can leave any
    // size in between.
    const bool small = page->SizeDelta().x <= (widthMin + widthMax) / 2.0f;
    SetContentSize(small ? fw::Vec2{widthMax, heightMax} : fw::Vec2{widthMin, heightMin});
}

bool GuideZoomManager::IsOverAButton(fw::Vec2 screen) const {
    for (const fw::UiHit& hit : fw::EventSystem::RaycastAll(screen)) {
        for (const fw::Ref<fw::GameObject>* button : {&prevButton, &nextButton}) {
            const fw::GameObject* target = button->Get();
            // The ray may hit a child of the button, such as its label, so children count as the
            // button.
            if (hit.object && target && (hit.object == target || hit.object->IsChildOf(*target))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace kestal
