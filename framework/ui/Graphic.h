#pragma once

#include "framework/Component.h"
#include "framework/gfx/Colour.h"
#include "framework/gfx/Mat4.h"
#include "framework/gfx/Painter.h"
#include "framework/gfx/Rect.h"

namespace kestal::fw {

class Canvas;
class UiRect;

// What a graphic needs to draw itself: where its rectangle is in the world,
// how the canvas puts the world on screen (with no canvas the world is the
// painter's output in pixels, as in an offscreen layer), and the alpha of
// the groups it is in.
struct DrawContext {
    Painter& painter;
    const Canvas* canvas;
    const Mat4& world;
    float groupAlpha = 1.0f;

    // The screen corners of a rectangle in the object's own space.
    Quad ToScreen(const Rect& local) const;
    // A point of the object's own space on screen.
    Vec2 ToScreen(Vec2 local) const;
    // Screen pixels per unit of the object's own space (vertically, which
    // a turn about the vertical axis leaves alone).
    float PixelsPerUnit(const Rect& local) const;
};

// Something drawn in a rectangle. Its colour on screen is the base colour
// times the tint times the alpha of every enclosing canvas group. The tint
// is for fades and highlights, so fading never loses the base colour.
// Whatever changes how a graphic looks tells the composed groups above it
// (see ComposedGroup), so a graphic's drawn state is changed through its
// setters only.
class Graphic : public Component {
public:
    bool raycastTarget = true;

    const Colour& GetColour() const { return _colour; }
    void SetColour(const Colour& colour);

    // The tint now, part way through a fade if one runs.
    Colour Tint() const;
    // Sets the tint at once, ending any fade.
    void SetTint(const Colour& tint);
    // Fades the tint (alpha included) to a target over a time, on game time
    // or, with ignoreTimeScale, real time.
    void CrossFadeTint(const Colour& target, float duration, bool ignoreTimeScale);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool IsFading() const;
    // Whether it looks different from one frame to the next without being
    // changed (a fade running), so a picture composed of it is redone each
    // frame while this holds.
    virtual bool IsAnimating() const { return IsFading(); }

    Colour EffectiveColour(float groupAlpha) const;
    UiRect* Rectangle() const;

    virtual void Draw(const DrawContext& context) = 0;
    // Whether a point of the object's own space hits the graphic; never
    // outside its rectangle, the only place raycasts look (UiHitBounds).
    virtual bool HitTest(Vec2 local) const;
    // The area it may draw on, in the object's own space: its rectangle,
    // or more where it draws past it (text running over its box).
    virtual Rect DrawnBounds();
    // For a mesh effect whose settings changed: the graphic looks different.
    void SetVerticesDirty() const { Changed(); }

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

protected:
    // Tells the composed groups on and above this object that it looks
    // different now.
    void Changed() const;

private:
    double Clock() const;

    Colour _colour;
    Colour _fadeFrom;
    Colour _fadeTo;
    double _fadeStart = 0.0;
    float _fadeDuration = 0.0f;
    bool _fadeRealTime = false;
};

} // namespace kestal::fw
