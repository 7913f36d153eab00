#pragma once

namespace kestal::fw {
class Scene;
}

namespace kestal {

// The developer scene of `kestal --content-watcher`: the content watcher
// and its two fields on a plain screen, which works headless as well.
class ContentWatcherScene {
public:
    static constexpr const char* Name = "ContentWatcherScene";
    // Outside the numbers of the game's own scenes.
    static constexpr int Number = 100;

    static void Register();
    // Switches editing on and asks for the scene; false, with nothing
    // asked for, in a build without the developer tools.
    static bool Open();

private:
    static void Build(fw::Scene& scene);
};

} // namespace kestal
