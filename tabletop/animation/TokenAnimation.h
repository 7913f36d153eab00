#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/gfx/Vec3.h"

#include <functional>

namespace kestal {

class DraggableToken;
class ISituationAnchor;

// One flight of a token across its container: added to the token's object,
// set up, started, and gone once the token has arrived. The position eases
// out (fast at first, slowing to a stop); the scale eases from its start
// value over the first share of the flight and towards its end value over
// the last share. While it flies the token takes no pointer input and the
// table's searches look through it.
//
// Set up in this order: add the component, set onAnimDone, SetPositions,
// SetScaling, StartAnim.
class TokenAnimation : public fw::Component {
public:
    // Raised on arrival when the token is a verb token.
    std::function<void(ISituationAnchor&)> onAnimDone;

    void SetPositions(fw::Vec3 startPos, fw::Vec3 endPos, float zPos);
    // Each scaling takes scaleDuration of the flight (0..1); with both ends
    // scaled, each takes at most half.
    void SetScaling(float scaleStart, float scaleEnd, float scaleDuration);
    virtual void StartAnim(float duration);
    bool IsRunning() const { return _isRunning; }
    virtual fw::Vec3 startPos() const { return _startPosition; }
    virtual fw::Vec3 endPos() const { return _endPosition; }
    float Duration() const { return _duration; }

protected:
    void OnUpdate() override;
    // Switched off mid-flight (its token switched off or destroyed), the
    // flight ends at once, so no token is left half-scaled or untouchable.
    void OnDisable() override;
    virtual void FireCompleteEvent();

    DraggableToken* Token() const { return _token.Get(); }

private:
    void Step();
    void Complete();
    // The token's own scale times the animated factor.
    void ApplyScale(float factor);

    fw::Ref<DraggableToken> _token;
    fw::Vec3 _startPosition;
    fw::Vec3 _endPosition;
    float _zPos = 0.0f;
    float _scaleStart = 1.0f;
    float _scaleEnd = 1.0f;
    float _scalePercentage = 0.8f;
    float _duration = -1.0f;
    float _timeSpent = 0.0f;
    bool _isRunning = false;
    bool _finished = false;
};

} // namespace kestal
