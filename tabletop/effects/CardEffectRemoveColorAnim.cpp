/*
 * Removes a card through a timed colour sequence on an overlay. StartAnim runs the base removal
 * start, then Play steps through the phases one frame at a time and calls OnAnimDone, which
 * destroys the card and this effect with it.
 */
#include "tabletop/effects/CardEffectRemoveColorAnim.h"

#include "tabletop/effects/PhaseClock.h"

namespace kestal {

namespace {

// How much faster than the pause the card fades out.
constexpr float CardFadeSpeedUp = 1.5f;

} // namespace

void CardEffectRemoveColorAnim::StartAnim(fw::UiRect& card) {
    CardEffectRemove::StartAnim(card);
    // The base start may have finished the effect already, with the card on its way out.
    if (!IsPlaying()) {
        return;
    }
    // Ends an earlier Play, which would otherwise destroy the card on its own schedule.
    StopAllTasks();
    Run(Play());
}

fw::Task CardEffectRemoveColorAnim::Play() {
    SetColour(cardBurnOverlay, startColor);
    for (PhaseClock clock(durationPhase1); clock.Tick();) {
        SetColour(cardBurnOverlay, fw::Colour::Lerp(startColor, phase1Color, clock.Done()));
        co_await fw::NextFrame();
    }
    SetColour(cardBurnOverlay, phase1Color);
    for (PhaseClock clock(phasePause); clock.Tick();) {
        // At 0.4 of the pause the alpha is 1 - 1.5 * 0.4 = 0.4. Past two thirds the value goes
        // below zero, down to -0.5 at the end, and the line after the loop settles it at 0.
        SetCardAlpha(1.0f - CardFadeSpeedUp * clock.Done());
        co_await fw::NextFrame();
    }
    SetCardAlpha(0.0f);
    for (PhaseClock clock(durationPhase2); clock.Tick();) {
        SetColour(cardBurnOverlay, fw::Colour::Lerp(phase1Color, phase2Color, clock.Done()));
        co_await fw::NextFrame();
    }
    SetColour(cardBurnOverlay, phase2Color);
    SetCardAlpha(0.0f);
    if (pauseEnd > 0.0f) {
        co_await fw::Seconds(pauseEnd);
    }
    OnAnimDone();
}

} // namespace kestal
