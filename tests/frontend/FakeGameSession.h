#pragma once

#include "framework/Component.h"
#include "framework/Files.h"
#include "framework/Task.h"
#include "frontend/settings/IGameSessionActions.h"
#include "saves/GameSaveManager.h"

#include <optional>

namespace kestal::test {

// The game scene as the settings panel sees it: it records what it is asked,
// and its save writes a small slot-0 file a frame later, failing where the
// data folder cannot be written.
class FakeGameSession : public fw::Component, public IGameSessionActions {
public:
    bool pauseLocked = false;
    bool paused = false;
    int saves = 0;
    int restarts = 0;
    int reloads = 0;
    bool saveErrorShown = false;
    std::optional<float> autosaveInterval;
    std::optional<float> gridSnapSize;
    std::optional<float> scaleFactor;
    std::optional<float> detailsWaitTime;
    std::optional<bool> highContrast;
    std::optional<bool> accessibleCards;

    void LockToPause(bool locked) override { pauseLocked = locked; }
    void SetPausedState(bool state) override { paused = state; }
    fw::Task SaveGame(std::function<void(bool saved)> onComplete) override {
        ++saves;
        co_await fw::RealSeconds(0.05f);
        onComplete(fw::WriteFileAtomically(GameSaveManager::GetGameSaveLocation(0), "{}"));
    }
    void RestartGame() override { ++restarts; }
    void ReloadGame() override { ++reloads; }
    void ShowSaveError(bool on) override { saveErrorShown = on; }
    void SetAutosaveInterval(float minutes) override { autosaveInterval = minutes; }
    void SetGridSnapSize(float snapSize) override { gridSnapSize = snapSize; }
    void SetScaleFactor(float scale) override { scaleFactor = scale; }
    void SetDetailsWaitTime(float seconds) override { detailsWaitTime = seconds; }
    void SetHighContrast(bool on) override { highContrast = on; }
    void SetAccessibleCards(bool on) override { accessibleCards = on; }
};

} // namespace kestal::test
