/*
 * Works out where a graphic lands on screen and which colour it has there. A fade is stored as two
 * colours, a start time and a duration, and its tint is computed whenever it is asked for, so
 * nothing has to advance it each frame. Setters that alter the look end in Changed(), which
 * reports to the composed groups from the owner up.
 */
#include "framework/ui/Graphic.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace kestal::fw {

Quad DrawContext::ToScreen(const Rect& rect) const {
    // PixelsPerUnit relies on this corner order: the first two corners are the ends of the left
    // edge.
    return {ToScreen(Vec2{rect.x, rect.y}), ToScreen(Vec2{rect.x, rect.y + rect.height}),
            ToScreen(Vec2{rect.x + rect.width, rect.y + rect.height}),
            ToScreen(Vec2{rect.x + rect.width, rect.y})};
}

Vec2 DrawContext::ToScreen(Vec2 local) const {
    const Vec3 point = world.TransformPoint({local.x, local.y});
    return canvas ? canvas->WorldToScreen(point) : point.XY();
}

// Measures the left edge on screen against its local height: 50 units drawn 100 pixels long give
// 2. An empty height gives 1 instead of dividing by zero.
float DrawContext::PixelsPerUnit(const Rect& local) const {
    if (local.height <= 0.0f) {
        return 1.0f;
    }
    const Quad quad = ToScreen(local);
    return Vec2::Distance(quad[0], quad[1]) / local.height;
}

double Graphic::Clock() const {
    return _fadeRealTime ? Time::RealSinceStart() : Time::Now();
}

Colour Graphic::Tint() const {
    if (_fadeDuration <= 0.0f) {
        return _fadeTo;
    }
    const float t = static_cast<float>((Clock() - _fadeStart) / _fadeDuration);
    return Colour::Lerp(_fadeFrom, _fadeTo, t);
}

void Graphic::SetColour(const Colour& colour) {
    if (colour != _colour) {
        _colour = colour;
        Changed();
    }
}

void Graphic::SetTint(const Colour& tint) {
    // A fade with a duration is ended even when its target already equals the new tint.
    if (tint != _fadeTo || _fadeDuration > 0.0f) {
        _fadeTo = tint;
        _fadeDuration = 0.0f;
        Changed();
    }
}

void Graphic::CrossFadeTint(const Colour& target, float duration, bool ignoreTimeScale) {
    // Must come first: Tint() reads the old target, clock and start, so a fade that interrupts
    // another goes on from the tint now showing.
    _fadeFrom = Tint();
    _fadeTo = target;
    _fadeRealTime = ignoreTimeScale;
    // Read after the clock choice is stored, so start and later readings share one clock.
    _fadeStart = Clock();
    _fadeDuration = std::max(duration, 0.0f);
    Changed();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeTint(Tint().WithAlpha(alpha), duration, ignoreTimeScale);
}

bool Graphic::IsFading() const {
    return _fadeDuration > 0.0f && Clock() - _fadeStart < _fadeDuration;
}

Colour Graphic::EffectiveColour(float groupAlpha) const {
    Colour colour = _colour * Tint();
    colour.a *= groupAlpha;
    return colour;
}

void Graphic::Changed() const {
    ComposedGroup::InvalidateFrom(&Owner());
}

UiRect* Graphic::Rectangle() const {
    return Get<UiRect>();
}

Rect Graphic::DrawnBounds() {
    const UiRect* rect = Rectangle();
    return rect ? rect->GetRect() : Rect();
}

bool Graphic::HitTest(Vec2 local) const {
    const UiRect* rect = Rectangle();
    return rect && rect->GetRect().Contains(local);
}

} // namespace kestal::fw
