#pragma once

#include "framework/gfx/Vec2.h"
#include "viewkit/help/HelpPage.h"

#include <string>

namespace kestal {

namespace fw {
class GameObject;
}

// One page of the guide laid out at its own size (the smallest the guide
// is shown at): the picture on the left, the title and text on the right,
// in the culture's words and script.
struct HelpPageView {
    static constexpr fw::Vec2 Size{1055.0f, 700.0f};

    static void Build(fw::GameObject& page, const HelpPage& content, const std::string& culture);
};

} // namespace kestal
