#pragma once

#include <filesystem>
#include <memory>

namespace kestal {
class ISfxPlayer;
class TabletopManager;
} // namespace kestal

namespace kestal::test {

class SceneDriver;

// What every test of the whole game scene needs, whatever content it plays
// on: the static services at their launch state, the shipped art, a data
// folder of its own, the language manager in "en", a sound player of the
// test's, the scene's tabletop manager and saves that are done.
class GameSceneSetUp {
public:
    // Every static service at its launch state before the driver installs
    // the frame services, and again after the driver has gone: a member
    // declared before the driver.
    struct StaticServicesReset {
        StaticServicesReset() { ResetAll(); }
        ~StaticServicesReset() { ResetAll(); }
        StaticServicesReset(const StaticServicesReset&) = delete;
        StaticServicesReset& operator=(const StaticServicesReset&) = delete;
        static void ResetAll();
    };

    // The data folder, the shipped resources, the language and the sounds,
    // as the app sets them before its first scene.
    static void Prepare(const std::filesystem::path& dataFolder, std::shared_ptr<ISfxPlayer> sounds);
    // The loaded scene's manager; throws when the game scene is not loaded.
    static TabletopManager& Manager(const SceneDriver& driver);
    // Frames of next to no game time until the save being written (on its
    // worker thread) is done and its task has seen the result.
    static void FinishSaves(SceneDriver& driver);
};

} // namespace kestal::test
