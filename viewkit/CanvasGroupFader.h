#pragma once

#include "framework/Component.h"

#include <functional>

namespace kestal {

namespace fw {
class CanvasGroup;
} // namespace fw

// Fades a whole panel in and out through the canvas group on its object,
// and decides what becomes of the panel once it is invisible: switched off,
// destroyed, or kept switched on. One fade runs at a time; a new one stops
// the running one.
class CanvasGroupFader : public fw::Component {
public:
    using Callback = std::function<void()>;

    // Whether the panel catches the pointer while it fades.
    bool blockRaysDuringFade = false;
    bool destroyOnHide = false;
    bool keepActiveOnHide = false;
    // The seconds of a whole fade, from alpha 0 to 1 or back; a part of the
    // way takes its share.
    float durationTurnOn = 0.5f;
    float durationTurnOff = 0.25f;

    // Fades in (switching the panel on first). A panel already fully shown
    // is left as it is and its callback is not called.
    void Show(Callback onShown = {});
    // Fades out, or with instant at once (then without the callback). A
    // panel already invisible is left alone and its callback not called.
    void Hide(bool instant = false, Callback onHidden = {});
    // At once, stopping any fade; at 0 the panel stops catching the pointer
    // and is destroyed or switched off as set.
    void SetAlpha(float alpha);
    void SetInteractable(bool interactable);
    bool IsFading() const { return _isFading; }
    // The group on this object, added on first use when the panel has none.
    fw::CanvasGroup& Group();

private:
    fw::Task Fade(float target, float duration, Callback onDone);
    // SetAlpha without stopping fades.
    void ApplyAlpha(float alpha);

    bool _isFading = false;
};

} // namespace kestal
