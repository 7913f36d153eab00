#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <string>

namespace kestal::fw {
class Text;
} // namespace kestal::fw

namespace kestal {

// The line under the game's name, in two texts: the line and its shadow.
class MenuSubtitle : public fw::Component {
public:
    fw::Ref<fw::Text> SubtitleText;
    fw::Ref<fw::Text> SubtitleTextShadow;

    // Both texts show the string id, now and after a change of language.
    void SetText(const std::string& key);
};

} // namespace kestal
