/*
 * Builds the verb token's object tree in code and hands the finished parts to its SituationToken.
 * Build puts the token component on the root first, then adds the glows, face, countdown, ongoing
 * slot and results in that order, which is also the drawing order: a part added later covers an
 * earlier one. Each helper creates its objects, hides those that should not show at the start, and
 * ends by storing pointers in the token's fields, through which the token later drives them. The
 * round parts go through Disc, so they ignore the pointer unless a helper turns it back on.
 */
#include "situations/token/SituationTokenTemplate.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/anim/Particles.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/token/SituationToken.h"
#include "situations/token/SituationTokenDumpButton.h"
#include "tabletop/cards/CardTemplate.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/UIStyle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace kestal {
namespace {

using Template = SituationTokenTemplate;

fw::Vec2 Round(float diameter) {
    return {diameter, diameter};
}

// A round picture of a colour that lets the pointer through.
fw::Image* Disc(const std::string& name, fw::GameObject& parent, fw::Vec2 centre, float diameter,
                std::shared_ptr<const fw::Sprite> sprite, fw::Colour colour) {
    fw::Image* image = InterfaceBuilding::Panel(name, parent, centre, Round(diameter), colour);
    image->SetSprite(std::move(sprite));
    image->raycastTarget = false;
    return image;
}

// The text starts empty and never wraps, so a long number runs past its box on one line instead of
// breaking into two.
fw::Text* Label(const std::string& name, fw::GameObject& parent, fw::Vec2 size, float fontSize) {
    fw::Text* text =
        InterfaceBuilding::Caption(name, parent, {}, size, "", "en", fontSize, fw::Colour::White());
    text->SetBold(true);
    text->EditSettings([](fw::TextSettings& settings) { settings.wrap = false; });
    return text;
}

// How much of a pixel lies inside a band: 1 within, fading to 0 over one
// pixel of the sprite at either edge.
float Inside(float value, float from, float to, float pixel) {
    // Half a pixel is added so that the fade is centred on the edge: a value right on it gives
    // 0.5, one half a pixel inside gives 1 and one half a pixel outside gives 0. An inverted band,
    // with to well below from, gives 0.
    return std::clamp(std::min(value - from, to - value) / pixel + 0.5f, 0.0f, 1.0f);
}

// The collect glyph: an arrow down into a tray.
std::shared_ptr<const fw::Sprite> CollectGlyph() {
    constexpr int Pixels = 96;
    constexpr float pixel = 1.0f / Pixels;
    // Coordinates run from 0 to 1 with v growing downwards. Multiplying two bands keeps only where
    // they cross, which makes a rectangle, and the max at the end joins the shapes without adding
    // up where they overlap.
    return fw::Sprite::Painted("situation-token-collect", Pixels, [](float u, float v) {
        const float shaft = Inside(u, 0.42f, 0.58f, pixel) * Inside(v, 0.06f, 0.46f, pixel);
        // The head narrows to a point as v nears 0.70. At v = 0.36 the half width is 0.34 * 1.05 =
        // 0.357, at v = 0.50 it is 0.21, and at the tip it is 0. The shaft runs on to 0.46, inside
        // the head, so no gap shows between them.
        const float headHalfWidth = (0.70f - v) * 1.05f;
        const float head =
            Inside(v, 0.36f, 0.70f, pixel) * Inside(u, 0.5f - headHalfWidth, 0.5f + headHalfWidth, pixel);
        const float trayBottom = Inside(v, 0.80f, 0.94f, pixel) * Inside(u, 0.10f, 0.90f, pixel);
        // The sides start at 0.60, above the arrow's tip at 0.70, so the arrow reaches into the
        // tray while staying clear of its bottom at 0.80.
        const float traySides = Inside(v, 0.60f, 0.94f, pixel) *
                                std::max(Inside(u, 0.10f, 0.24f, pixel), Inside(u, 0.76f, 0.90f, pixel));
        return std::max({shaft, head, trayBottom, traySides});
    });
}

// The image itself stays white and the colour goes to the fader. The object starts hidden, so a
// new token shows no glow until it is asked for.
GraphicFader* Fader(fw::Image& image, fw::Colour colour) {
    auto* fader = image.Owner().AddComponent<GraphicFader>();
    fader->currentColor = colour;
    image.Owner().SetActive(false);
    return fader;
}

// Shadow, body and art: the token's still picture.
void BuildFace(fw::GameObject& root, SituationToken& token) {
    fw::GameObject& face = InterfaceBuilding::Fill("Token", root)->Owner();
    // The shadow is 150 + 2 * 2 = 154 across and shifted right and down, so it shows mainly past
    // the body's lower right edge.
    Disc("Shadow", face, Template::ShadowOffset, Template::TokenSize.x + 2 * Template::ShadowSpread,
         fw::Sprite::Circle(), Template::Shadow);
    fw::Image* body = Disc("Body", face, {}, Template::TokenSize.x, fw::Sprite::Circle(), Template::Body);
    // Disc turned the pointer off, so the body has to take it back: it is the part of the face
    // that catches taps, drags and drops, over the full 150 circle.
    body->raycastTarget = true;
    // The art has no sprite yet; the token sets it once it knows its verb.
    fw::Image* art = Disc("Art", face, {}, Template::ArtDiameter, nullptr, fw::Colour::White());
    art->SetPreserveAspect(true);
    // Drawn as one picture, composed again only when the art or body changes.
    face.AddComponent<fw::ComposedGroup>();
    token.tokenBody = body;
    token.artwork = art;
    // Only stored here, for the token to swap in: the body above starts with the look of a lasting
    // verb.
    token.lightweightSprite = {fw::Sprite::Ring(0.2f), Template::LightweightBody};
}

void BuildCountdown(fw::GameObject& root, SituationToken& token) {
    // Motes drift off the ring while the time runs. They are drawn beside the
    // countdown, so that they fade out after it hides, and under it, so that
    // none crosses the time.
    fw::GameObject* motes = fw::GameObject::Create("Motes", &root);
    motes->AddComponent<fw::UiRect>()->SetSizeDelta(Template::TokenSize);
    auto* emitter = motes->AddComponent<fw::Particles>();
    emitter->radius = Template::MoteRadius;
    // At 9 a second, each living 1.6 seconds, about 14 motes are in the air at once, and at speed
    // 10 a mote drifts roughly 16 units before it fades.
    emitter->ratePerSecond = 9.0f;
    emitter->lifetime = 1.6f;
    emitter->speed = 10.0f;
    emitter->speedJitter = 0.5f;
    emitter->size = 6.0f;
    emitter->endSize = 0.3f;
    emitter->SetColour(Template::Mote);

    fw::GameObject& countdown = InterfaceBuilding::Fill("Countdown", root)->Owner();
    const std::shared_ptr<const fw::Sprite> ring = fw::Sprite::Ring(Template::RingThickness);
    // The track and the bar share one sprite and size, so the bar covers the faint track exactly
    // and the track shows only where the bar is not filled.
    Disc("Track", countdown, {}, Template::TokenSize.x, ring, Template::RingTrack);
    fw::Image* bar = Disc("Ring", countdown, {}, Template::TokenSize.x, ring, UIStyle::lightBlue);
    // Only a filled image can be drawn in part, which is how the ring shows a share of the time.
    bar->SetType(fw::Image::Type::Filled);
    fw::Image* badge = InterfaceBuilding::Panel("Badge", countdown, {0, Template::CountdownBadgeY},
                                                Template::CountdownBadgeSize, Template::CountdownBadge,
                                                static_cast<int>(Template::CountdownBadgeSize.y / 2));
    // The badge comes from Panel and not from Disc, so it must be told here to let the pointer
    // through to the body.
    badge->raycastTarget = false;
    fw::Text* time = Label("Time", badge->Owner(), Template::CountdownBadgeSize, Template::CountdownFontSize);
    countdown.SetActive(false);

    token.countdownCanvas = &countdown;
    token.countdownBar = bar;
    token.countdownBadge = badge;
    token.countdownText = time;
    token.particles = {emitter};
}

void BuildMiniSlot(fw::GameObject& root, SituationToken& token) {
    fw::Image* slot = Disc("OngoingSlot", root, Template::MiniSlotCentre, Template::MiniSlotDiameter,
                           fw::Sprite::Circle(), UIStyle::slotDefault);
    fw::GameObject& circle = slot->Owner();
    // The art's square of 36 has a diagonal of about 51, which just fits the circle of 52. A
    // larger MiniSlotArtSize would push its corners over the rim.
    fw::Image* art =
        Disc("Art", circle, {}, Template::MiniSlotArtSize, fw::Sprite::Circle(), fw::Colour::Black());
    art->SetPreserveAspect(true);
    Disc("Rim", circle, {}, Template::MiniSlotDiameter, fw::Sprite::Ring(Template::MiniSlotRimThickness),
         Template::MiniSlotRim);
    // At 64 across, the greedy mark lies round the outside of the 52 slot. It hangs under the
    // circle, so it can show only while the slot does.
    fw::Image* greedy = Disc("Greedy", circle, {}, Template::GreedyMarkDiameter,
                             fw::Sprite::Ring(Template::GreedyMarkThickness), UIStyle::lightRed);
    greedy->Owner().SetActive(false);

    fw::GameObject* burst = fw::GameObject::Create("AppearFX", &circle);
    burst->AddComponent<fw::UiRect>()->SetSizeDelta(Round(Template::MiniSlotDiameter));
    auto* appear = burst->AddComponent<fw::Particles>();
    appear->radius = Template::MiniSlotDiameter / 2;
    // The burst is short: 160 a second for 0.15 seconds gives about 24 particles, thrown out from
    // the slot's edge for some 25 units.
    appear->ratePerSecond = 160.0f;
    appear->duration = 0.15f;
    appear->lifetime = 0.5f;
    appear->speed = 50.0f;
    appear->size = 5.0f;
    appear->endSize = 0.2f;
    appear->SetColour(UIStyle::lightBlue);
    // Hidden as a whole once built; its art, rim, mark and burst go with it.
    circle.SetActive(false);

    token.ongoingSlotImage = slot;
    token.ongoingSlotArtImage = art;
    token.ongoingSlotGreedyIcon = &greedy->Owner();
    token.ongoingSlotAppearFX = appear;
}

void BuildResults(fw::GameObject& root, SituationToken& token) {
    fw::Image* badge = Disc("CompletionBadge", root, Template::CompletionBadgeCentre,
                            Template::CompletionBadgeDiameter, fw::Sprite::Circle(), CardTemplate::Badge);
    // The number's box is 8 wider than the badge, which leaves room for more digits.
    fw::Text* count = Label("Count", badge->Owner(), Round(Template::CompletionBadgeDiameter + 8),
                            Template::CompletionFontSize);
    badge->Owner().SetActive(false);

    // A clear square of 88 takes the pointer in place of the 50 circle drawn in it. Centred at 54,
    // its right side reaches 54 + 44 = 98, which is 23 past the token's edge at 75.
    fw::Image* touchArea = InterfaceBuilding::Panel("DumpButton", root, Template::DumpButtonCentre,
                                                    Round(Template::DumpTouchSize), fw::Colour::Clear());
    fw::Image* button = Disc("Button", touchArea->Owner(), {}, Template::DumpButtonDiameter,
                             fw::Sprite::Circle(), Template::DumpButton);
    fw::Image* icon =
        Disc("Icon", touchArea->Owner(), {}, Template::DumpIconSize, CollectGlyph(), UIStyle::hoverWhite);
    // The component sits on the touch area, so hovering counts over the whole square and hiding
    // its owner hides the circle and icon too.
    auto* dump = touchArea->Owner().AddComponent<SituationTokenDumpButton>();
    dump->buttonImg = button;
    dump->iconImage = icon;
    // Both colours default to white in the component, so without these lines the button would turn
    // white at its first change of look.
    dump->buttonColorDefault = Template::DumpButton;
    dump->buttonColorHover = Template::DumpButtonHover;
    touchArea->Owner().SetActive(false);

    token.completionBadge = badge;
    token.completionText = count;
    token.dumpButton = dump;
}

} // namespace

