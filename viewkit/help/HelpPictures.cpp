/*
 * Draws the guide's pictures from panels, images and captions placed by hand. Build makes one box
 * and gives it to the method for the chosen picture, which sets out cards, verb tokens, arrows and
 * countdown rings in coordinates counted from the box's centre, y upwards. Names and icons are
 * looked up in the compendium on each call and nothing is kept between calls, so without content a
 * picture loses its names and aspects but is still drawn.
 */
#include "viewkit/help/HelpPictures.h"

#include "content/compendium/ICompendium.h"
#include "content/language/LanguageTable.h"
#include "content/model/Element.h"
#include "content/model/IVerb.h"
#include "content/model/SlotSpecification.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "viewkit/InterfaceBuilding.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/UIStyle.h"

#include <cmath>
#include <numbers>

namespace kestal {

namespace {

// What the pictures show, all from the shipped content: the first run's
// cards and verb, a tool with two aspects, a card that fades.
constexpr const char* Work = "work";
constexpr const char* Job = "job_tallyhouse";
constexpr const char* Tool = "tool_reefbell";
constexpr const char* Fading = "chill";
constexpr const char* StartingCards[] = {"health", "passion", "reason"};

constexpr fw::Colour CardFace = fw::Colour::FromBytes(236, 226, 204);
constexpr fw::Colour CardInk = fw::Colour::FromBytes(44, 36, 30);
constexpr fw::Colour TokenFace = fw::Colour::FromBytes(46, 52, 70);
constexpr fw::Colour LightInk = fw::Colour::FromBytes(232, 228, 218);
constexpr fw::Colour Pointer = fw::Colour::FromBytes(255, 234, 119);
constexpr fw::Colour WindowFace = fw::Colour::FromBytes(30, 40, 58);

// May be null, so each caller tests it before use. It is fetched anew on each call, so a
// compendium registered later is found by the next picture built.
std::shared_ptr<ICompendium> Content() {
    return Registry().TryRetrieve<ICompendium>();
}

std::string ElementLabel(const std::string& id) {
    const auto content = Content();
    const auto element = content ? content->GetElementById(id) : nullptr;
    return element ? element->Label : "";
}

// An unknown id serves as its own icon name, so a sprite is still asked for without content,
// whereas ElementLabel falls back to an empty text.
std::string ElementIcon(const std::string& id) {
    const auto content = Content();
    const auto element = content ? content->GetElementById(id) : nullptr;
    return element ? element->Icon() : id;
}

} // namespace

void HelpPictures::Build(fw::GameObject& parent, HelpPage::Picture picture, const std::string& culture) {
    fw::GameObject& box = InterfaceBuilding::Box("Picture", parent, {}, Size)->Owner();
    switch (picture) {
    case HelpPage::Picture::Table:
        Table(box, culture);
        break;
    case HelpPage::Picture::Card:
        Card(box, culture);
        break;
    case HelpPage::Picture::Verb:
        Verb(box, culture);
        break;
    case HelpPage::Picture::Window:
        Window(box, culture);
        break;
    case HelpPage::Picture::Time:
        Time(box, culture);
        break;
    }
}

fw::GameObject& HelpPictures::CardToken(fw::GameObject& parent, const std::string& elementId, fw::Vec2 centre,
                                        float width, const std::string& culture) {
    const float height = width * 1.4f;
    fw::GameObject& card =
        InterfaceBuilding::Panel("Card_" + elementId, parent, centre, {width, height}, CardFace, 10)->Owner();
    // At 120 wide the card is 168 tall and the art 108 square, centred at 24, so it spans -30 to
    // 78 with 6 above it. The label gets 168 - 108 - 18 = 42, centred at -57. The 18 is three gaps
    // of 6: above the art, between art and label, and below the label.
    const float art = width - 12.0f;
    InterfaceBuilding::Picture("Art", card, {0, height / 2 - 6 - art / 2}, {art, art},
                               ResourcesManager::GetSpriteForElement(ElementIcon(elementId)));
    // This comes to 0.4 of the width less 6, so a card 15 wide or less has no room for a label.
    const float labelHeight = height - art - 18.0f;
    fw::Text* label = InterfaceBuilding::Caption("Label", card, {0, -height / 2 + 6 + labelHeight / 2},
                                                 {width - 10, labelHeight}, ElementLabel(elementId), culture,
                                                 width * 0.12f, CardInk);
    // The type scales with the card: at 120 wide the label may range from 14.4 down to 8.4.
    label->EditSettings([&](fw::TextSettings& settings) {
        settings.autoSize = true;
        settings.minSize = width * 0.07f;
        settings.maxSize = width * 0.12f;
        settings.bold = true;
    });
    return card;
}

fw::GameObject& HelpPictures::VerbToken(fw::GameObject& parent, const std::string& verbId, fw::Vec2 centre,
                                        float diameter, const std::string& culture) {
    fw::GameObject& token =
        InterfaceBuilding::Box("Verb_" + verbId, parent, centre, {diameter, diameter})->Owner();
    fw::Image* face = token.AddComponent<fw::Image>();
    face->SetSprite(fw::Sprite::Circle());
    face->SetColour(TokenFace);
    InterfaceBuilding::Picture("Icon", token, {}, {diameter * 0.78f, diameter * 0.78f},
                               ResourcesManager::GetSpriteForVerbLarge(verbId));
    const auto content = Content();
    const auto verb = content ? content->GetVerbById(verbId) : nullptr;
    // The name hangs outside the token's own box. For a diameter of 150 it spans -79 to -123,
    // starting 4 under the disc, so callers must leave that room.
    InterfaceBuilding::Caption("Label", token, {0, -diameter / 2 - 26}, {diameter * 1.6f, 44},
                               verb ? verb->Label() : "", culture, 30, LightInk);
    return token;
}

// The shaft is a level bar as long as the arrow, centred halfway and then turned to its angle.
// From (-50, 100) to (30, 140) it is about 89 long, centred at (-10, 120) and turned about 27
// degrees.
void HelpPictures::Arrow(fw::GameObject& parent, fw::Vec2 from, fw::Vec2 to) {
    const fw::Vec2 along = to - from;
    const float degrees = std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>;
    fw::UiRect* shaft =
        InterfaceBuilding::Panel("Arrow", parent, (from + to) / 2, {along.Magnitude(), 10}, Pointer, 5)
            ->Rectangle();
    shaft->SetRotation(degrees);
    // The chevron's two strokes meet at the tip, each turned back 35 degrees.
    const fw::Vec2 back = along.Normalized() * -22.0f;
    for (float turn : {35.0f, -35.0f}) {
        const float radians = turn * std::numbers::pi_v<float> / 180.0f;
        // Rotates the backward step by the turn to find the stroke's centre. For an arrow pointing
        // right, back is (-22, 0) and the turn of 35 gives about (-18, -12.6).
        const fw::Vec2 stroke{back.x * std::cos(radians) - back.y * std::sin(radians),
                              back.x * std::sin(radians) + back.y * std::cos(radians)};
        fw::UiRect* head =
            InterfaceBuilding::Panel("Chevron", parent, to + stroke, {56, 10}, Pointer, 5)->Rectangle();
        // The same turn is added to the backward direction, degrees + 180, so the bar lies on the
        // line from the tip to its centre. At 56 long and centred 22 away it reaches 6 past the
        // tip, where the two strokes overlap.
        head->SetRotation(degrees + 180.0f + turn);
    }
}

// The last argument is a fraction: 0.65 fills 65 percent of the ring. The faint track has the same
// size and thickness, so the spent part still shows as a full circle.
void HelpPictures::Countdown(fw::GameObject& parent, fw::Vec2 centre, float diameter, float left) {
    fw::Image* track = InterfaceBuilding::Picture("CountdownTrack", parent, centre, {diameter, diameter},
                                                  fw::Sprite::Ring(0.14f));
    track->SetColour(fw::Colour{1, 1, 1, 0.18f});
    fw::Image* ring = InterfaceBuilding::Picture("Countdown", parent, centre, {diameter, diameter},
                                                 fw::Sprite::Ring(0.14f));
    ring->SetColour(UIStyle::warmWhite);
    ring->SetType(fw::Image::Type::Filled);
    ring->SetFillAmount(left);
}

// Cards laid out on the cloth, and one on its way to a verb.
void HelpPictures::Table(fw::GameObject& box, const std::string& culture) {
    fw::Image* cloth = InterfaceBuilding::Picture("Cloth", box, {}, HelpPictures::Size,
                                                  ResourcesManager::GetSprite("ui/", "table_cover", true));
    cloth->SetPreserveAspect(false);
    // Cards 120 wide at steps of 150 leave gaps of 30 and span -210 to 210, inside the box's half
    // width of 240. A fourth would fall outside it.
    float x = -150.0f;
    for (const char* id : StartingCards) {
        CardToken(box, id, {x, -200}, 120, culture);
        x += 150.0f;
    }
    CardToken(box, Job, {-120, 60}, 120, culture);
    VerbToken(box, Work, {110, 170}, 150, culture);
    // Starts 10 to the right of the card's edge at -60 and ends about 10 short of the disc, whose
    // radius is 75. The points are fixed, so they must be moved along with the card or the token.
    Arrow(box, {-50, 100}, {30, 140});
}

// One card large, its aspects beneath it by name.
void HelpPictures::Card(fw::GameObject& box, const std::string& culture) {
    CardToken(box, Tool, {0, 60}, 300, culture);
    const auto content = Content();
    const auto tool = content ? content->GetElementById(Tool) : nullptr;
    // The aspects are known only from the element, so without it the card stands alone.
    if (!tool) {
        return;
    }
    const auto aspects = tool->Aspects.KeysAsList();
    // Centres the row at steps of 220: one aspect sits at 0, two at -110 and 110. With three, the
    // outer labels would reach 325 from the centre, past the box's half width of 240.
    float x = -(static_cast<float>(aspects.size()) - 1.0f) * 110.0f;
    for (const std::string& aspect : aspects) {
        InterfaceBuilding::Picture("Aspect_" + aspect, box, {x, -200}, {76, 76},
                                   ResourcesManager::GetSpriteForAspect(aspect));
        InterfaceBuilding::Caption("AspectLabel_" + aspect, box, {x, -262}, {210, 40}, ElementLabel(aspect),
                                   culture, 26, LightInk);
        x += 220.0f;
    }
}

// A card dropped on a verb.
void HelpPictures::Verb(fw::GameObject& box, const std::string& culture) {
    VerbToken(box, Work, {60, 150}, 230, culture);
    CardToken(box, Job, {-120, -160}, 140, culture);
    // Starts 12 above the card, whose top edge is at -62, and points up towards the token.
    Arrow(box, {-95, -50}, {-40, 40});
}

// The open verb: its name and countdown, the slot with a card in it, and
// the button that begins.
void HelpPictures::Window(fw::GameObject& box, const std::string& culture) {
    fw::GameObject& window =
        InterfaceBuilding::Panel("Window_" + std::string(Work), box, {}, {440, 600}, WindowFace, 18)->Owner();
    const auto content = Content();
    const auto verb = content ? content->GetVerbById(Work) : nullptr;
    InterfaceBuilding::Picture("Icon", window, {-140, 220}, {96, 96},
                               ResourcesManager::GetSpriteForVerbLarge(Work));
    // Shares the icon's centre and is 28 wider, so the ring's outer edge lies 14 beyond the icon
    // on each side.
    Countdown(window, {-140, 220}, 124, 0.65f);
    InterfaceBuilding::Caption("Title", window, {90, 220}, {260, 60}, verb ? verb->Label() : "", culture, 38,
                               LightInk, fw::HorizontalAlign::Left);
    InterfaceBuilding::Panel("Slot", window, {0, 10}, {170, 230}, UIStyle::slotDefault, 12);
    // Laid over the slot as its sibling at the same centre. The card is 196 tall, so the slot
    // shows by 15 at the sides and 17 above and below.
    CardToken(window, Job, {0, 10}, 140, culture);
    // A missing compendium, verb or slot ends in an empty label, and the rest of the window is
    // still drawn.
    const auto slot = verb ? verb->PrimarySlotSpecification() : nullptr;
    InterfaceBuilding::Caption("SlotLabel", window, {0, -130}, {400, 40}, slot ? slot->Label : "", culture,
                               28, LightInk);
    fw::GameObject& begin =
        InterfaceBuilding::Panel("Begin", window, {0, -230}, {260, 80}, UIStyle::warmWhite, 14)->Owner();
    InterfaceBuilding::Caption("Label", begin, {}, {240, 70}, LanguageTable::GetOrEmpty("VERB_START_MOBILE"),
                               culture, 34, CardInk);
}

// A card fading with its time running out, and the pause button.
void HelpPictures::Time(fw::GameObject& box, const std::string& culture) {
    fw::GameObject& card = CardToken(box, Fading, {-40, 90}, 220, culture);
    // The group fades the card's face, art and label together. The badge is a child of the box,
    // not of the card, so it keeps its full strength.
    card.AddComponent<fw::CanvasGroup>()->SetAlpha(0.72f);
    // The card's time left, as a badge on its corner.
    fw::Image* badge = InterfaceBuilding::Picture("Timer", box, {62, 232}, {92, 92}, fw::Sprite::Circle());
    badge->SetColour(TokenFace);
    Countdown(box, {62, 232}, 80, 0.3f);
    fw::GameObject& pause = InterfaceBuilding::Box("Pause", box, {120, -200}, {130, 130})->Owner();
    fw::Image* face = pause.AddComponent<fw::Image>();
    face->SetSprite(fw::Sprite::Circle());
    face->SetColour(TokenFace);
    // Two bars 20 wide, centred 18 to either side, leave a gap of 16 between them.
    for (float x : {-18.0f, 18.0f}) {
        InterfaceBuilding::Panel("Bar", pause, {x, 0}, {20, 60}, LightInk, 4);
    }
    InterfaceBuilding::Caption("Label", pause, {0, -95}, {240, 44}, LanguageTable::GetOrEmpty("UI_PAUSE"),
                               culture, 30, LightInk);
}

} // namespace kestal
