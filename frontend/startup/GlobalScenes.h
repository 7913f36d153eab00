#pragma once

namespace kestal::fw {
class Scene;
} // namespace kestal::fw

namespace kestal {

// The two additive scenes of the app's persistent services. "Global"
// carries the language manager, the sound manager with the sound table,
// the mobile services (the games service's SocialManager) and the spinner
// canvas; "GlobalOrvane" carries the task host. Their objects mark
// themselves persistent, so they outlive every scene load.
//
// The app loads both before its first scene starts, so the services are
// there when the logo scene starts signing in. Every scene also carries
// the two hooks that load them when they are missing, so a scene started
// on its own (a test, a tool) finds them too.
class GlobalScenes {
public:
    static constexpr const char* Global = "Global";
    static constexpr const char* GlobalOrvane = "GlobalOrvane";
    // Outside the numbers of the game's own scenes.
    static constexpr int GlobalNumber = 10;
    static constexpr int GlobalOrvaneNumber = 11;

    // Without the games service the mobile services object carries no
    // SocialManager, and every screen takes its "no service" path (a build
    // for a platform without one, and tests).
    static void Register(bool withGamesService = true);
    // Builds both at once, outside the frame.
    static void LoadBeforeStart();
    // The two hooks, on an object of the scene being built.
    static void AddHooks(fw::Scene& scene);
};

} // namespace kestal
