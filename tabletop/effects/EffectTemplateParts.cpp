/*
 * Assembles effect objects from a few building steps that rest on one another. Part makes a child
 * placed by its anchors alone, and pictures, emitters and the material add their components to
 * such a child; the veil is in turn a picture. Root goes on the effect's own object and comes
 * before anything that looks up the group it adds. A clip finds its parts by name, and is handed
 * over last, once its tracks and events are complete.
 */
#include "tabletop/effects/EffectTemplateParts.h"

#include "framework/GameObject.h"
#include "framework/anim/Animator.h"
#include "framework/anim/ClipPlayer.h"
#include "framework/anim/Particles.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"

namespace kestal {

namespace {

// The rounding of a card's corners, in units.
constexpr int CardCornerRadius = 10;

} // namespace

std::shared_ptr<const fw::Sprite> EffectTemplateParts::Art(const std::string& templateName) {
    return fw::Sprite::Load(templateName);
}

fw::Curve EffectTemplateParts::Scaled(const fw::Curve& curve, float factor) {
    fw::Curve scaled;
    for (const fw::Curve::Key& key : curve.Keys()) {
        scaled.AddKey(key.time, key.value * factor);
    }
    return scaled;
}

void EffectTemplateParts::Root(fw::GameObject& root) {
    auto* rect = root.AddComponent<fw::UiRect>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With no size of its own added to the anchors, the rectangle is exactly the parent's and
    // follows it when it is resized.
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* group = root.AddComponent<fw::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    group->ignoreParentGroups = true;
}

fw::GameObject& EffectTemplateParts::Part(fw::GameObject& parent, const std::string& name, fw::Vec2 anchorMin,
                                          fw::Vec2 anchorMax) {
    fw::GameObject* part = fw::GameObject::Create(name, &parent);
    auto* rect = part->AddComponent<fw::UiRect>();
    // The anchors alone set the size. Two equal anchors shrink the part to a point, which is what
    // the emitters use.
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta({0.0f, 0.0f});
    return *part;
}

fw::Image& EffectTemplateParts::Picture(fw::GameObject& parent, const std::string& name,
                                        std::shared_ptr<const fw::Sprite> sprite, fw::Colour colour,
                                        fw::Vec2 anchorMin, fw::Vec2 anchorMax) {
    fw::GameObject& part = Part(parent, name, anchorMin, anchorMax);
    // The group is what the clips' GroupAlpha tracks fade, apart from the alpha in the image's
    // colour.
    part.AddComponent<fw::CanvasGroup>()->blocksRaycasts = false;
    auto* image = part.AddComponent<fw::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColour(colour);
    image->raycastTarget = false;
    return *image;
}

fw::Image& EffectTemplateParts::Veil(fw::GameObject& parent, const std::string& name, fw::Colour colour) {
    // No sprite is given, as the rounded rectangle set next supplies the shape.
    fw::Image& veil = Picture(parent, name, nullptr, colour, {0.0f, 0.0f}, {1.0f, 1.0f});
    veil.SetRoundedRect(CardCornerRadius);
    return veil;
}

EffectMaterial& EffectTemplateParts::Material(fw::GameObject& parent,
                                              std::vector<EffectMaterial::Layer> layers) {
    // The part's name is fixed, so a second material under the same parent would share it.
    auto* material = Part(parent, "Overlay", {0.0f, 0.0f}, {1.0f, 1.0f}).AddComponent<EffectMaterial>();
    material->layers = std::move(layers);
    return *material;
}

EffectMaterial::Layer EffectTemplateParts::CardShaped(fw::Colour colour, fw::Curve alpha) {
    // Uses the same corner radius as the veil, so both follow the same card outline.
    return EffectMaterial::Layer(fw::Sprite::RoundedRect(CardCornerRadius), colour)
        .Shown(std::move(alpha))
        .Sliced(1.0f);
}

fw::Particles& EffectTemplateParts::Emitter(fw::GameObject& parent, const std::string& name,
                                            fw::Vec2 anchor) {
    // The same anchor twice gives a point. The area the particles start from is left to the
    // caller, through the radius or the box.
    fw::GameObject& part = Part(parent, name, anchor, anchor);
    auto* particles = part.AddComponent<fw::Particles>();
    particles->playOnEnable = true;
    return *particles;
}

fw::AnimationClip& EffectTemplateParts::Grow(fw::AnimationClip& clip, const std::string& path,
                                             const fw::Curve& scale) {
    // One curve drives both axes, so the part keeps its proportions. The clip is returned so that
    // more tracks can be chained on.
    return clip.Animate(path, fw::AnimatedProperty::ScaleX, scale)
        .Animate(path, fw::AnimatedProperty::ScaleY, scale);
}

void EffectTemplateParts::PlaysClip(fw::GameObject& root, fw::AnimationClip clip) {
    auto* animator = root.AddComponent<fw::Animator>();
    // The name has to be read before the next line moves the clip away. The caller must have set
    // it by then, as the animator's default state is given by that name.
    animator->SetDefaultState(clip.name);
    root.AddComponent<fw::ClipPlayer>()->AddClip(std::move(clip));
}

} // namespace kestal
