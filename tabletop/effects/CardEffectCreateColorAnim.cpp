/*
 * Brings a card in by running a timed colour sequence on top of the base creation effect.
 * StartAnim lets the base hide and attach first, then starts Play, whose last step is OnAnimDone,
 * which shows the card and removes the effect.
 */
#include "tabletop/effects/CardEffectCreateColorAnim.h"

#include "tabletop/effects/PhaseClock.h"

namespace kestal {

void CardEffectCreateColorAnim::StartAnim(fw::UiRect& card) {
    CardEffectCreate::StartAnim(card);
    // The base may already have finished the effect on a card that is switched off; a task must
    // not start then.
    if (!IsPlaying()) {
        return;
    }
    // A second start would otherwise leave the earlier Play running, and its OnAnimDone would end
    // the new run early.
    StopAllTasks();
    Run(Play());
}

fw::Task CardEffectCreateColorAnim::Play() {
    SetColour(graphic, startColor);
    SetCardAlpha(0.0f);
    for (PhaseClock clock(durationPhase1); clock.Tick();) {
        SetColour(graphic, fw::Colour::Lerp(startColor, phase1Color, clock.Done()));
        co_await fw::NextFrame();
    }
    // Set outright so the phase ends on its exact colour, whatever the last Done was.
    SetColour(graphic, phase1Color);
    // The card's alpha follows the share of the pause that has passed.
    for (PhaseClock clock(phasePause); clock.Tick();) {
        SetCardAlpha(clock.Done());
        co_await fw::NextFrame();
    }
    SetCardAlpha(1.0f);
    for (PhaseClock clock(durationPhase2); clock.Tick();) {
        SetColour(graphic, fw::Colour::Lerp(phase1Color, phase2Color, clock.Done()));
        co_await fw::NextFrame();
    }
    SetColour(graphic, phase2Color);
    if (pauseEnd > 0.0f) {
        co_await fw::Seconds(pauseEnd);
    }
    OnAnimDone();
}

} // namespace kestal
