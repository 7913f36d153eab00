/*
 * One coroutine drives the bench, calling Spawn, StartEffect and CleanUp in that order on each
 * round. They share activeEffect, activeToken and effectNum. The loop ends when Spawn fails, and
 * enabling the component again starts a new one.
 */
#include "devtools/views/FXTestController.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/TaskCoroutine.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tabletop/effects/CardEffect.h"
#include "tabletop/effects/CardEffectCreate.h"

namespace kestal {

void FXTestController::OnEnable() {
    // Without this, enabling twice would leave two cycles working on the same active pair.
    StopAllTasks();
    Run(Cycle());
}

fw::Task FXTestController::Cycle() {
    while (Spawn()) {
        if (!activeEffect->GetInChildren<CardEffectCreate>(true))
            co_await fw::Seconds(StartDelay);
        StartEffect();
        if (waitAfterFX > 0)
            co_await fw::Seconds(waitAfterFX);
        CleanUp();
        co_await fw::Seconds(pauseDuration);
    }
}

bool FXTestController::Spawn() {
    if (testEffects.empty() || !makeTargetToken)
        return false;
    // The list and the number are public and may have changed since the last round: 7 with 5
    // effects becomes 2.
    effectNum %= static_cast<int>(testEffects.size());
    activeToken = makeTargetToken();
    fw::GameObject* effect =
        fw::Blueprints::Spawn(testEffects[static_cast<std::size_t>(effectNum)], &Owner());
    activeEffect = effect;
    // Both are stored before this test, so CleanUp can remove the one that was made when the other
    // failed.
    if (!activeToken || !effect) {
        CleanUp();
        return false;
    }
    effect->SetActive(false);
    return true;
}

void FXTestController::StartEffect() {
    const std::string& name = testEffects[static_cast<std::size_t>(effectNum)];
    // Moves on before the effect has played, so the next Spawn takes the following one; after the
    // last it returns to 0.
    effectNum = (effectNum + 1) % static_cast<int>(testEffects.size());
    // Either object may have gone during the delay. The animation is then left out, but the
    // caption and the signal still go ahead.
    CardEffect* effect = activeEffect ? activeEffect->GetInChildren<CardEffect>(true) : nullptr;
    fw::UiRect* card = activeToken ? activeToken->Get<fw::UiRect>() : nullptr;
    if (effect && card)
        effect->StartAnim(*card);
    if (fw::Text* shown = caption.Get())
        shown->SetText(name);
    effectStarted.Emit(name);
}

void FXTestController::CleanUp() {
    if (fw::GameObject* effect = activeEffect.Get())
        effect->Destroy();
    if (fw::GameObject* token = activeToken.Get())
        token->Destroy();
    activeEffect = nullptr;
    activeToken = nullptr;
}

} // namespace kestal
