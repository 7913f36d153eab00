/*
 * Fades a panel by the alpha of its canvas group, at once through SetAlpha or over several frames
 * through the Fade task. Show and Hide choose between the two, and both ways end in ApplyAlpha,
 * which decides whether the panel catches the pointer and what becomes of its object.
 */
#include "viewkit/CanvasGroupFader.h"

#include "framework/GameObject.h"
#include "framework/MathUtilities.h"
#include "framework/Task.h"
#include "framework/Time.h"
#include "framework/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace kestal {

fw::CanvasGroup& CanvasGroupFader::Group() {
    fw::CanvasGroup* group = Get<fw::CanvasGroup>();
    return group != nullptr ? *group : *Owner().AddComponent<fw::CanvasGroup>();
}

void CanvasGroupFader::SetInteractable(bool interactable) {
    fw::CanvasGroup& group = Group();
    group.interactable = interactable;
    group.blocksRaycasts = interactable;
}

void CanvasGroupFader::SetAlpha(float alpha) {
    StopAllTasks();
    // A stopped Fade never reaches its own line that clears the flag.
    _isFading = false;
    ApplyAlpha(alpha);
}

// Fade ends with this rather than SetAlpha, whose StopAllTasks would hit the very task that is
// running, before its callback is called.
void CanvasGroupFader::ApplyAlpha(float alpha) {
    Group().SetAlpha(alpha);
    // An invisible panel never catches the pointer, even one kept switched
    // on: it would block whatever lies below it.
    const bool visible = !fw::Approximately(alpha, 0.0f);
    SetInteractable(visible);
    if (visible) {
        return;
    }
    // Destroying wins when keepActiveOnHide is set too.
    if (destroyOnHide) {
        Owner().Destroy();
    } else if (!keepActiveOnHide) {
        Owner().SetActive(false);
    }
}

void CanvasGroupFader::Show(Callback onShown) {
    if (durationTurnOn <= 0.0f) {
        // Switched on too, or a panel that was off would never appear.
        Owner().SetActive(true);
        SetAlpha(1.0f);
        if (onShown) {
            onShown();
        }
        return;
    }
    if (!Owner().IsActiveSelf()) {
        Owner().SetActive(true);
        // Starts from nothing whatever alpha the panel was left with. One switched off at alpha 1
        // would otherwise skip both the fade and the callback below.
        Group().SetAlpha(0.0f);
    }
    if (Group().Alpha() < 1.0f) {
        StopAllTasks();
        Run(Fade(1.0f, durationTurnOn, std::move(onShown)));
    }
}

void CanvasGroupFader::Hide(bool instant, Callback onHidden) {
    // A panel that is not active has nothing to show fading, so it goes straight to 0. This path
    // calls the callback even with instant set.
    if (durationTurnOff <= 0.0f || !Owner().IsActiveInHierarchy()) {
        SetAlpha(0.0f);
        if (onHidden) {
            onHidden();
        }
        return;
    }
    if (Group().Alpha() <= 0.0f) {
        return;
    }
    StopAllTasks();
    if (instant) {
        SetAlpha(0.0f);
    } else {
        Run(Fade(0.0f, durationTurnOff, std::move(onHidden)));
    }
}

fw::Task CanvasGroupFader::Fade(float target, float duration, Callback onDone) {
    fw::CanvasGroup& group = Group();
    const float start = group.Alpha();
    _isFading = true;
    group.interactable = blockRaysDuringFade;
    group.blocksRaycasts = blockRaysDuringFade;
    // Example: showing from alpha 0.4 with 0.5 s for a whole fade takes 0.6 * 0.5 = 0.3 s.
    duration *= std::abs(target - start);
    for (float time = 0.0f; time <= duration; time += fw::Time::Delta()) {
        // With a duration of 0 the loop still runs once, and the test avoids dividing 0 by 0.
        const float done = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
        group.SetAlpha(start + done * (target - start));
        co_await fw::NextFrame();
    }
    _isFading = false;
    // The last step may stop short of the target, so it is set exactly here.
    ApplyAlpha(target);
    if (onDone) {
        onDone();
    }
}

} // namespace kestal
