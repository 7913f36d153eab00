#include "tabletop/effects/RemoveCardTemplates.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/anim/Particles.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Image.h"
#include "tabletop/effects/CardEffectRemoveAnimator.h"
#include "tabletop/effects/CardEffectRemoveColorAnim.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tabletop/effects/EffectShapes.h"
#include "tabletop/effects/EffectTemplateParts.h"

namespace kestal {

namespace {

using fw::AnimatedProperty;
using fw::AnimationClip;
using fw::Colour;
using fw::Curve;
using Layer = EffectMaterial::Layer;
using Parts = EffectTemplateParts;

constexpr float H = EffectTemplateParts::CardHeight;
constexpr float A = EffectTemplateParts::CardAspect;

// The colour phases of the overlay: the first runs over the card (to
// progress 0.45), the card fades in the pause, the second plays on with the
// card gone and the overlay dying away.
struct Timing {
    float phase1;
    float pause;
    float phase2;
    float end;
};

// The template's own picture shows first, naming what is happening, and
// gives way to the effect.
const Curve EmblemFade{{0.0f, 0.0f}, {0.12f, 0.85f}, {0.3f, 0.6f}, {0.45f, 0.0f}};

// A colour-driven removal: the overlay's layers read the progress the
// phases tint into it.
void ColourRemoval(fw::GameObject& root, CardVFX effect, Timing timing, std::vector<Layer> layers) {
    Parts::Root(root);
    const std::string name = CardEffectTemplates::RemoveCardPath(effect);
    if (auto art = Parts::Art(name)) {
        layers.push_back(Layer(std::move(art), Colour::White())
                             .Sized(Parts::Constant(Parts::EmblemMax.x - Parts::EmblemMin.x),
                                    Parts::Constant(Parts::EmblemMax.y - Parts::EmblemMin.y))
                             .Shown(EmblemFade)
                             .Uncut());
    }
    EffectMaterial& overlay = Parts::Material(root, std::move(layers));
    auto* removal = root.AddComponent<CardEffectRemoveColorAnim>();
    removal->cardBurnOverlay = &overlay;
    removal->sfx = CardEffectTemplates::Name(effect);
    removal->durationPhase1 = timing.phase1;
    removal->phasePause = timing.pause;
    removal->durationPhase2 = timing.phase2;
    removal->pauseEnd = timing.end;
}

// A clip-driven removal: the clip fades the card and ends the effect by its
// events; the picture shows until the card has faded.
void ClipRemoval(fw::GameObject& root, CardVFX effect, AnimationClip clip, float fadeAt, float fadeDuration) {
    Parts::Root(root);
    const std::string name = CardEffectTemplates::RemoveCardPath(effect);
    if (auto art = Parts::Art(name)) {
        Parts::Picture(root, "Emblem", std::move(art), Colour::White(), Parts::EmblemMin, Parts::EmblemMax);
        clip.Animate("Emblem", AnimatedProperty::GroupAlpha,
                     Curve{{0.0f, 0.0f}, {fadeAt * 0.5f, 0.85f}, {fadeAt + fadeDuration, 0.0f}});
    }
    clip.At(fadeAt, CardEffectRemoveAnimator::FadeOutEvent)
        .At(clip.length, CardEffectRemoveAnimator::AnimDoneEvent);
    Parts::PlaysClip(root, std::move(clip));
    auto* removal = root.AddComponent<CardEffectRemoveAnimator>();
    removal->sfx = CardEffectTemplates::Name(effect);
    removal->fadeDuration = fadeDuration;
}

// A round shape on the card, centred at a point, its width growing along
// a curve (its height follows, so it stays round).
Layer Round(std::shared_ptr<const fw::Sprite> sprite, Colour colour, fw::Vec2 centre, Curve width,
            Curve alpha) {
    return Layer(std::move(sprite), colour)
        .At(Parts::Constant(centre.x), Parts::Constant(centre.y))
        .Sized(width, Parts::Scaled(width, A))
        .Shown(std::move(alpha));
}

// A shape as wide as the card growing from its bottom edge up, or hanging
// from its top edge down, along a height curve.
Layer FromBottom(std::shared_ptr<const fw::Sprite> sprite, Colour colour, Curve height, Curve alpha) {
    return Layer(std::move(sprite), colour)
        .At(Parts::Constant(0.5f), Parts::Scaled(height, 0.5f))
        .Sized(Parts::Constant(1.0f), height)
        .Shown(std::move(alpha));
}

Layer FromTop(std::shared_ptr<const fw::Sprite> sprite, Colour colour, Curve height, Curve alpha) {
    Curve centre;
    for (const Curve::Key& key : height.Keys()) {
        centre.AddKey(key.time, 1.0f - key.value / 2.0f);
    }
    return Layer(std::move(sprite), colour)
        .At(Parts::Constant(0.5f), centre)
        .Sized(Parts::Constant(1.1f), height)
        .Shown(std::move(alpha));
}

void CardBurn(fw::GameObject& root) {
    // The hole spreads from low on the card, its rim burning, and the
    // charred husk goes on glowing in specks as it dies away.
    const Curve hole{{0.0f, 0.05f}, {0.1f, 0.5f}, {0.45f, 1.9f}, {1.0f, 3.6f}};
    const fw::Vec2 start{0.5f, 0.25f};
    ColourRemoval(
        root, CardVFX::CardBurn, {1.0f, 0.1f, 0.4f, 0.4f},
        {Parts::CardShaped(Colour(1.0f, 0.42f, 0.08f),
                           Curve{{0, 0}, {0.3f, 0.45f}, {0.45f, 0.5f}, {1, 0.3f}}),
         Round(EffectShapes::RaggedBlot(1), Colour(0.1f, 0.04f, 0.02f), start, hole, Parts::Constant(0.96f)),
         Layer(EffectShapes::Specks(1), Colour(1.0f, 0.55f, 0.12f))
             .Shown(Curve{{0, 0}, {0.45f, 0.3f}, {0.6f, 1}, {1, 0.6f}}),
         // The flame: deep orange spilling over the unburnt card, a bright
         // yellow edge where it eats in.
         Round(EffectShapes::RaggedRim(1), Colour(1.0f, 0.38f, 0.05f), start, Parts::Scaled(hole, 1.07f),
               Curve{{0, 0.9f}, {0.45f, 0.9f}, {0.6f, 0}}),
         Round(EffectShapes::RaggedRim(1), Colour(1.0f, 0.85f, 0.3f), start, hole,
               Curve{{0, 1}, {0.45f, 1}, {0.6f, 0}})});
    fw::Particles& sparks = Parts::Emitter(root, "Sparks", {0.5f, 0.45f});
    sparks.emitBox = {0.6f * H, 0.7f * H};
    sparks.direction = 90.0f;
    sparks.spread = 70.0f;
    sparks.speed = 0.32f * H;
    sparks.speedJitter = 0.6f;
    sparks.gravity = {0.0f, 0.25f * H};
    sparks.size = 0.04f * H;
    sparks.endSize = 0.3f;
    sparks.SetColour(Colour(1.0f, 0.88f, 0.4f));
    sparks.endColour = Colour(1.0f, 0.25f, 0.05f);
    sparks.ratePerSecond = 70.0f;
    sparks.lifetime = 0.9f;
    sparks.duration = 1.5f;
}

void CardBlood(fw::GameObject& root) {
    // A dark pool spreads from the middle while runs creep down from the
    // top edge and drops fall from the bottom.
    const Curve pool{{0.0f, 0.1f}, {0.45f, 2.1f}, {1.0f, 2.3f}};
    ColourRemoval(root, CardVFX::CardBlood, {1.1f, 0.1f, 0.5f, 0.3f},
                  {Round(EffectShapes::RaggedBlot(2), Colour(0.4f, 0.0f, 0.03f), {0.5f, 0.55f}, pool,
                         Parts::Constant(0.93f)),
                   Round(EffectShapes::RaggedBlot(3), Colour(0.22f, 0.0f, 0.02f), {0.47f, 0.58f},
                         Curve{{0.0f, 0.0f}, {0.45f, 1.2f}, {1.0f, 1.4f}}, Parts::Constant(0.85f)),
                   FromTop(EffectShapes::Drips(2), Colour(0.48f, 0.01f, 0.04f),
                           Curve{{0, 0}, {0.45f, 0.95f}, {1, 1.1f}}, Parts::Constant(0.95f)),
                   Round(EffectShapes::SoftGlow(), Colour(1.0f, 0.55f, 0.55f), {0.4f, 0.64f},
                         Curve{{0.0f, 0.0f}, {0.45f, 0.7f}}, Parts::Constant(0.18f))});
    fw::Particles& drops = Parts::Emitter(root, "Drops", {0.5f, 0.02f});
    drops.emitBox = {0.5f * H, 2.0f};
    drops.direction = -90.0f;
    drops.spread = 8.0f;
    drops.speed = 0.12f * H;
    drops.gravity = {0.0f, -1.8f * H};
    drops.size = 0.035f * H;
    drops.endSize = 0.7f;
    drops.SetColour(Colour(0.5f, 0.01f, 0.04f));
    drops.ratePerSecond = 10.0f;
    drops.lifetime = 0.45f;
    drops.duration = 1.5f;
}

void CardBloodSplatter(fw::GameObject& root) {
    // A splash bursts over the card and past its edges, throwing droplets
    // that fall away.
    const Curve splash{{0.0f, 0.4f}, {0.15f, 1.5f}, {0.45f, 1.65f}, {1.0f, 1.75f}};
    ColourRemoval(root, CardVFX::CardBloodSplatter, {0.45f, 0.1f, 0.5f, 0.35f},
                  {Round(EffectShapes::Splatter(4), Colour(0.75f, 0.02f, 0.06f), {0.52f, 0.5f}, splash,
                         Curve{{0, 0}, {0.04f, 1}})
                       .Uncut(),
                   Round(EffectShapes::Splatter(5), Colour(0.38f, 0.0f, 0.03f), {0.5f, 0.52f},
                         Parts::Scaled(splash, 0.6f), Curve{{0, 0}, {0.06f, 1}})
                       .Uncut()});
    fw::Particles& droplets = Parts::Emitter(root, "Droplets", {0.5f, 0.5f});
    droplets.radius = 0.05f * H;
    droplets.speed = 1.1f * H;
    droplets.speedJitter = 0.6f;
    droplets.gravity = {0.0f, -2.2f * H};
    droplets.size = 0.04f * H;
    droplets.endSize = 0.5f;
    droplets.SetColour(Colour(0.78f, 0.03f, 0.07f));
    droplets.ratePerSecond = 300.0f;
    droplets.duration = 0.12f;
    droplets.lifetime = 0.5f;
}

void CardDrown(fw::GameObject& root) {
    // Water rises over the card, its surface catching the light, while
    // rings spread round it and bubbles rise from below.
    const Curve level{{0.0f, 0.0f}, {0.45f, 1.15f}};
    const Curve ring{{0.0f, 0.2f}, {0.3f, 1.9f}};
    std::vector<Layer> layers{Parts::CardShaped(Colour(0.04f, 0.16f, 0.38f), Curve{{0, 0}, {0.45f, 0.4f}}),
                              FromBottom(EffectShapes::RisingFront(7, 0.08f, 0.02f), Colour(0.7f, 0.9f, 1.0f),
                                         Curve{{0.0f, 0.03f}, {0.45f, 1.18f}}, Parts::Constant(0.9f)),
                              FromBottom(EffectShapes::RisingFront(6, 0.08f, 0.03f),
                                         Colour(0.1f, 0.38f, 0.7f), level, Parts::Constant(0.82f))};
    for (int i = 0; i < 3; ++i) {
        const float delay = 0.13f * static_cast<float>(i);
        Curve width;
        Curve alpha;
        for (const Curve::Key& key : ring.Keys()) {
            width.AddKey(key.time + delay, key.value);
        }
        alpha.AddKey(delay, 0.0f);
        alpha.AddKey(delay + 0.01f, 0.9f);
        alpha.AddKey(delay + 0.3f, 0.0f);
        layers.push_back(
            Round(EffectShapes::SoftRing(), Colour(0.72f, 0.9f, 1.0f), {0.5f, 0.5f}, width, alpha).Uncut());
    }
    ColourRemoval(root, CardVFX::CardDrown, {1.2f, 0.15f, 0.5f, 0.3f}, std::move(layers));
    fw::Particles& bubbles = Parts::Emitter(root, "Bubbles", {0.5f, 0.3f});
    bubbles.sprite = fw::Sprite::Ring(0.3f);
    bubbles.emitBox = {0.55f * H, 0.45f * H};
    bubbles.direction = 90.0f;
    bubbles.spread = 25.0f;
    bubbles.speed = 0.2f * H;
    bubbles.speedJitter = 0.5f;
    bubbles.size = 0.03f * H;
    bubbles.endSize = 1.5f;
    bubbles.SetColour(Colour(0.78f, 0.93f, 1.0f));
    bubbles.ratePerSecond = 24.0f;
    bubbles.lifetime = 0.9f;
    bubbles.duration = 1.5f;
}

void CardSpend(fw::GameObject& root) {
    // The card greys over and crumbles: grains gather, slump and drift off
    // as dust.
    ColourRemoval(root, CardVFX::CardSpend, {1.0f, 0.2f, 0.6f, 0.3f},
                  {Parts::CardShaped(Colour(0.6f, 0.6f, 0.58f), Curve{{0, 0}, {0.45f, 0.82f}}),
                   Layer(EffectShapes::Specks(8), Colour(0.36f, 0.34f, 0.32f))
                       .At(Parts::Constant(0.5f), Curve{{0.45f, 0.5f}, {1.0f, 0.36f}})
                       .Sized(Curve{{0.45f, 1.0f}, {1.0f, 1.2f}}, Parts::Constant(1.0f))
                       .Shown(Curve{{0, 0}, {0.45f, 0.8f}, {1, 0.6f}})
                       .Uncut()});
    fw::Particles& dust = Parts::Emitter(root, "Dust", {0.5f, 0.5f});
    dust.emitBox = {0.65f * H, H};
    dust.direction = -60.0f;
    dust.spread = 80.0f;
    dust.speed = 0.13f * H;
    dust.speedJitter = 0.7f;
    dust.gravity = {0.07f * H, -0.1f * H};
    dust.size = 0.022f * H;
    dust.endSize = 0.5f;
    dust.SetColour(Colour(0.62f, 0.6f, 0.56f));
    dust.endColour = Colour(0.4f, 0.38f, 0.36f);
    dust.ratePerSecond = 45.0f;
    dust.lifetime = 1.1f;
    dust.duration = 1.7f;
}

// Dark smoke puffs for the takings.
void Smoke(fw::Particles& smoke, Colour colour) {
    smoke.sprite = EffectShapes::SoftGlow();
    smoke.SetColour(colour);
    smoke.endSize = 1.8f;
}

void CardTaken(fw::GameObject& root) {
    // A shadow reaches down over the card from above, dark wisps rising
    // from it.
    ColourRemoval(root, CardVFX::CardTaken, {1.0f, 0.1f, 0.4f, 0.3f},
                  {Round(EffectShapes::SoftGlow(), Colour(0.05f, 0.0f, 0.08f), {0.5f, 0.62f},
                         Curve{{0.0f, 1.4f}, {0.45f, 2.2f}}, Curve{{0, 0}, {0.45f, 0.8f}})
                       .Uncut(),
                   FromTop(EffectShapes::HangingShroud(10), Colour(0.04f, 0.02f, 0.06f),
                           Curve{{0.0f, 0.0f}, {0.45f, 1.15f}, {1.0f, 1.5f}}, Parts::Constant(0.97f))});
    fw::Particles& wisps = Parts::Emitter(root, "Wisps", {0.5f, 0.95f});
    Smoke(wisps, Colour(0.06f, 0.02f, 0.1f));
    wisps.emitBox = {0.6f * H, 0.05f * H};
    wisps.direction = 90.0f;
    wisps.spread = 40.0f;
    wisps.speed = 0.14f * H;
    wisps.size = 0.08f * H;
    wisps.ratePerSecond = 18.0f;
    wisps.lifetime = 1.0f;
    wisps.duration = 1.3f;
}

void CardTakenShadow(fw::GameObject& root) {
    // Darkness closes in from every edge, smoke curling off the sides.
    const Curve closing{{0.0f, 3.4f}, {0.45f, 1.0f}};
    ColourRemoval(root, CardVFX::CardTakenShadow, {1.2f, 0.1f, 0.5f, 0.3f},
                  {Layer(EffectShapes::ClosingShadow(), Colour(0.03f, 0.02f, 0.05f))
                       .Sized(closing, closing)
                       .Shown(Parts::Constant(0.97f)),
                   Parts::CardShaped(Colour(0.03f, 0.02f, 0.05f), Curve{{0.25f, 0}, {0.45f, 0.75f}})});
    fw::Particles& smoke = Parts::Emitter(root, "Smoke", {0.5f, 0.5f});
    Smoke(smoke, Colour(0.08f, 0.04f, 0.12f));
    smoke.radius = 0.4f * H;
    smoke.speed = 0.06f * H;
    smoke.size = 0.1f * H;
    smoke.ratePerSecond = 24.0f;
    smoke.lifetime = 1.2f;
    smoke.duration = 1.6f;
}

void CardTakenShadowSlow(fw::GameObject& root) {
    // A violet murk climbs slowly up the card, the air round it darkening.
    ColourRemoval(root, CardVFX::CardTakenShadowSlow, {2.4f, 0.25f, 1.0f, 0.4f},
                  {Round(EffectShapes::SoftGlow(), Colour(0.3f, 0.08f, 0.45f), {0.5f, 0.45f},
                         Curve{{0.0f, 1.2f}, {0.45f, 2.4f}}, Curve{{0, 0}, {0.45f, 0.6f}})
                       .Uncut(),
                   FromBottom(EffectShapes::RisingFront(14, 0.3f, 0.15f), Colour(0.15f, 0.04f, 0.24f),
                              Curve{{0.0f, 0.0f}, {0.45f, 1.55f}}, Parts::Constant(0.96f))});
    fw::Particles& murk = Parts::Emitter(root, "Murk", {0.5f, 0.05f});
    Smoke(murk, Colour(0.3f, 0.1f, 0.42f));
    murk.emitBox = {0.6f * H, 0.05f * H};
    murk.direction = 90.0f;
    murk.spread = 30.0f;
    murk.speed = 0.17f * H;
    murk.speedJitter = 0.5f;
    murk.size = 0.09f * H;
    murk.ratePerSecond = 14.0f;
    murk.lifetime = 1.6f;
    murk.duration = 2.8f;
}

// Motes of light drifting up off a card.
void Motes(fw::GameObject& root, Colour colour, float rate, float seconds) {
    fw::Particles& motes = Parts::Emitter(root, "Motes", {0.5f, 0.5f});
    motes.emitBox = {0.6f * H, 0.9f * H};
    motes.direction = 90.0f;
    motes.spread = 60.0f;
    motes.speed = 0.16f * H;
    motes.speedJitter = 0.5f;
    motes.size = 0.025f * H;
    motes.endSize = 0.4f;
    motes.SetColour(colour);
    motes.ratePerSecond = rate;
    motes.lifetime = 0.9f;
    motes.duration = seconds;
}

void CardLight(fw::GameObject& root) {
    // The card brightens into a white bloom and is gone in it.
    constexpr float Length = 1.2f;
    const Colour light(1.0f, 1.0f, 0.94f);
    // Round, reaching well past the card.
    Parts::Picture(root, "Bloom", EffectShapes::Bloom(), light, {-0.8f, -0.35f}, {1.8f, 1.35f});
    Parts::Veil(root, "Veil", light);
    Motes(root, light, 30.0f, 0.9f);
    AnimationClip clip;
    clip.name = "CardLight";
    const Curve grow{{0.0f, 0.5f}, {0.45f, 1.0f}, {Length, 1.25f}};
    Parts::Grow(clip, "Bloom", grow)
        .Animate("Bloom", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.3f, 1}, {0.6f, 0.9f}, {Length, 0}})
        // Opaque until the card under it has faded out, so the card turns
        // to light rather than thinning to the table.
        .Animate("Veil", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.35f, 1}, {0.6f, 1}, {1.1f, 0}});
    ClipRemoval(root, CardVFX::CardLight, std::move(clip), 0.35f, 0.2f);
}

