/*
 * Plays the end of a run, from the last moment at the table to the load of the end scene.
 * TriggerEnd latches a flag, reads the verb's position, shuts off input through FreezeTable and
 * starts DoEndGameAnim, a coroutine that spreads the pan, the effect and the fade over many
 * frames. Each scene reference is tested before use, so one that is not set skips its own step and
 * the sequence still reaches the end scene.
 */
#include "game/EndGameAnimController.h"

#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Scenes.h"
#include "framework/Time.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "game/HotkeyWatcher.h"
#include "game/SpeedController.h"
#include "game/TabletopManager.h"
#include "seams/ISituationAnchor.h"
#include "tabletop/camera/CameraScrollRectTwo.h"
#include "tabletop/camera/CameraZoomTest.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/effects/CardEffect.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tabletop/tokens/DraggableToken.h"

#include <algorithm>
#include <cmath>

namespace kestal {

namespace {

// Follows a quarter circle, quick at first and slow at the end: t = 0.2 gives sqrt(1 - 0.64) =
// 0.6. The clamp keeps the value under the root from going negative when t leaves the range 0 to
// 1.
float CircularEaseOut(float t) {
    const float from = std::clamp(t, 0.0f, 1.0f) - 1.0f;
    return std::sqrt(1.0f - from * from);
}

} // namespace

void EndGameAnimController::Initialise() {
    if (fadeOverlay)
        fadeOverlay->Owner().SetActive(false);
}

void EndGameAnimController::TriggerEnd(ISituationAnchor* culpableVerb, const std::string& fxName) {
    if (_isEnding)
        return;
    _isEnding = true;
    fw::GameObject* verb = culpableVerb ? culpableVerb->SceneObject() : nullptr;
    fw::Vec2 verbPosition;
    if (verb)
        if (const auto* rect = verb->Get<fw::UiRect>())
            verbPosition = rect->AnchoredPosition();
    FreezeTable();
    Run(DoEndGameAnim(verbPosition, verb, fxName));
}

void EndGameAnimController::FreezeTable() {
    if (tableCanvas)
        tableCanvas->blocksRaycasts = false;
    if (menuCanvas)
        menuCanvas->blocksRaycasts = false;
    if (hotkeyWatcher)
        hotkeyWatcher->SetEnabled(false);
    if (speedController)
        speedController->SetPausedState(true, false, false);
    DraggableToken::draggingEnabled = false;
    if (CameraScrollRectTwo* pan = cameraPan.Get())
        pan->StopMovement();
    if (CameraZoomTest* zoom = cameraZoom.Get()) {
        zoom->enablePlayerZoom = false;
        zoom->StartFixedZoom(0, PanSeconds);
    }
    if (tabletopManager)
        tabletopManager->CloseAllSituationWindowsExcept(nullptr, false);
}

// The name is taken by value because the coroutine runs on after TriggerEnd has returned, when the
// caller's string may be gone. The verb is tested after the pan, not before, for the same reason.
fw::Task EndGameAnimController::DoEndGameAnim(fw::Vec2 verbPosition, fw::Ref<fw::GameObject> verb,
                                              std::string fxName) {
    const fw::Vec2 start = tableContent ? tableContent->AnchoredPosition() : fw::Vec2{};
    // Shifting the content by the verb's negated position brings the verb to the offset: a verb at
    // (300, 200) with the offset (0, -150) gives (-300, -350).
    const fw::Vec2 target = targetPosOffset - verbPosition;
    fw::GameLog::Log("Target Zoom Pos " + std::to_string(target.x) + ", " + std::to_string(target.y),
                     fw::MessageLevel::Info);
    if (tabletop)
        for (const auto& stack : tabletop->GetElementStacksManager().GetStacks())
            stack->Retire(CardVFX::CardBurn);

    // The menu's fade is done after a second, which ends the pan there;
    // the view then jumps the rest of the way.
    float elapsed = 0;
    // Cancel cuts short only the pan; the effect and the fade still play. Without a menu canvas
    // the pan may run its full five seconds.
    while ((!menuCanvas || menuCanvas->Alpha() > 0) && elapsed < PanSeconds &&
           !(hotkeyWatcher && hotkeyWatcher->IsPressingAbortHotkey())) {
        if (menuCanvas)
            menuCanvas->SetAlpha(1 - elapsed);
        if (tableContent)
            tableContent->SetAnchoredPosition(start +
                                              (target - start) * CircularEaseOut(elapsed / PanSeconds));
        co_await fw::NextFrame();
        elapsed += fw::Time::Delta();
    }
    if (tableContent)
        tableContent->SetAnchoredPosition(target);
    if (menuCanvas)
        menuCanvas->SetAlpha(0);
    if (verb)
        ShowEndingEffect(*verb, fxName);

    if (fadeOverlay) {
        fadeOverlay->Owner().SetActive(true);
        for (float faded = 0; faded < FadeSeconds; faded += fw::Time::Delta()) {
            fadeOverlay->SetColour(fw::Colour{0, 0, 0, faded / FadeSeconds});
            co_await fw::NextFrame();
        }
        // The loop's last step lies below FadeSeconds, so its alpha stays under 1; this makes the
        // screen fully black.
        fadeOverlay->SetColour(fw::Colour{0, 0, 0, 1});
    }
    co_await fw::Seconds(FadeSeconds);
    fw::Scenes::Load(EndSceneNumber);
}

void EndGameAnimController::ShowEndingEffect(fw::GameObject& verb, const std::string& fxName) {
    const std::string name = std::string(CardEffectTemplates::EndGameFolder) + fxName;
    if (fxName.empty() || !fw::Blueprints::Has(name))
        return;
    fw::GameObject* effect = fw::Blueprints::Spawn(name, &verb);
    if (!effect)
        return;
    effect->SetActive(true);
    if (auto* cardEffect = effect->Get<CardEffect>())
        if (auto* rect = verb.Get<fw::UiRect>())
            cardEffect->StartAnim(*rect);
}

} // namespace kestal
