#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <string>

namespace kestal {

namespace fw {
class Text;
}

// The button that begins a run, whose label the screens set.
class BeginGameButton : public fw::Component {
public:
    fw::Ref<fw::Text> textObject;

    std::string Text() const;
    void SetText(std::string text);
};

} // namespace kestal
