/*
 * Builds the burst of light for each ending from one table of names and colours. Registration ties
 * a path to a builder for each row, and the builder stacks rays, an optional picture, a bloom and
 * a bright core into one material, adds motes, and gives the material to the component that runs
 * the effect. The same table supplies the list of names, so a new row is enough to add an ending.
 */
#include "tabletop/effects/EndGameTemplates.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/anim/Particles.h"
#include "framework/ui/CanvasGroup.h"
#include "tabletop/effects/CardEffectCreateColorAnim.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tabletop/effects/EffectShapes.h"
#include "tabletop/effects/EffectTemplateParts.h"

namespace kestal {

namespace {

using fw::Colour;
using fw::Curve;
using Parts = EffectTemplateParts;

// The colours of one ending's light.
struct Light {
    // Also serves as the sound's name and, after the folder, as the path of both the blueprint and
    // the picture.
    const char* name;
    Colour rays;
    Colour bloom;
    // Colours the inner glow and the motes alike.
    Colour core;
};

// Has to outlive registration, as the builders keep references to these rows.
const Light Lights[] = {
    {"DramaticLight", Colour(1.0f, 0.93f, 0.72f), Colour(1.0f, 0.96f, 0.85f), Colour::White()},
    {"DramaticLightCool", Colour(0.62f, 0.82f, 1.0f), Colour(0.78f, 0.9f, 1.0f), Colour(0.95f, 0.98f, 1.0f)},
    {"DramaticLightEvil", Colour(0.62f, 0.06f, 0.16f), Colour(0.72f, 0.1f, 0.22f),
     Colour(1.0f, 0.55f, 0.45f)},
};

// A shape centred on the verb whose size, in fractions of the verb (about
// as wide as it is tall), follows the progress.
EffectMaterial::Layer Centred(std::shared_ptr<const fw::Sprite> sprite, Colour colour, Curve size,
                              Curve alpha, Curve turn = Parts::Constant(0.0f)) {
    // One curve gives both width and height, and is copied because it is used twice. The sizes go
    // far beyond 1, so the layer is left uncut to spread past the verb.
    return EffectMaterial::Layer(std::move(sprite), colour)
        .Sized(size, size)
        .Shown(std::move(alpha))
        .Turning(std::move(turn))
        .Uncut();
}

// The size curves share a turning point at progress 0.45: the rays grow by 3.9 up to there and by
// only 1.0 after it. Changing that point in one layer puts it out of step with the others.
void Build(fw::GameObject& root, const Light& light) {
    Parts::Root(root);
    std::vector<EffectMaterial::Layer> layers{
        Centred(EffectShapes::Rays(), light.rays, Curve{{0.0f, 0.6f}, {0.45f, 4.5f}, {1.0f, 5.5f}},
                Curve{{0, 0}, {0.2f, 1}, {0.45f, 1}, {1, 0.7f}}, Curve{{0, 0}, {1, 40}})};
    // The ending's own picture (coloured already) turns the other way
    // within the soft rays, when it ships one.
    if (auto art = Parts::Art(CardEffectTemplates::EndGameFolder + std::string(light.name))) {
        // Added between the rays and the bloom, and turned by -20 against the rays' 40.
        layers.push_back(
            Centred(std::move(art), Colour::White(), Curve{{0.0f, 0.4f}, {0.45f, 2.4f}, {1.0f, 2.8f}},
                    Curve{{0, 0}, {0.2f, 0.85f}, {0.45f, 0.85f}, {1, 0.4f}}, Curve{{0, 0}, {1, -20}}));
    }
    layers.push_back(Centred(EffectShapes::Bloom(), light.bloom,
                             Curve{{0.0f, 0.4f}, {0.45f, 3.4f}, {1.0f, 4.2f}}, Curve{{0, 0.4f}, {0.3f, 1}}));
    // Alpha stays at 1 throughout, so this layer changes only in size.
    layers.push_back(Centred(EffectShapes::SoftGlow(), light.core,
                             Curve{{0.0f, 0.3f}, {0.45f, 1.7f}, {1.0f, 1.9f}}, Parts::Constant(1.0f)));
    // The list is moved away here, so every layer must be in it by now.
    EffectMaterial& material = Parts::Material(root, std::move(layers));
    fw::Particles& motes = Parts::Emitter(root, "Motes", {0.5f, 0.5f});
    // Fractions of the card height become units: 0.1 of 230 is 23, and the speed below comes to
    // 115.
    motes.radius = 0.1f * Parts::CardHeight;
    motes.speed = 0.5f * Parts::CardHeight;
    motes.speedJitter = 0.6f;
    motes.size = 0.03f * Parts::CardHeight;
    motes.endSize = 0.4f;
    motes.SetColour(light.core);
    motes.ratePerSecond = 60.0f;
    motes.lifetime = 1.2f;
    motes.duration = 1.4f;
    auto* effect = root.AddComponent<CardEffectCreateColorAnim>();
    effect->graphic = &material;
    // This is the group added by Root at the start; without that call there would be none to find.
    effect->effectGroup = root.Get<fw::CanvasGroup>();
    effect->sfx = light.name;
}

} // namespace

const std::vector<std::string>& EndGameTemplates::Names() {
    // Filled on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Light& light : Lights) {
            all.emplace_back(light.name);
        }
        return all;
    }();
    return names;
}

void EndGameTemplates::Register() {
    for (const Light& light : Lights) {
        // Capturing the row by reference is sound because the table is static, and the loop
        // variable refers to the row itself, not to a copy.
        fw::Blueprints::Register(CardEffectTemplates::EndGameFolder + std::string(light.name),
                                 [&light](fw::GameObject& root) { Build(root, light); });
    }
}

} // namespace kestal
