/*
 * Multiplies the screen-size scale by a factor that is either set at once or eased over several
 * frames, and hands the matching strip width and font size to the windows. Each update advances a
 * running animation before the base scaler's handling runs, so the canvas gets that frame's
 * factor. A target scale from WideFrom up takes the fixed wide factor and lays everything out
 * again; a smaller one does so only when it leaves the wide layout.
 */
#include "viewkit/scaling/CanvasScaleManager.h"

#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/UiRect.h"
#include "viewkit/markers/NotifierWindowHolder.h"
#include "viewkit/markers/TabletopWindowContainer.h"
#include "viewkit/scaling/IScalableDetailsWindow.h"
#include "viewkit/scaling/IScalableWindow.h"

#include <algorithm>

namespace kestal {

void CanvasScaleManager::OnEnable() {
    fw::CanvasScaler::OnEnable();
    FindWindowHolders();
}

// Also looked for when first needed, for a scaler switched on before its
// canvas's children were built.
void CanvasScaleManager::FindWindowHolders() {
    // A reference that is already set is kept, so repeated calls only fill in what is still
    // missing.
    if (auto* container = Owner().GetInChildren<TabletopWindowContainer>(true);
        container && !windowLevelTransform) {
        windowLevelTransform = fw::Ref<fw::UiRect>(container->Get<fw::UiRect>());
    }
    if (auto* holder = Owner().GetInChildren<NotifierWindowHolder>(true); holder && !windowHolder) {
        windowHolder = fw::Ref<fw::GameObject>(&holder->Owner());
    }
}

void CanvasScaleManager::OnUpdate() {
    if (_animation) {
        _animation->elapsed += fw::Time::RealDelta();
        // A duration of zero or less gives t = 1, which ends the change in this frame and avoids
        // dividing by zero. With a duration of 0.1, going from 1.0 to 0.75, an elapsed time of
        // 0.05 gives t = 0.5 and a factor of 0.875.
        const float t = animDuration > 0.0f ? std::min(_animation->elapsed / animDuration, 1.0f) : 1.0f;
        scaleFactorFactor = _animation->from + (_animation->to - _animation->from) * t;
        if (t >= 1.0f) {
            _animation.reset();
        }
    }
    Handle();
}

void CanvasScaleManager::HandleScaleWithScreenSize() {
    if (fw::Canvas* canvas = TargetCanvas()) {
        const fw::Vec2 screen{static_cast<float>(fw::Display::ScreenWidth()),
                              static_cast<float>(fw::Display::ScreenHeight())};
        canvas->SetScaleFactor(ScaleFor(screen) * scaleFactorFactor);
    }
}

void CanvasScaleManager::SetScaleFactorFactor(float scale) {
    // A running animation has to go first, or the next update would overwrite the factor set here.
    // The floor of 0.01 keeps a zero or negative scale off the canvas.
    _animation.reset();
    scaleFactorFactor = std::max(scale, SmallestScaleFactor);
    HandleScaleWithScreenSize();
}

void CanvasScaleManager::SetTargetScaleFactor(float scale, bool doAnim) {
    // The wide case ignores doAnim and does not pass the scale on: a request for 2.5 gives a
    // factor of 1.25, a strip of 600 and a font size of 30.
    if (scale >= WideFrom) {
        wider = true;
        SetScaleFactorFactor(WideScaleFactor);
        Relayout(WideStripWidth, WideFontSize);
        return;
    }
    // Going from wide to, say, 1.0 puts the strip back to 450 and the font to 25 at once, even
    // when the scale itself is then eased.
    if (wider) {
        wider = false;
        Relayout(NormalStripWidth, NormalFontSize);
    }
    if (doAnim) {
        StartAnimation(std::max(scale, SmallestScaleFactor));
    } else {
        SetScaleFactorFactor(scale);
    }
}

// The change runs from the scale the canvas shows now, which may differ
// from the factor when the screen changed since the last frame.
void CanvasScaleManager::StartAnimation(float to) {
    const fw::Canvas* canvas = TargetCanvas();
    const float screenScale = ScaleFor(
        {static_cast<float>(fw::Display::ScreenWidth()), static_cast<float>(fw::Display::ScreenHeight())});
    // Dividing takes the screen's share back out of the canvas's scale: a canvas at 1.5 on a
    // screen scale of 1.2 starts from 1.25. Without a canvas or a positive screen scale the stored
    // factor is the start.
    const float from = canvas && screenScale > 0.0f ? canvas->ScaleFactor() / screenScale : scaleFactorFactor;
    _animation = Animation{from, to, 0.0f};
}

void CanvasScaleManager::ScaleWindow(fw::GameObject& child, float scale) {
    // A scale below WideFrom leaves the factor alone and affects only the layout. The strip is
    // resized before the window is laid out, and the other windows are not told.
    const bool wide = scale >= WideFrom;
    if (wide) {
        SetScaleFactorFactor(WideScaleFactor);
    }
    const float width = wide ? WideStripWidth : NormalStripWidth;
    if (fw::UiRect* level = SetStripWidth(width)) {
        LayOutWindow(child, *level, width, wide ? WideFontSize : NormalFontSize);
    }
}

fw::UiRect* CanvasScaleManager::SetStripWidth(float width) {
    FindWindowHolders();
    fw::UiRect* level = windowLevelTransform.Get();
    if (level) {
        level->SetOffsetMax({width, level->OffsetMax().y});
    }
    return level;
}

void CanvasScaleManager::LayOutWindow(fw::GameObject& window, fw::UiRect& level, float width,
                                      float fontSize) {
    if (auto* scalable = window.Get<IScalableWindow>()) {
        scalable->ScaleWindow(width, fontSize, level);
    }
}

void CanvasScaleManager::Relayout(float width, float fontSize) {
    if (fw::UiRect* level = SetStripWidth(width)) {
        for (const auto& child : level->Owner().Children()) {
            LayOutWindow(*child, *level, width, fontSize);
        }
    }
    // The details windows do not depend on the window level, so they get the font size even when
    // no strip was found.
    if (fw::GameObject* holder = windowHolder.Get()) {
        for (auto* details : holder->GetAllInChildren<IScalableDetailsWindow>(true)) {
            details->SetDescriptionMaxFontSize(fontSize);
        }
    }
}

} // namespace kestal
