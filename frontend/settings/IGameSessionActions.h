#pragma once

#include "framework/TaskCoroutine.h"

#include <functional>

namespace kestal {

// What the settings panel asks of the game it is opened over: the pause
// menu's actions and the settings that change the table. A component of the
// game scene implements it (the panel keeps a weak reference, so a save
// that ends after the scene has gone finds nothing to call); in the menu
// there is none.
class IGameSessionActions {
public:
    virtual ~IGameSessionActions() = default;

    // While locked the game stays paused whatever the player presses.
    virtual void LockToPause(bool locked) = 0;
    virtual void SetPausedState(bool paused) = 0;
    // Saves the game in slot 0, with its notification, keeping the
    // settings too, and tells onComplete whether the save was written.
    virtual fw::Task SaveGame(std::function<void(bool saved)> onComplete) = 0;
    virtual void RestartGame() = 0;
    // The game as slot 0 last saved it.
    virtual void ReloadGame() = 0;
    virtual void ShowSaveError(bool on) = 0;

    virtual void SetAutosaveInterval(float minutes) = 0;
    virtual void SetGridSnapSize(float snapSize) = 0;
    // The interface scale, for the table's own layouts.
    virtual void SetScaleFactor(float scale) = 0;
    // How long the aspect and card details windows stay open.
    virtual void SetDetailsWaitTime(float seconds) = 0;
    virtual void SetHighContrast(bool on) = 0;
    virtual void SetAccessibleCards(bool on) = 0;
};

} // namespace kestal
