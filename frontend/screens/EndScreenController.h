#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "frontend/ClickBindings.h"

#include <memory>

namespace kestal::fw {
class AudioClip;
class Button;
class Image;
class Text;
} // namespace kestal::fw

namespace kestal {

class Ending;
class ScreenFade;

// The end of a run: the ending the table left behind (or the default one),
// its music on the game's music stream, and two ways on: a new run, through the legacy choice, or the
// menu, after the state between runs is saved. Only the first choice
// counts; the screen fades to black before it leaves.
class EndScreenController : public fw::Component {
public:
    static constexpr float durationFadeIn = 1.0f;
    static constexpr float durationFadeOut = 2.0f;

    fw::Ref<fw::Image> image;
    fw::Ref<fw::Text> header;
    fw::Ref<fw::Text> flavor;
    fw::Ref<fw::Button> newGameButton;
    fw::Ref<ScreenFade> blackOverlay;
    std::shared_ptr<const fw::AudioClip> endingMusic;
    bool hasSelected = false;
    // The handlers of its buttons, which go with the screen.
    ClickBindings clicks;

    void StartNewGame();
    // Also the back key.
    void ReturnToMenu();

    // The ending shown.
    const std::shared_ptr<Ending>& ShownEnding() const { return _ending; }

    void OnStart() override;
    void OnUpdate() override;

private:
    bool TakeChoice();
    void ShowEnding();
    void PlayMusic();

    std::shared_ptr<Ending> _ending;
};

} // namespace kestal