void SituationTokenTemplate::Register() {
    fw::Blueprints::Register(SituationToken::TemplateName, Build);
}

void SituationTokenTemplate::Build(fw::GameObject& root) {
    auto* rect = root.AddComponent<fw::UiRect>();
    rect->SetSizeDelta(TokenSize);
    root.AddComponent<fw::CanvasGroup>();
    auto* token = root.AddComponent<SituationToken>();

    // The selection ring is 178 across and the glow 170. Both are added before the 150 face, so
    // only the part beyond the token's edge stays visible round it.
    fw::Image* selected = Disc("SelectedGlow", root, {}, TokenSize.x + 2 * SelectedGlowSpread,
                               fw::Sprite::Ring(SelectedGlowThickness), fw::Colour::White());
    token->SwitchSelectedGlow = Fader(*selected, UIStyle::lightBlue);
    fw::Image* glow =
        Disc("Glow", root, {}, TokenSize.x + 2 * GlowSpread, fw::Sprite::Circle(), fw::Colour::White());
    token->glowImage = Fader(*glow, UIStyle::GetGlowColor(TokenGlowColor::Default));

    BuildFace(root, *token);
    BuildCountdown(root, *token);
    BuildMiniSlot(root, *token);
    BuildResults(root, *token);
}

} // namespace kestal
