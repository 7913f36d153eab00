#include "tabletop/map/MapAnimation.h"

#include "framework/GameObject.h"
#include "framework/TaskCoroutine.h"
#include "framework/Time.h"
#include "framework/ui/Image.h"

#include <algorithm>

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
    return !_isAnimating && show != Owner().IsActiveSelf();
}

void MapAnimation::Show(bool show) {
    Owner().SetActive(true);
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
        co_await fw::NextFrame();
    }
    if (fw::Image* image = background.Get())
        image->SetTint(colorB);
    Owner().SetActive(shownAtEnd);
    _isAnimating = false;
    onAnimDone.Emit(shownAtEnd);
}

} // namespace kestal
