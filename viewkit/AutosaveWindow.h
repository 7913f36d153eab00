#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"

namespace kestal {

namespace fw {
class ClipPlayer;
} // namespace fw

// The small notice that the game was saved: it fades in, stays for a while
// and fades out, silently.
class AutosaveWindow : public fw::Component {
public:
    enum class AnimType { None = 0, FadeIn = 1, FadeOut = 2 };

    fw::Ref<fw::ClipPlayer> anim;

    // Switches the notice on and fades it in.
    void Show();
    // Hides the notice that many seconds (game time) from now.
    void SetDuration(float seconds);
    // Fades a shown notice out and switches it off; ignored while it is
    // still fading in or out.
    void Hide();
    bool IsBusy() const { return isBusy; }

private:
    fw::Task Play(AnimType type);

    bool isBusy = false;
};

} // namespace kestal
