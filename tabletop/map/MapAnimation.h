#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/Task.h"
#include "framework/gfx/Colour.h"

namespace kestal {

namespace fw {
class GameObject;
class Image;
class Particles;
} // namespace fw

// The fade of the map's background, as a tint over its own colour: in over two seconds as the map opens,
// out over one as it closes, then the map is switched on or off and
// onAnimDone says which. A second request while a fade runs is refused.
// The portal's motes rise where the fade starts from (the verb that opened
// the door, the door the player leaves by), spreading as the map opens until
// they reach its farthest corner.
class MapAnimation : public fw::Component {
public:
    fw::Signal<bool> onAnimDone;
    fw::Colour colorBeforeShow{0.0f, 1.0f, 0.0f, 1.0f};
    float durationShow = 2.0f;
    fw::Colour colorVisible{1.0f, 1.0f, 1.0f, 1.0f};
    float durationHide = 1.0f;
    fw::Colour colorAfterHidden{1.0f, 1.0f, 1.0f, 0.0f};
    fw::Ref<fw::Image> background;
    fw::Ref<fw::Particles> particles;
    // The motes' circle at the end of a showing, in the map's units.
    float particleTargetRadius = 0.0f;

    // Switched off until the first showing.
    void Init();
    // Not while a fade runs, and only toward the other state.
    bool CanShow(bool show) const;
    bool IsAnimating() const { return _isAnimating; }
    void Show(bool show);
    // The fade's centre: the origin's place, seen on the map.
    void SetCenterForEffect(const fw::GameObject& origin);

private:
    fw::Task DoAnim(float duration, fw::Colour colorA, fw::Colour colorB, bool shownAtEnd);

    bool _isAnimating = false;
};

} // namespace kestal
