#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/TextLayout.h"
#include "framework/gfx/Vec2.h"

#include <memory>
#include <string>

namespace kestal {

namespace fw {
class GameObject;
class Image;
class Sprite;
class Text;
class UiRect;
} // namespace fw

// Small builders for interfaces made in code: rectangles placed on their
// parent's centre (y up), pictures, plain panels and lines of text.
struct InterfaceBuilding {
    // An object whose rectangle of that size sits at an offset from the
    // parent's centre.
    static fw::UiRect* Box(const std::string& name, fw::GameObject& parent, fw::Vec2 centre, fw::Vec2 size);
    // The same stretched over the parent, inset by a margin on every side.
    static fw::UiRect* Fill(const std::string& name, fw::GameObject& parent, float margin = 0.0f);
    // A plain or rounded panel of a colour.
    static fw::Image* Panel(const std::string& name, fw::GameObject& parent, fw::Vec2 centre, fw::Vec2 size,
                            fw::Colour colour, int radius = 0);
    // A picture kept in its proportions; with no sprite, nothing shows.
    static fw::Image* Picture(const std::string& name, fw::GameObject& parent, fw::Vec2 centre, fw::Vec2 size,
                              std::shared_ptr<const fw::Sprite> sprite);
    // Text in the culture's script that lets the pointer through.
    static fw::Text* Caption(const std::string& name, fw::GameObject& parent, fw::Vec2 centre, fw::Vec2 size,
                             const std::string& text, const std::string& culture, float fontSize,
                             fw::Colour colour, fw::HorizontalAlign align = fw::HorizontalAlign::Center);
};

} // namespace kestal
