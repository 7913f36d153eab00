#pragma once

#include "framework/anim/AnimationClip.h"
#include "framework/anim/Curve.h"
#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"
#include "tabletop/effects/EffectMaterial.h"

#include <memory>
#include <string>

namespace kestal {

namespace fw {
class GameObject;
class Image;
class Particles;
class Sprite;
} // namespace fw

// The pieces the effect templates are built from. An effect's object lies
// over the card it plays on (its rectangle stretched to the card's) and its
// parts are placed in fractions of the card, so one template fits a card, a
// verb token or a slot of any size.
class EffectTemplateParts {
public:
    // Cards are about two thirds as wide as they are tall: a round shape
    // on a card is this much narrower, in fractions of the card, than tall.
    static constexpr float CardAspect = 0.65f;
    // Sizes and speeds of particles are in units of a card this tall.
    static constexpr float CardHeight = 230.0f;

    // Where a template's own picture (a glowing card frame round a glyph)
    // lies: a little past the card, so the frame sits on the card's edge.
    static constexpr fw::Vec2 EmblemMin{-0.06f, -0.05f};
    static constexpr fw::Vec2 EmblemMax{1.06f, 1.05f};

    // The picture shipped for a template, by the template's name; null when
    // there is none (the effect then plays without it).
    static std::shared_ptr<const fw::Sprite> Art(const std::string& templateName);
    // A curve that holds one value whatever the progress.
    static fw::Curve Constant(float value) { return fw::Curve{{0.0f, value}}; }
    // Each key's value times a factor: a round shape's height from its width.
    static fw::Curve Scaled(const fw::Curve& curve, float factor);

    // The effect's own object: stretched over the card, with a group of its
    // own that ignores the card's (the effect stays in sight while the card
    // fades) and never takes the pointer.
    static void Root(fw::GameObject& root);
    // A part stretched between two anchors on its parent, in fractions of
    // the parent's rectangle (beyond 0..1 reaches past the card).
    static fw::GameObject& Part(fw::GameObject& parent, const std::string& name, fw::Vec2 anchorMin,
                                fw::Vec2 anchorMax);
    // A picture part with a group of its own, so a clip can fade it.
    static fw::Image& Picture(fw::GameObject& parent, const std::string& name,
                              std::shared_ptr<const fw::Sprite> sprite, fw::Colour colour, fw::Vec2 anchorMin,
                              fw::Vec2 anchorMax);
    // The card-shaped veil: a rounded rectangle over the whole card.
    static fw::Image& Veil(fw::GameObject& parent, const std::string& name, fw::Colour colour);
    // The material over the card, its look given by the layers.
    static EffectMaterial& Material(fw::GameObject& parent, std::vector<EffectMaterial::Layer> layers);
    // A card-shaped layer over the whole card.
    static EffectMaterial::Layer CardShaped(fw::Colour colour, fw::Curve alpha);
    // An emitter at a point of its parent (fractions of it), set going each
    // time the effect is switched on.
    static fw::Particles& Emitter(fw::GameObject& parent, const std::string& name, fw::Vec2 anchor);
    // A clip track pair scaling a part evenly along a curve.
    static fw::AnimationClip& Grow(fw::AnimationClip& clip, const std::string& path, const fw::Curve& scale);
    // The clip the effect plays on its own: its animator's first state.
    static void PlaysClip(fw::GameObject& root, fw::AnimationClip clip);
};

} // namespace kestal
