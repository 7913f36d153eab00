#pragma once

#include "framework/Component.h"
#include "framework/Task.h"

namespace kestal {

// A full-screen picture that covers a screen while it comes and goes: its
// opacity runs from one value to another over a time, in real or game time.
// It never takes a touch, so a screen behind a clear cover still plays.
class ScreenFade : public fw::Component {
public:
    bool useRealTime = true;

    void Fade(float from, float to, float seconds);
    void SetAlpha(float alpha);
    float Alpha() const;
    bool IsFading() const { return _fading; }

    void OnCreate() override;

private:
    fw::Task Run(float from, float to, float seconds);

    bool _fading = false;
};

} // namespace kestal
