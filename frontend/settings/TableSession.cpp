/*
 * Passes the panel's requests on to the table's manager, looking it up through its reference on
 * each call so that a missing manager turns the request into nothing. Saving is the one request
 * with an answer: SaveGame starts the manager's work and AwaitAnswer polls a shared result. The
 * contrast and card settings are static on the manager and so go through without an instance.
 */
#include "frontend/settings/TableSession.h"

#include "framework/Task.h"
#include "game/TabletopManager.h"
#include "situations/details/AspectDetailsWindow.h"
#include "situations/details/DetailsWindows.h"
#include "situations/details/TokenDetailsWindow.h"
#include "situations/notifier/Notifier.h"

namespace kestal {

void TableSession::LockToPause(bool locked) {
    if (TabletopManager* table = manager.Get())
        table->LockSpeedController(locked);
}

void TableSession::SetPausedState(bool paused) {
    if (TabletopManager* table = manager.Get())
        table->SetPausedState(paused);
}

// The panel's task outlives the scene; the manager's save must not, so it
// runs on the manager's own host and the panel's task only waits for its
// answer, or for the manager to go.
fw::Task TableSession::SaveGame(std::function<void(bool saved)> onComplete) {
    // Shared by the save and the waiting task, so either may finish first. Empty means still
    // undecided; true or false is the save's result.
    auto answer = std::make_shared<std::optional<bool>>();
    if (TabletopManager* table = manager.Get())
        table->Run(table->SaveGameAsync(
            true, 0, true, [answer](bool saved) { *answer = saved; }, false));
    return AwaitAnswer(manager, std::move(answer), std::move(onComplete));
}

// Static, with its parameters taken by value, so the suspended task keeps its own copies and does
// not depend on the session still existing.
fw::Task TableSession::AwaitAnswer(fw::Ref<TabletopManager> table,
                                   std::shared_ptr<std::optional<bool>> answer,
                                   std::function<void(bool saved)> onComplete) {
    const auto settled = [table, answer] { return answer->has_value() || !table; };
    co_await fw::Until(settled);
    // An answer already given counts even if the manager has gone since; with none, the caller
    // hears false. With no manager from the start, the wait is settled at once.
    if (onComplete)
        onComplete(answer->value_or(false));
}

void TableSession::RestartGame() {
    if (TabletopManager* table = manager.Get())
        table->RestartGame();
}

void TableSession::ReloadGame() {
    if (TabletopManager* table = manager.Get())
        table->LoadGame(0);
}

void TableSession::ShowSaveError(bool on) {
    if (TabletopManager* table = manager.Get(); table && table->notifier)
        table->notifier->ShowSaveError(on);
}

void TableSession::SetAutosaveInterval(float minutes) {
    if (TabletopManager* table = manager.Get())
        table->SetAutosaveInterval(minutes);
}

void TableSession::SetGridSnapSize(float snapSize) {
    if (TabletopManager* table = manager.Get())
        table->SetGridSnapSize(snapSize);
}

void TableSession::SetScaleFactor(float scale) {
    if (TabletopManager* table = manager.Get())
        table->SetScaleFactor(scale);
}

void TableSession::SetDetailsWaitTime(float seconds) {
    DetailsWindows* windows = detailsWindows.Get();
    if (!windows)
        return;
    // Each window is checked separately, so one that is missing does not keep the other from its
    // new time.
    if (TokenDetailsWindow* token = windows->tokenDetails.Get())
        token->SetTimer(seconds);
    if (AspectDetailsWindow* aspect = windows->aspectDetails.Get())
        aspect->SetTimer(seconds);
}

void TableSession::SetHighContrast(bool on) {
    TabletopManager::SetHighContrast(on);
}

void TableSession::SetAccessibleCards(bool on) {
    TabletopManager::SetAccessibleCards(on);
}

} // namespace kestal
