#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"
#include "framework/ui/PointerHandlers.h"

#include <string>

namespace kestal {

class CanvasGroupFader;

// The quote scene: shows a quote while the next scene loads behind it,
// after the games service has signed in (or given up) and read the cloud
// copy of the save. The next scene takes over only once the player has
// moved on (a key, a tap, or the wait running out) and the fader has
// covered the screen.
class SplashScreen : public fw::Component, public fw::IPointerClickHandler {
public:
    bool isLoading = false;
    bool timerEnded = false;
    // Seconds the quote has been shown.
    float countdown = 0;
    // The load counts as ready at this progress.
    float progress = 0.8f;
    float waitUntilAutoComplete = 5;
    std::string targetSceneName = "Tabletop";
    // Covers the screen in black while scenes change; switched off once
    // faded out.
    fw::Ref<CanvasGroupFader> fader;

    void OnStart() override;
    void OnUpdate() override;
    void OnPointerClick(fw::PointerEventData& event) override;

private:
    fw::Task WaitForServiceThenLoad();
    void StartLoad();
    fw::Task LoadTargetScene();
    bool FaderIsFading() const;
};

} // namespace kestal
