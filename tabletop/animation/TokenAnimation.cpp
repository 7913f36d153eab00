/*
 * Flies a token from one point to another over a set time, scaling it on the way. StartAnim locks
 * the token and starts the clock, OnUpdate calls Step until the time is spent, and Complete places
 * the token at its end, unlocks it, raises the finish event and removes the component. The ends
 * are read through virtual calls on each step, so a subclass can move them mid-flight.
 */
#include "tabletop/animation/TokenAnimation.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/UiRect.h"
#include "seams/ISituationAnchor.h"
#include "tabletop/tokens/DraggableToken.h"

#include <algorithm>
#include <cmath>

namespace kestal {
namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

void TokenAnimation::SetPositions(fw::Vec3 startPos, fw::Vec3 endPos, float zPos) {
    _startPosition = startPos;
    _endPosition = endPos;
    _zPos = zPos;
}

void TokenAnimation::SetScaling(float scaleStart, float scaleEnd, float scaleDuration) {
    _scaleStart = scaleStart;
    _scaleEnd = scaleEnd;
    // With both ends scaled the share is halved so that the two scalings cannot overlap: 0.8
    // becomes 0.4 at each end, while with one end at 1 it stays 0.8.
    _scalePercentage = Clamp01(scaleDuration) * (scaleStart == 1.0f || scaleEnd == 1.0f ? 1.0f : 0.5f);
}

void TokenAnimation::StartAnim(float duration) {
    _duration = duration;
    _timeSpent = 0.0f;
    _token = Get<DraggableToken>();
    if (DraggableToken* token = Token()) {
        token->SetEnabled(false);
        token->IsBeingAnimated = true;
    }
    ApplyScale(_scaleStart);
    _isRunning = true;
}

void TokenAnimation::OnUpdate() {
    // The duration starts out negative, which marks a flight not yet started. A duration of zero
    // goes straight to Complete, so Step never divides by it.
    if (!_isRunning || _duration < 0)
        return;
    if (_timeSpent < _duration)
        Step();
    else
        Complete();
}

void TokenAnimation::OnDisable() {
    if (_isRunning && _duration >= 0)
        Complete();
    else if (!_finished)
        Owner().RemoveComponent(*this);
}

void TokenAnimation::Step() {
    DraggableToken* token = Token();
    if (token == nullptr) {
        Complete();
        return;
    }
    _timeSpent += fw::Time::Delta();
    // A frame longer than the whole flight must not run the ease past its end.
    const float t = std::min(_timeSpent / _duration, 1.0f);
    // A quarter circle: halfway through the time (t = 0.5) the token has covered sqrt(0.75), about
    // 0.87, of the way.
    const float eased = Clamp01(std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)));
    const fw::Vec3 target = endPos();
    const fw::Vec3 start = startPos();
    token->RectTransform().SetAnchoredPosition3D(
        {start.x + (target.x - start.x) * eased, start.y + (target.y - start.y) * eased, _zPos});
    if (_scaleStart != 1.0f && t < _scalePercentage) {
        const float u = t / _scalePercentage - 1.0f;
        const float grown = Clamp01(1.0f - u * u * u * u);
        ApplyScale(_scaleStart + (1.0f - _scaleStart) * grown);
    } else if (_scaleEnd != 1.0f && t > 1.0f - _scalePercentage) {
        const float u = (1.0f - t) / _scalePercentage;
        const float left = Clamp01(u * (2.0f - u));
        ApplyScale(_scaleEnd + (1.0f - _scaleEnd) * left);
    } else {
        ApplyScale(1.0f);
    }
}

void TokenAnimation::Complete() {
    // Both flags are settled before anything else, so an OnDisable set off from here neither
    // completes nor removes a second time.
    _isRunning = false;
    _finished = true;
    if (DraggableToken* token = Token()) {
        const fw::Vec3 target = endPos();
        token->RectTransform().SetAnchoredPosition3D({target.x, target.y, _zPos});
        ApplyScale(_scaleEnd);
        token->SetEnabled(true);
        token->IsBeingAnimated = false;
    }
    FireCompleteEvent();
    Owner().RemoveComponent(*this);
}

void TokenAnimation::FireCompleteEvent() {
    if (!onAnimDone)
        return;
    if (auto* verbToken = dynamic_cast<ISituationAnchor*>(Token()))
        onAnimDone(*verbToken);
}

void TokenAnimation::ApplyScale(float factor) {
    DraggableToken* token = Token();
    if (token == nullptr)
        return;
    const float own = token->scale;
    token->RectTransform().SetLocalScale(own > 0 ? fw::Vec3{own * factor, own * factor, factor}
                                                 : fw::Vec3{factor, factor, factor});
}

} // namespace kestal
