#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

#include <string>

namespace kestal::fw {
class Button;
class GameObject;
class Text;
} // namespace kestal::fw

// The pieces the platform's small dialogs are built from (the quit question,
// the local service's rating dialog and achievements screen): one look, one
// size of touch target, fonts of the current culture. Positions and sizes
// are canvas units of a 1280 x 720 landscape screen, from the parent's
// centre.
namespace kestal::DialogParts {

inline constexpr fw::Colour PanelColour = fw::Colour::FromBytes(22, 30, 40);
inline constexpr fw::Colour ButtonColour = fw::Colour::FromBytes(28, 67, 98);
inline constexpr fw::Colour TextColour = fw::Colour::FromBytes(236, 232, 220);
inline constexpr fw::Colour DimTextColour = fw::Colour::FromBytes(160, 170, 180);
// Buttons are at least this tall: a thumb's width on a phone held sideways.
inline constexpr float ButtonHeight = 76;

// A root canvas drawn above the game's (by sort order), whose backdrop dims
// the screen and takes every touch, so nothing behind a dialog reacts.
fw::GameObject* ModalCanvas(const std::string& name, int sortOrder);
// A rounded panel centred on its parent.
fw::GameObject* Panel(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size);
// Centred, wrapped text in the current culture's font that lets touches
// through.
fw::Text* Label(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size,
                float fontSize, bool bold = false);
// A rounded button with a label child named "Text".
fw::Button* Button(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size);
fw::Text* ButtonLabel(const fw::Button& button);
// Gives a text the current culture's font again (after a language change).
void UseCultureFont(fw::Text& text);

} // namespace kestal::DialogParts
