/*
 * Puts the process-wide state in order around a test of the whole game scene, and reaches into
 * that scene once it runs. Prepare writes to static services, so it belongs after the reset, which
 * would otherwise undo it, and before the scene is loaded.
 */
#include "tests/support/GameSceneSetUp.h"

#include "content/language/LanguageManager.h"
#include "engine/SoundEffects.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/PersistentData.h"
#include "game/SaveBlockers.h"
#include "game/TabletopManager.h"
#include "saves/GameSaveManager.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/StaticServices.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace kestal::test {

void GameSceneSetUp::StaticServicesReset::ResetAll() {
    ResetStaticServices();
    SaveBlockers::ResetForTests();
    DraggableToken::ResetForTests();
}

void GameSceneSetUp::Prepare(const std::filesystem::path& dataFolder, std::shared_ptr<ISfxPlayer> sounds) {
    fw::PersistentData::SetFolder(dataFolder);
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    fw::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>()->Owner().MarkPersistent();
    LanguageManager::SetLanguage("en");
    SoundEffects::SetPlayer(std::move(sounds));
}

TabletopManager& GameSceneSetUp::Manager(const SceneDriver& driver) {
    fw::GameObject* object = driver.Find("TabletopManager");
    // A missing object and an object without the component end in the same exception, so the
    // reference returned is always to a real manager.
    if (!object || !object->Get<TabletopManager>())
        throw std::runtime_error("the game scene is not loaded");
    return *object->Get<TabletopManager>();
}

void GameSceneSetUp::FinishSaves(SceneDriver& driver) {
    constexpr double blink = 1e-4;
    driver.Frames(2, blink);
    // The sleep gives the worker thread real time while the frames add up to at most 5000 x 0.0001
    // = 0.5 s. The bound ends the wait after 5000 rounds, some five seconds or more, without
    // reporting that the save is still pending.
    for (int frame = 0; frame < 5000 && GameSaveManager::SavePending(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        driver.Frames(1, blink);
    }
    driver.Frames(2, blink);
}

} // namespace kestal::test
