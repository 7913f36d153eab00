/*
 * Fades the map's ground by tinting it each frame in a coroutine, while the motes' circle grows or
 * shrinks with it. Callers test CanShow, then call SetCenterForEffect, then Show, which makes no
 * check of its own. The owner's active flag doubles as the record of whether the map is shown.
 */
#include "tabletop/map/MapAnimation.h"

#include "framework/GameObject.h"
#include "framework/TaskCoroutine.h"
#include "framework/Time.h"
#include "framework/anim/Particles.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace kestal {
namespace {

fw::Colour Mix(const fw::Colour& from, const fw::Colour& to, float share) {
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
            from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
}

} // namespace

void MapAnimation::Init() {
    Owner().SetActive(false);
}

bool MapAnimation::CanShow(bool show) const {
    // A closing map stays active until its fade ends, so the flag alone could not tell a running
    // fade from a map at rest; _isAnimating covers that.
    return !_isAnimating && show != Owner().IsActiveSelf();
}

void MapAnimation::SetCenterForEffect(const fw::GameObject& origin) {
    fw::Particles* motes = particles.Get();
    const fw::UiRect* from = origin.Get<fw::UiRect>();
    const fw::UiRect* ground = background ? background->Owner().Get<fw::UiRect>() : nullptr;
    if (!motes || !from || !ground)
        return;
    // Through the screen: the origin may lie on another canvas or plane.
    const fw::Camera& camera = *fw::Camera::Main();
    const fw::Vec3 onScreen = camera.WorldToScreen(from->WorldPosition());
    const auto onMap = camera.ScreenToWorldOnPlane(onScreen.XY(), ground->WorldPosition().z);
    // A point behind the camera, or one with no match on the ground's plane, leaves the earlier
    // centre and radius in place.
    if (onScreen.z <= 0.0f || !onMap)
        return;
    fw::UiRect* motesRect = motes->Owner().Get<fw::UiRect>();
    motesRect->SetWorldPosition(*onMap);
    const fw::Vec2 centre = motesRect->LocalPosition().XY();
    const fw::Vec2 half = ground->Size() / 2.0f;
    // Distance from the centre to the farthest corner. On a ground of 1000 by 600 with the centre
    // at (100, -50), that is hypot(600, 350), about 695.
    particleTargetRadius = std::hypot(half.x + std::abs(centre.x), half.y + std::abs(centre.y));
}

void MapAnimation::Show(bool show) {
    Owner().SetActive(true);
    if (fw::Particles* motes = particles.Get())
        motes->Play();
    if (show)
        Run(DoAnim(durationShow, colorBeforeShow, colorVisible, true));
    else
        Run(DoAnim(durationHide, colorVisible, colorAfterHidden, false));
}

fw::Task MapAnimation::DoAnim(float duration, fw::Colour colorA, fw::Colour colorB, bool shownAtEnd) {
    _isAnimating = true;
    // A fade of no length ends at once, never dividing by its zero.
    for (float elapsed = 0.0f; elapsed < duration; elapsed += fw::Time::Delta()) {
        if (fw::Image* image = background.Get())
            image->SetTint(Mix(colorA, colorB, std::clamp(elapsed / duration, 0.0f, 1.0f)));
        // The motes spread over the first two thirds of a showing, and draw
        // back into their centre as the map closes.
        if (fw::Particles* motes = particles.Get()) {
            // Over a two-second showing the circle is at three quarters after one second and full
            // after about 1.33.
            const float spread = std::clamp(elapsed / duration * 1.5f, 0.0f, 1.0f);
            motes->radius = particleTargetRadius * (shownAtEnd ? spread : 1.0f - spread);
        }
        co_await fw::NextFrame();
    }
    if (fw::Particles* motes = particles.Get())
        motes->Stop();
    // The loop stops before its share reaches 1, so the exact end colour is set here.
    if (fw::Image* image = background.Get())
        image->SetTint(colorB);
    Owner().SetActive(shownAtEnd);
    // Cleared before the signal, so a listener can already start the opposite fade.
    _isAnimating = false;
    onAnimDone.Emit(shownAtEnd);
}

} // namespace kestal
