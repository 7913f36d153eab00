#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

namespace kestal {

namespace fw {
class GameObject;
class Image;
class Text;
} // namespace fw

// The card's object templates, built in code: the table's card
// ("ElementStackToken"), the fixed drop-zone card ("DropZoneToken"), the
// display-only card ("ElementStackSimple") and the drop zone's own look. All sizes are in table units; at the
// table's default zoom on a phone a card's short side is about a centimetre and its label about 11 sp, and
// the count badge's touch area is at least 32 dp.
//
// A card is, back to front: its shadow, its glow, the card itself (paper,
// art in its well, the label on a background that tells unique and
// decaying cards apart, and the back that covers it all when face down),
// the decay timer over the foot of the art, and the count badge on the top
// right corner.
class ElementStackToken;

class CardTemplate {
public:
    static constexpr const char* DropZoneTemplate = "DropZone";

    static constexpr fw::Vec2 CardSize{110.0f, 170.0f};
    static constexpr int CornerRadius = 8;
    static constexpr fw::Vec2 ArtWellSize{100.0f, 96.0f};
    static constexpr float ArtWellTop = 80.0f;
    static constexpr float ArtInset = 3.0f;
    static constexpr fw::Vec2 LabelBackgroundSize{102.0f, 62.0f};
    static constexpr float LabelBackgroundBottom = -81.0f;
    static constexpr float LabelMargin = 3.0f;
    static constexpr float LabelFontSize = 17.0f;
    static constexpr float LabelMinFontSize = 13.0f;
    static constexpr float GlowSpread = 9.0f;
    static constexpr float ShadowSpread = 3.0f;
    static constexpr fw::Vec2 DecayTimerSize{66.0f, 22.0f};
    static constexpr float DecayTimerCentreY = -3.0f;
    static constexpr float DecayFontSize = 15.0f;
    static constexpr float BadgeDiameter = 32.0f;
    // The badge's touch area, centred on the badge; it reaches past the
    // card's corner so that it takes little of the face that drags one card.
    static constexpr float BadgeTouchSize = 62.0f;
    static constexpr fw::Vec2 BadgeCentre{46.0f, 75.0f};
    static constexpr float BadgeFontSize = 18.0f;
    static constexpr float BackEmblemDiameter = 54.0f;
    static constexpr float DropZoneScale = 1.4f;

    static constexpr fw::Colour Paper = fw::Colour::FromBytes(232, 222, 198);
    static constexpr fw::Colour ArtWell = fw::Colour::FromBytes(43, 38, 36);
    static constexpr fw::Colour Ink = fw::Colour::FromBytes(34, 29, 26);
    static constexpr fw::Colour LabelBackground = fw::Colour::FromBytes(214, 201, 170);
    static constexpr fw::Colour UniqueLabelBackground = fw::Colour::FromBytes(218, 182, 92);
    static constexpr fw::Colour DecaysLabelBackground = fw::Colour::FromBytes(224, 160, 128);
    static constexpr fw::Colour Shadow = fw::Colour::FromBytes(0, 0, 0, 120);
    static constexpr fw::Colour DecayBackground = fw::Colour::FromBytes(24, 20, 20, 215);
    static constexpr fw::Colour Badge = fw::Colour::FromBytes(122, 40, 34);
    static constexpr fw::Colour BadgeHover = fw::Colour::FromBytes(255, 214, 200);
    static constexpr fw::Colour Back = fw::Colour::FromBytes(46, 56, 78);
    static constexpr fw::Colour BackEmblem = fw::Colour::FromBytes(150, 168, 196);
    static constexpr fw::Colour DropZoneFill = fw::Colour::FromBytes(255, 255, 255, 14);

    // Registers the four templates with the framework's blueprints.
    static void Register();

    static void BuildElementStackToken(fw::GameObject& card);
    static void BuildDropZoneToken(fw::GameObject& card);
    static void BuildElementStackSimple(fw::GameObject& card);
    static void BuildDropZone(fw::GameObject& zone);

private:
    // The paper, art and label every card shows.
    struct Face {
        fw::GameObject* card;
        fw::Image* artwork;
        fw::Image* textBackground;
        fw::Text* text;
    };
    static Face BuildFace(fw::GameObject& root);
    static void BuildCard(fw::GameObject& root, ElementStackToken& token);
    static fw::Text* BuildCount(fw::Image& disc, fw::GameObject& parent);
    static fw::Image* BuildBack(fw::GameObject& card);
    static fw::GameObject* BuildGlow(fw::GameObject& root);
};

} // namespace kestal