void CardLightDramatic(fw::GameObject& root) {
    // As the light, but larger and slower, with turning rays behind.
    constexpr float Length = 2.4f;
    const Colour light(1.0f, 0.97f, 0.86f);
    // Square round the card: as wide as it is tall on screen.
    Parts::Picture(root, "Rays", EffectShapes::Rays(), light, {-1.6f, -0.85f}, {2.6f, 1.85f});
    Parts::Picture(root, "Bloom", EffectShapes::Bloom(), light, {-1.3f, -0.65f}, {2.3f, 1.65f});
    Parts::Veil(root, "Veil", Colour(1.0f, 1.0f, 0.96f));
    Motes(root, Colour(1.0f, 0.9f, 0.6f), 45.0f, 1.6f);
    AnimationClip clip;
    clip.name = "CardLightDramatic";
    const Curve rays{{0.0f, 0.3f}, {1.0f, 1.0f}, {Length, 1.15f}};
    const Curve bloom{{0.0f, 0.4f}, {1.0f, 1.0f}, {Length, 1.3f}};
    Parts::Grow(clip, "Rays", rays)
        .Animate("Rays", AnimatedProperty::Rotation, Curve{{0, 0}, {Length, 25}})
        .Animate("Rays", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.7f, 1}, {1.6f, 0.9f}, {Length, 0}});
    Parts::Grow(clip, "Bloom", bloom)
        .Animate("Bloom", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.8f, 1}, {1.8f, 0.8f}, {Length, 0}})
        .Animate("Veil", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.9f, 1}, {1.5f, 1}, {2.2f, 0}});
    ClipRemoval(root, CardVFX::CardLightDramatic, std::move(clip), 0.9f, 0.5f);
}

