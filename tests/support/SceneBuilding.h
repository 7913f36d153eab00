#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"

#include <string>

namespace kestal::fw {
class GameObject;
class Text;
class UiRect;
} // namespace kestal::fw

namespace kestal::test {

// Small builders for the interface of a scene test.

// A root overlay canvas whose scaler fits the reference size to the screen
// by its height, as the game's landscape canvases do.
fw::GameObject* OverlayCanvas(const std::string& name, fw::Vec2 reference = {1280, 720});
// A layout rectangle on an object: anchors, anchored position and size.
fw::UiRect* Place(fw::GameObject* object, fw::Vec2 anchorMin, fw::Vec2 anchorMax, fw::Vec2 position,
                  fw::Vec2 size);
// A plain or rounded rectangle of a colour, centred on its parent's
// centre plus the position.
fw::GameObject* Panel(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size,
                      fw::Colour colour, int radius = 0);
// A line of text in the culture's font that lets the pointer through.
fw::Text* Label(const std::string& name, fw::GameObject* parent, fw::Vec2 position, fw::Vec2 size,
                const std::string& text, const std::string& culture, float fontSize);

} // namespace kestal::test
