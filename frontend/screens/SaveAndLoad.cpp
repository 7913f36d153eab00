/*
 * Saves the state between runs a step at a time, then loads the menu. StartSave gives the task to
 * step, Run advances it once a frame through Finished, and failures in either are logged and count
 * as the end of the save, so no exception from them keeps Run from reaching LoadMenu.
 */
#include "frontend/screens/SaveAndLoad.h"

#include "content/compendium/ICompendium.h"
#include "content/services/Registry.h"
#include "engine/CoroutinesManager.h"
#include "framework/GameLog.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "platform/social/SocialCloudSaveStore.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"
#include "saves/GameSaveManager.h"

#include <exception>
#include <optional>
#include <string>

namespace kestal {

namespace {

void LoadMenu() {
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::MenuScene));
}

void LogFailure(const std::exception& error) {
    fw::GameLog::Log(std::string(SaveAndLoad::FailedToSave) + error.what(), fw::MessageLevel::Error);
}

std::optional<GameSaveManager::SaveTask> StartSave() {
    try {
        // Inside the try, so that a failure to get the compendium or build the manager is handled
        // like a failed save.
        GameSaveManager manager(std::make_shared<GameDataImporter>(Registry().Retrieve<ICompendium>()),
                                std::make_shared<GameDataExporter>(),
                                std::make_shared<SocialCloudSaveStore>());
        return manager.SaveInactiveGame(nullptr, false);
    } catch (const std::exception& error) {
        LogFailure(error);
        // Without a task the loop in Run is skipped and the menu loads straight away.
        return std::nullopt;
    }
}

// One step of the save; true once it has ended or given its result.
bool Finished(GameSaveManager::SaveTask& save) {
    try {
        // A step that yields an empty value means the save is still going and needs another frame.
        return !save.Next() || save.Value().has_value();
    } catch (const std::exception& error) {
        LogFailure(error);
        // Counts as finished, so a save that has thrown is not stepped again.
        return true;
    }
}

} // namespace

void SaveAndLoad::Start() {
    CoroutinesManager::StartPersistentTask(Run());
}

fw::Task SaveAndLoad::Run() {
    std::optional<GameSaveManager::SaveTask> save = StartSave();
    while (save && !Finished(*save))
        co_await fw::NextFrame();
    LoadMenu();
}

} // namespace kestal
