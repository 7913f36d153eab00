/*
 * Builds card objects out of child images and texts, then hands those parts to the component that
 * drives the card. Register ties each template name to its builder. The builders share their
 * parts: Centred places a rect, Picture and Caption make one image or text, and BuildFace,
 * BuildCount, BuildBack and BuildGlow combine these. Children are created back to front, so the
 * order of the calls decides what covers what. The glow, back, timer and badge start inactive.
 */
#include "tabletop/cards/CardTemplate.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/DropZoneToken.h"
#include "tabletop/cards/ElementStackBadge.h"
#include "tabletop/cards/ElementStackSimple.h"
#include "tabletop/cards/ElementStackToken.h"
#include "viewkit/BasicShadowImplementation.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/UIStyle.h"

#include <string>

namespace kestal {
namespace {

constexpr fw::Vec2 Centre{0.5f, 0.5f};

// Reuses the object's rect if it has one. Both anchors sit on the parent's centre, so the position
// is an offset from there and the size is the full size.
fw::UiRect* Centred(fw::GameObject& object, fw::Vec2 position, fw::Vec2 size) {
    auto* rect = object.Get<fw::UiRect>();
    if (rect == nullptr)
        rect = object.AddComponent<fw::UiRect>();
    rect->SetAnchors(Centre, Centre);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

fw::Image* Picture(const std::string& name, fw::GameObject& parent, fw::Vec2 position, fw::Vec2 size,
                   fw::Colour colour, int radius, bool catchesPointer = false) {
    fw::GameObject* object = fw::GameObject::Create(name, &parent);
    Centred(*object, position, size);
    auto* image = object->AddComponent<fw::Image>();
    image->SetColour(colour);
    // A radius of 0 leaves the image's shape alone, which suits callers that set a sprite on it
    // afterwards.
    if (radius > 0)
        image->SetRoundedRect(radius);
    // Off unless asked for, so decorative pictures don't take the pointer from the surface meant
    // to receive it.
    image->raycastTarget = catchesPointer;
    return image;
}

fw::Text* Caption(const std::string& name, fw::GameObject& parent, fw::Vec2 position, fw::Vec2 size,
                  float fontSize, fw::Colour colour) {
    fw::GameObject* object = fw::GameObject::Create(name, &parent);
    Centred(*object, position, size);
    auto* text = object->AddComponent<fw::Text>();
    text->SetColour(colour);
    text->raycastTarget = false;
    text->EditSettings([&](fw::TextSettings& settings) {
        settings.fontSize = fontSize;
        settings.horizontal = fw::HorizontalAlign::Center;
        settings.vertical = fw::VerticalAlign::Middle;
        settings.wrap = true;
    });
    return text;
}

} // namespace

void CardTemplate::Register() {
    fw::Blueprints::Register(ElementStackToken::TemplateName, BuildElementStackToken);
    fw::Blueprints::Register(DropZoneToken::TemplateName, BuildDropZoneToken);
    fw::Blueprints::Register(ElementStackSimple::TemplateName, BuildElementStackSimple);
    fw::Blueprints::Register(DropZoneTemplate, BuildDropZone);
}

CardTemplate::Face CardTemplate::BuildFace(fw::GameObject& root) {
    Centred(root, {}, CardSize);
    fw::GameObject* card = fw::GameObject::Create("Card", &root);
    fw::UiRect* cardRect = Centred(*card, {}, {});
    // Replaces the centred anchors just set: stretched over the root with a zero size delta, the
    // card always fills its root.
    cardRect->SetAnchors({0, 0}, {1, 1});
    auto* paper = card->AddComponent<fw::Image>();
    paper->SetColour(Paper);
    paper->SetRoundedRect(CornerRadius);

    // 80 - 96 / 2 = 32, so the well spans -16 to 80 and leaves 5 units below the card's top edge
    // at 85.
    const float artCentreY = ArtWellTop - ArtWellSize.y / 2;
    Picture("ArtWell", *card, {0, artCentreY}, ArtWellSize, ArtWell, CornerRadius - 3);
    // Clear until there is a sprite to show, so the dark well is seen instead of a blank
    // rectangle. The inset leaves 94 by 90 units for the art.
    fw::Image* artwork =
        Picture("Art", *card, {0, artCentreY}, {ArtWellSize.x - 2 * ArtInset, ArtWellSize.y - 2 * ArtInset},
                fw::Colour::Clear(), 0);
    artwork->SetPreserveAspect(true);

    // -81 + 62 / 2 = -50, so the label's background spans -81 to -19 and stays 3 units clear of
    // the art well's bottom at -16.
    const float labelCentreY = LabelBackgroundBottom + LabelBackgroundSize.y / 2;
    fw::Image* textBackground = Picture("TextBackground", *card, {0, labelCentreY}, LabelBackgroundSize,
                                        LabelBackground, CornerRadius - 3);
    fw::Text* text =
        Caption("Label", *card, {0, labelCentreY},
                {LabelBackgroundSize.x - 2 * LabelMargin, LabelBackgroundSize.y - 2 * LabelMargin},
                LabelFontSize, Ink);
    // Long labels wrap and shrink to fit their box, down to a size still
    // read at the table's zoom; a word too long even then is broken rather
    // than run off the card.
    text->EditSettings([](fw::TextSettings& settings) {
        settings.autoSize = true;
        settings.minSize = LabelMinFontSize;
        settings.maxSize = LabelFontSize;
        settings.lineSpacing = 0.9f;
        settings.breakWords = true;
    });
    return {card, artwork, textBackground, text};
}

// The badge's disc with the count on it, in bold on one line.
fw::Text* CardTemplate::BuildCount(fw::Image& disc, fw::GameObject& parent) {
    disc.SetSprite(fw::Sprite::Circle());
    // The text box is 8 units wider than the disc, 40 against 32, which gives longer counts some
    // room since the text does not wrap.
    fw::Text* count = Caption("Count", parent, {0, 1}, {BadgeDiameter + 8, BadgeDiameter}, BadgeFontSize,
                              fw::Colour::White());
    count->SetBold(true);
    count->EditSettings([](fw::TextSettings& settings) { settings.wrap = false; });
    return count;
}

fw::Image* CardTemplate::BuildBack(fw::GameObject& card) {
    // Must be added after the face's other children, so that it covers the paper, art and label
    // when it is made active.
    fw::Image* back = Picture("Back", card, {}, CardSize, Back, CornerRadius);
    Picture("Emblem", back->Owner(), {}, {BackEmblemDiameter, BackEmblemDiameter}, BackEmblem, 0)
        ->SetSprite(fw::Sprite::Ring(0.18f));
    back->Owner().SetActive(false);
    return back;
}

fw::GameObject* CardTemplate::BuildGlow(fw::GameObject& root) {
    // Larger than the card by the spread on each side, 128 by 188 units, so a rim shows around the
    // face. The corner radius grows by the same amount, 8 + 9 = 17, to keep the rim even.
    fw::Image* glow = Picture("Glow", root, {}, CardSize + fw::Vec2{2 * GlowSpread, 2 * GlowSpread},
                              fw::Colour::White(), CornerRadius + static_cast<int>(GlowSpread));
    auto* fader = glow->Owner().AddComponent<GraphicFader>();
    fader->currentColor = UIStyle::GetGlowColor(TokenGlowColor::Default);
    glow->Owner().SetActive(false);
    return &glow->Owner();
}

void CardTemplate::BuildElementStackToken(fw::GameObject& root) {
    BuildCard(root, *root.AddComponent<ElementStackToken>());
}

void CardTemplate::BuildDropZoneToken(fw::GameObject& root) {
    BuildCard(root, *root.AddComponent<DropZoneToken>());
}

// Expects the token to be on the root already; its fields are filled at the end, once the parts
// they point to exist.
void CardTemplate::BuildCard(fw::GameObject& root, ElementStackToken& token) {
    fw::GameObject* shadow =
        &Picture("Shadow", root, {}, CardSize + fw::Vec2{2 * ShadowSpread, 2 * ShadowSpread}, Shadow,
                 CornerRadius + static_cast<int>(ShadowSpread))
             ->Owner();
    fw::GameObject* glow = BuildGlow(root);
    const Face face = BuildFace(root);
    fw::Image* back = BuildBack(*face.card);
    // The paper takes the pointer for the whole face, since the pictures and captions laid over it
    // let the pointer through.
    face.card->Get<fw::Image>()->raycastTarget = true;

    // Centred at -3 and 22 units high, it spans -14 to 8, just above the well's bottom edge at
    // -16. The time is its child, so one switch hides both.
    fw::Image* decayBackground =
        Picture("Decay", root, {0, DecayTimerCentreY}, DecayTimerSize, DecayBackground, 11);
    fw::Text* decayText =
        Caption("Time", decayBackground->Owner(), {}, DecayTimerSize, DecayFontSize, fw::Colour::White());
    decayText->EditSettings([](fw::TextSettings& settings) { settings.wrap = false; });
    decayBackground->Owner().SetActive(false);

    // An invisible square that catches the pointer around the smaller disc. Centred at (46, 75)
    // and 62 wide, it spans 15 to 77 across and 44 to 106 up, while the card ends at 55 and 85.
    // The disc and the count are its children, so switching it off hides the badge and stops its
    // touches together.
    fw::Image* touchArea =
        Picture("Badge", root, BadgeCentre, {BadgeTouchSize, BadgeTouchSize}, fw::Colour::Clear(), 0, true);
    fw::Image* badgeImage =
        Picture("BadgeImage", touchArea->Owner(), {}, {BadgeDiameter, BadgeDiameter}, Badge, 0);
    fw::Text* count = BuildCount(*badgeImage, touchArea->Owner());
    // Sits on the touch area, not on the disc, so that entering and leaving are judged by the
    // larger square.
    auto* badge = touchArea->Owner().AddComponent<ElementStackBadge>();
    badge->image = badgeImage;
    badge->badgeHoverTint = BadgeHover;
    touchArea->Owner().SetActive(false);

    root.AddComponent<fw::CanvasGroup>();
    // The whole card is drawn as one picture, composed again only when
    // something on it changes (its count, label, timer, glow or face).
    root.AddComponent<fw::ComposedGroup>();
    auto* shadowing = root.AddComponent<BasicShadowImplementation>();
    shadowing->shadow = shadow->Get<fw::UiRect>();
    shadowing->card = root.Get<fw::UiRect>();

    // The badge and the token refer to each other: the badge checks the token's state before
    // tinting, and the token reaches the badge through stackBadge.
    badge->token = &token;
    token.glowImage = glow->Get<GraphicFader>();
    token.shadow = shadow;
    token.artwork = face.artwork;
    token.backArtwork = back;
    token.textBackground = face.textBackground;
    token.text = face.text;
    token.decayView = &decayBackground->Owner();
    token.decayBackgroundImage = decayBackground;
    token.decayCountText = decayText;
    token.stackBadge = badge;
    token.stackCountText = count;
    // The three label backgrounds have no sprite and differ by colour alone.
    token.spriteDefaultTextBG = {nullptr, LabelBackground};
    token.spriteUniqueTextBG = {nullptr, UniqueLabelBackground};
    token.spriteDecaysTextBG = {nullptr, DecaysLabelBackground};
}

void CardTemplate::BuildElementStackSimple(fw::GameObject& root) {
    const Face face = BuildFace(root);
    // Here the disc itself is the badge: this card has no touch area, and the count hangs from the
    // disc so both are hidden together.
    fw::Image* badgeImage = Picture("Badge", root, BadgeCentre, {BadgeDiameter, BadgeDiameter}, Badge, 0);
    fw::Text* count = BuildCount(*badgeImage, badgeImage->Owner());
    badgeImage->Owner().SetActive(false);
    auto* simple = root.AddComponent<ElementStackSimple>();
    simple->artwork = face.artwork;
    simple->text = face.text;
    simple->stackBadge = &badgeImage->Owner();
    simple->stackCountText = count;
}

// A faint place on the table, the size of a card, where homeless cards
// gather; it glows as a card would, and casts no shadow.
void CardTemplate::BuildDropZone(fw::GameObject& zone) {
    Centred(zone, {}, CardSize);
    Picture("Outline", zone, {}, CardSize, DropZoneFill, CornerRadius);
    BuildGlow(zone);
    // An empty rect with no image, so there is a child named Shadow but nothing is drawn for it.
    fw::GameObject* shadow = fw::GameObject::Create("Shadow", &zone);
    Centred(*shadow, {}, CardSize);
}

} // namespace kestal
