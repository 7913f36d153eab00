/*
 * Moves the opacity of the object's Image between two values in a task that advances once a frame.
 */
#include "frontend/ScreenFade.h"

#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/Image.h"

#include <algorithm>

namespace kestal {

void ScreenFade::OnCreate() {
    if (fw::Image* image = Get<fw::Image>())
        image->raycastTarget = false;
}

void ScreenFade::Fade(float from, float to, float seconds) {
    StopAllTasks();
    // A task stopped midway does not reach its own reset of the flag.
    _fading = false;
    SetAlpha(from);
    if (seconds <= 0) {
        SetAlpha(to);
        return;
    }
    // Qualified because this class's own Run hides the inherited one.
    fw::Component::Run(Run(from, to, seconds));
}

fw::Task ScreenFade::Run(float from, float to, float seconds) {
    _fading = true;
    for (float time = 0; time < seconds; time += useRealTime ? fw::Time::RealDelta() : fw::Time::Delta()) {
        // Half a second into a two-second fade from 1 to 0, alpha is 0.75.
        SetAlpha(from + (to - from) * std::clamp(time / seconds, 0.0f, 1.0f));
        co_await fw::NextFrame();
    }
    // The loop stops short of the end value.
    SetAlpha(to);
    _fading = false;
}

void ScreenFade::SetAlpha(float alpha) {
    if (fw::Image* image = Get<fw::Image>()) {
        fw::Colour colour = image->GetColour();
        colour.a = alpha;
        image->SetColour(colour);
    }
}

float ScreenFade::Alpha() const {
    const fw::Image* image = Get<fw::Image>();
    return image ? image->GetColour().a : 0.0f;
}

} // namespace kestal
