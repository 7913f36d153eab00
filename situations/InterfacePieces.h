#pragma once

#include "content/language/LanguageManager.h"
#include "framework/gfx/Colour.h"
#include "framework/gfx/TextLayout.h"
#include "framework/gfx/Vec2.h"

#include <memory>
#include <string>

namespace kestal {

namespace fw {
class Button;
struct FontAsset;
class GameObject;
class Image;
class Text;
class UiRect;
} // namespace fw

// Small builders shared by the object templates of the table's interface.

// Where a piece sits on its parent: anchors, pivot, anchored position and
// size delta, as a layout rectangle takes them.
struct Placement {
    fw::Vec2 anchorMin{0.5f, 0.5f};
    fw::Vec2 anchorMax{0.5f, 0.5f};
    fw::Vec2 pivot{0.5f, 0.5f};
    fw::Vec2 position;
    fw::Vec2 size{100.0f, 100.0f};

    // At the parent's centre plus the position.
    static Placement Centred(fw::Vec2 position, fw::Vec2 size);
    // Filling the parent, less an inset on each side.
    static Placement Filling(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Exactly the part of the parent between two of its points.
    static Placement Spanning(fw::Vec2 anchorMin, fw::Vec2 anchorMax);
    // Hanging from a point of the parent (a fraction of it) by the same
    // point of itself, moved by the position.
    static Placement At(fw::Vec2 anchor, fw::Vec2 position, fw::Vec2 size);
};

// How a caption is set.
struct CaptionStyle {
    float fontSize = 24.0f;
    fw::Colour colour = fw::Colour::White();
    fw::HorizontalAlign horizontal = fw::HorizontalAlign::Left;
    fw::VerticalAlign vertical = fw::VerticalAlign::Middle;
    bool bold = false;
    bool wrap = true;
    // Shrinks down to this size when the text would not fit; 0 never shrinks.
    float minFontSize = 0.0f;
};

// The text style's face for the current culture: the language manager's
// when there is one, else the face that covers the culture's script.
std::shared_ptr<const fw::FontAsset>
CultureFont(LanguageManager::eFontStyle style = LanguageManager::eFontStyle::BodyText);

fw::UiRect* Place(fw::GameObject& object, const Placement& placement);
// An empty piece with its rectangle.
fw::GameObject* Piece(const std::string& name, fw::GameObject& parent, const Placement& placement);
// A plain or rounded rectangle of a colour; it lets the pointer through
// unless told otherwise.
fw::Image* Picture(const std::string& name, fw::GameObject& parent, const Placement& placement,
                   fw::Colour colour, int radius = 0, bool catchesPointer = false);
// A text that lets the pointer through.
fw::Text* Caption(const std::string& name, fw::GameObject& parent, const Placement& placement,
                  const CaptionStyle& style);
// An invisible button over a part of the parent.
fw::Button* TapZone(const std::string& name, fw::GameObject& parent, const Placement& placement);
// A plate of a colour that is a button, with its label ("Label") set in the
// culture's button face, inset from the plate's edges.
fw::Button* LabelledButton(const std::string& name, fw::GameObject& parent, const Placement& placement,
                           fw::Colour colour, int radius, const CaptionStyle& style);
// The label of a button LabelledButton made.
fw::Text* ButtonLabel(const fw::Button& button);
// A button drawn as one bold glyph (an arrow, a cross), which greys out with
// the button.
fw::Button* GlyphButton(const std::string& name, const std::string& glyph, fw::GameObject& parent,
                        const Placement& placement, float fontSize, fw::Colour colour);

} // namespace kestal
