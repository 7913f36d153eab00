#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <vector>

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class CanvasGroupFader;

// A panel that shows either a letter or the credits, fading in and out.
// While it fades, it ignores requests, so a quick second press does not
// cut a fade short.
class LetterPanel : public fw::Component {
public:
    fw::Ref<CanvasGroupFader> canvasGroupFader;
    std::vector<fw::Ref<fw::GameObject>> letterObjects;
    std::vector<fw::Ref<fw::GameObject>> creditsObjects;

    void ShowLetter();
    void ShowCredits();
    void Hide();

private:
    bool Fading() const;
    void ShowOnly(bool letter);
};

} // namespace kestal
