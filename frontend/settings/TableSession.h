#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "frontend/settings/IGameSessionActions.h"

#include <memory>
#include <optional>

namespace kestal {

class DetailsWindows;
class TabletopManager;

// The run on the table as the settings panel acts on it: the pause menu's
// actions and the settings that change the table, each handed to the game
// scene's manager. A request made once the manager has gone does nothing,
// and a save the scene did not see to its end reports that nothing was
// written.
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

private:
    static fw::Task AwaitAnswer(fw::Ref<TabletopManager> table, std::shared_ptr<std::optional<bool>> answer,
                                std::function<void(bool saved)> onComplete);
};

} // namespace kestal
