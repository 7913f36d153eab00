#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <string>

namespace kestal {

namespace fw {
class Text;
class UiRect;
} // namespace fw

// A background made of stacked lines that grows with its text: as many
// lines as the text has rendered lines of their height, and one more, so
// the text never runs off its background.
class BackgroundAdjusterForText : public fw::Component {
public:
    // Where the lines go; a vertical layout stacks them.
    fw::Ref<fw::UiRect> backgroundMidContainer;
    // The template of one line; its height is the line height.
    std::string backgroundMidLine;
    fw::Ref<fw::Text> text;
    int minimumLines = 0;

    // Lays the text out and rebuilds the lines for it.
    void Adjust();
    // How tall the lines made last stand together.
    float BackgroundHeight() const { return _height; }

private:
    float _height = 0.0f;
};

} // namespace kestal
