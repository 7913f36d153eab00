#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "frontend/settings/IGameSessionActions.h"

namespace kestal {

class DetailsWindows;
class TabletopManager;

// The run on the table as the settings panel acts on it: the pause menu's
// actions and the settings that change the table, each handed to the game
// scene's manager. A request made once the manager has gone does nothing,
// and a save then reports that nothing was written.
class TableSession : public fw::Component, public IGameSessionActions {
public:
    fw::Ref<TabletopManager> manager;
    // Where the aspect and card details are shown; their time open is a
    // setting.
    fw::Ref<DetailsWindows> detailsWindows;

    void LockToPause(bool locked) override;
    void SetPausedState(bool paused) override;
    fw::Task SaveGame(std::function<void(bool saved)> onComplete) override;
    void RestartGame() override;
    void ReloadGame() override;
    void ShowSaveError(bool on) override;

    void SetAutosaveInterval(float minutes) override;
    void SetGridSnapSize(float snapSize) override;
    void SetScaleFactor(float scale) override;
    void SetDetailsWaitTime(float seconds) override;
    void SetHighContrast(bool on) override;
    void SetAccessibleCards(bool on) override;
};

} // namespace kestal
