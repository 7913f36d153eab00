#pragma once

#include "framework/gfx/Vec2.h"
#include "viewkit/help/HelpPage.h"

#include <string>

namespace kestal {

namespace fw {
class GameObject;
}

// The pictures of the guide, drawn from the game's own art and content:
// cards with their art, label and aspects, verb tokens, an open verb with
// its slot and countdown, the pause button. Labels come from the content
// when it is loaded (in the current culture) and are left out when not.
class HelpPictures {
public:
    static constexpr fw::Vec2 Size{480.0f, 620.0f};

    // The page's picture, filling a box of Size centred on the parent.
    static void Build(fw::GameObject& parent, HelpPage::Picture picture, const std::string& culture);

private:
    static void Table(fw::GameObject& box, const std::string& culture);
    static void Card(fw::GameObject& box, const std::string& culture);
    static void Verb(fw::GameObject& box, const std::string& culture);
    static void Window(fw::GameObject& box, const std::string& culture);
    static void Time(fw::GameObject& box, const std::string& culture);

    // A card of our content, `width` wide and 1.4 times as tall.
    static fw::GameObject& CardToken(fw::GameObject& parent, const std::string& elementId, fw::Vec2 centre,
                                     float width, const std::string& culture);
    // A verb's round token with its name beneath.
    static fw::GameObject& VerbToken(fw::GameObject& parent, const std::string& verbId, fw::Vec2 centre,
                                     float diameter, const std::string& culture);
    // A thick line ending in a chevron at `to`.
    static void Arrow(fw::GameObject& parent, fw::Vec2 from, fw::Vec2 to);
    // A countdown ring, the part still to run shown.
    static void Countdown(fw::GameObject& parent, fw::Vec2 centre, float diameter, float left);
};

} // namespace kestal
