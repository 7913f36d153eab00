#pragma once

#include "framework/Ref.h"
#include "framework/gfx/Colour.h"

namespace kestal {

namespace fw {
class Graphic;
} // namespace fw

// The timing and colours of an effect driven by a graphic's colour: a first
// phase tints it from the start colour to the first, a pause shows or hides
// the card, a second phase tints it on to the last colour, and a last pause
// lets it settle. The effect's material reads the colour channel by channel
// (see EffectMaterial), so the colours here are its settings over time.
struct EffectColourPhases {
    float durationPhase1 = 1.0f;
    float phasePause = 0.1f;
    float durationPhase2 = 0.4f;
    float pauseEnd = 0.4f;
    fw::Colour startColor{0.0f, 1.0f, 1.0f, 1.0f};
    fw::Colour phase1Color{0.45f, 1.0f, 1.0f, 1.0f};
    fw::Colour phase2Color{1.0f, 0.0f, 1.0f, 1.0f};

protected:
    // The graphic's colour now, when there is a graphic.
    static void SetColour(const fw::Ref<fw::Graphic>& graphic, const fw::Colour& colour);
};

} // namespace kestal