void CardTransformWhite(fw::GameObject& root) {
    // A quick white flash with a ring thrown off; the card it becomes lies
    // beneath, so it shows as the flash fades.
    constexpr float Length = 0.6f;
    Parts::Picture(root, "Glow", EffectShapes::Bloom(), Colour::White(), {-0.3f, -0.2f}, {1.3f, 1.2f});
    // A circle 1.6 card widths across.
    Parts::Picture(root, "Ring", EffectShapes::SoftRing(), Colour::White(), {-0.3f, 0.5f - 0.8f * A},
                   {1.3f, 0.5f + 0.8f * A});
    Parts::Veil(root, "Flash", Colour::White());
    AnimationClip clip;
    clip.name = "CardTransformWhite";
    const Curve ring{{0.0f, 0.6f}, {Length, 1.3f}};
    clip.Animate("Flash", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.1f, 1}, {0.25f, 0.9f}, {Length, 0}})
        .Animate("Glow", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.1f, 0.9f}, {Length, 0}});
    Parts::Grow(clip, "Ring", ring)
        .Animate("Ring", AnimatedProperty::GroupAlpha, Curve{{0, 0}, {0.08f, 1}, {Length, 0}});
    ClipRemoval(root, CardVFX::CardTransformWhite, std::move(clip), 0.1f, 0.1f);
}

} // namespace

void RemoveCardTemplates::Register() {
    const std::pair<CardVFX, fw::Blueprints::Builder> builders[] = {
        {CardVFX::CardBurn, CardBurn},
        {CardVFX::CardBlood, CardBlood},
        {CardVFX::CardBloodSplatter, CardBloodSplatter},
        {CardVFX::CardDrown, CardDrown},
        {CardVFX::CardLight, CardLight},
        {CardVFX::CardLightDramatic, CardLightDramatic},
        {CardVFX::CardSpend, CardSpend},
        {CardVFX::CardTaken, CardTaken},
        {CardVFX::CardTakenShadow, CardTakenShadow},
        {CardVFX::CardTakenShadowSlow, CardTakenShadowSlow},
        {CardVFX::CardTransformWhite, CardTransformWhite},
    };
    for (const auto& [effect, builder] : builders) {
        fw::Blueprints::Register(CardEffectTemplates::RemoveCardPath(effect), builder);
    }
}

} // namespace kestal
