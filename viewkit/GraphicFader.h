#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"
#include "framework/gfx/Colour.h"

namespace kestal {

namespace fw {
class Graphic;
} // namespace fw

// Fades one glow graphic (of a token, a slot, a door) in and out and keeps
// its colour, switching the graphic's object off while it is invisible.
// The colour and the fade are the graphic's tint, so its own base colour
// is kept.
class GraphicFader : public fw::Component {
public:
    bool ignoreTimeScale = true;
    float durationTurnOn = 0.2f;
    float durationTurnOff = 0.1f;
    // The glow's colour, kept while the glow is off for its next showing.
    fw::Colour currentColor = fw::Colour::White();

    void Show(bool instant = false);
    void Hide(bool instant = false);
    // Nothing for the colour it has; otherwise kept and, while the glow
    // shows, applied at once (alpha included).
    void SetColor(const fw::Colour& colour);
    // 0 switches the glow off; anything else becomes its alpha.
    void SetAlpha(float alpha);
    // The graphic on this object, found on first use.
    fw::Graphic* graphic();

private:
    fw::Task SwitchOffAfter(float seconds);
    void SwitchOn(float alpha);

    fw::Ref<fw::Graphic> m_graphic;
};

} // namespace kestal
