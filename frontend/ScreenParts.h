#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

#include <string>

namespace kestal::fw {
class Button;
class GameObject;
class Image;
class Text;
class UiRect;
} // namespace kestal::fw

// What the front end's screens are built from. A screen's canvas keeps a
// 720 x 720 square in view whatever the screen's shape: a phone held
// sideways gets the square and room to its sides, one held upright room
// above and below, so a layout kept to the square never leaves the screen.
// Positions and sizes are canvas units from the parent's centre (y up).
namespace kestal::ScreenParts {

inline constexpr fw::Vec2 SafeSquare{720, 720};
inline constexpr fw::Colour Night = fw::Colour::FromBytes(12, 14, 20);
inline constexpr fw::Colour Ink = fw::Colour::FromBytes(236, 232, 220);
inline constexpr fw::Colour QuietInk = fw::Colour::FromBytes(170, 172, 184);
inline constexpr fw::Colour Lamp = fw::Colour::FromBytes(236, 196, 120);

// A root canvas drawn in that order among the others.
fw::GameObject* Canvas(const std::string& name, int sortOrder = 0);
// A plain picture of a colour over the whole parent.
fw::Image* Cover(const std::string& name, fw::GameObject& parent, fw::Colour colour);
// Centred, wrapped text that shrinks to fit and lets touches through,
// showing a string id in the current culture (again after every change of
// language); an empty id leaves the text to its owner.
fw::Text* Label(const std::string& name, fw::GameObject& parent, fw::Vec2 position, fw::Vec2 size,
                const std::string& locLabel, float fontSize);
// A rounded button at least a thumb high whose label shows a string id.
fw::Button* Button(const std::string& name, fw::GameObject& parent, fw::Vec2 position, fw::Vec2 size,
                   const std::string& locLabel);
// The button's label ("Text").
fw::Text* ButtonLabel(const fw::Button& button);

} // namespace kestal::ScreenParts
