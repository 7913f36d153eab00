#include "tabletop/effects/TokenEffectTemplates.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/anim/Particles.h"
#include "framework/ui/UiRect.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tabletop/effects/EffectShapes.h"
#include "tabletop/effects/EffectTemplateParts.h"
#include "tabletop/effects/OneShotEffect.h"
#include "viewkit/UIStyle.h"

namespace kestal {

namespace {

using fw::AnimatedProperty;
using fw::AnimationClip;
using fw::Colour;
using fw::Curve;
using Parts = EffectTemplateParts;

// The vanish stands on its own where the verb token was, at about a verb
// token's size.
constexpr fw::Vec2 VanishSize{160.0f, 160.0f};

// Plays the clip once, then the object goes.
void PlaysOnce(fw::GameObject& root, AnimationClip clip) {
    clip.At(clip.length, OneShotEffect::DoneEvent);
    Parts::PlaysClip(root, std::move(clip));
    root.AddComponent<OneShotEffect>();
}

void CardPing(fw::GameObject& root) {
    // Two quick rings round the card, the second just behind the first.
    constexpr float Length = 0.55f;
    constexpr float Delay = 0.12f;
    Parts::Root(root);
    const fw::Vec2 ringMin{-0.5f, -0.15f};
    const fw::Vec2 ringMax{1.5f, 1.15f};
    Parts::Picture(root, "Ring", EffectShapes::SoftRing(), UIStyle::lightBlue, ringMin, ringMax);
    Parts::Picture(root, "Echo", EffectShapes::SoftRing(), UIStyle::lightBlue.WithAlpha(0.6f), ringMin,
                   ringMax);
    AnimationClip clip;
    clip.name = "CardPing";
    // The glowing card frame of its own picture flashes with the first ring.
    if (auto art = Parts::Art(CardEffectTemplates::CardPing)) {
        Parts::Picture(root, "Frame", std::move(art), UIStyle::lightBlue, Parts::EmblemMin, Parts::EmblemMax);
        Parts::Grow(clip, "Frame", Curve{{0.0f, 1.0f}, {0.4f, 1.08f}})
            .Animate("Frame", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.05f, 1}, {0.4f, 0}});
    }
    const Curve ring{{0.0f, 0.55f}, {Length - Delay, 1.15f}};
    const Curve echo{{Delay, 0.55f}, {Length, 1.15f}};
    Parts::Grow(clip, "Ring", ring)
        .Animate("Ring", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.04f, 1}, {Length - Delay, 0}});
    Parts::Grow(clip, "Echo", echo)
        .Animate("Echo", AnimatedProperty::GroupAlpha,
                 Curve{{0, 0}, {Delay, 0}, {Delay + 0.04f, 1}, {Length, 0}});
    PlaysOnce(root, std::move(clip));
}

void SituationTokenVanish(fw::GameObject& root) {
    // A pale puff and a ring, with a scatter of dust.
    constexpr float Length = 0.75f;
    Parts::Root(root);
    auto* rect = root.Get<fw::UiRect>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(VanishSize);
    const Colour pale(0.86f, 0.86f, 0.92f);
    // Its own picture of a puff when it ships one.
    auto art = Parts::Art(CardEffectTemplates::SituationTokenVanish);
    const Colour puffColour = art ? Colour::White() : pale;
    Parts::Picture(root, "Puff", art ? std::move(art) : EffectShapes::Bloom(), puffColour, {-0.2f, -0.2f},
                   {1.2f, 1.2f});
    Parts::Picture(root, "Ring", EffectShapes::SoftRing(), pale, {0.0f, 0.0f}, {1.0f, 1.0f});
    fw::Particles& dust = Parts::Emitter(root, "Dust", {0.5f, 0.5f});
    dust.radius = 0.2f * VanishSize.x;
    dust.speed = 0.7f * VanishSize.x;
    dust.speedJitter = 0.6f;
    dust.size = 0.05f * VanishSize.x;
    dust.endSize = 0.4f;
    dust.SetColour(pale);
    dust.ratePerSecond = 250.0f;
    dust.duration = 0.1f;
    dust.lifetime = 0.6f;
    AnimationClip clip;
    clip.name = "SituationTokenVanish";
    const Curve puff{{0.0f, 0.6f}, {Length, 1.5f}};
    const Curve ring{{0.0f, 0.5f}, {0.5f, 1.6f}};
    Parts::Grow(clip, "Puff", puff)
        .Animate("Puff", AnimatedProperty::GroupAlpha, Curve{{0, 0.9f}, {Length, 0}});
    Parts::Grow(clip, "Ring", ring).Animate("Ring", AnimatedProperty::GroupAlpha, Curve{{0, 1}, {0.5f, 0}});
    PlaysOnce(root, std::move(clip));
}

} // namespace

void TokenEffectTemplates::Register() {
    fw::Blueprints::Register(CardEffectTemplates::CardPing, CardPing);
    fw::Blueprints::Register(CardEffectTemplates::SituationTokenVanish, SituationTokenVanish);
}

} // namespace kestal
