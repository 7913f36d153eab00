#pragma once

#include <string>
#include <vector>

namespace kestal::fw {
class Scene;
}

namespace kestal {

// The developer scene of `kestal --card-effects`: the card effect bench on
// an empty table of our content, each effect played in turn on a fresh card
// under a caption naming it. It works headless as well.
class CardEffectsScene {
public:
    static constexpr const char* Name = "CardEffectsScene";
    // Outside the numbers of the game's own scenes and the content watcher's.
    static constexpr int Number = 101;
    static constexpr const char* BenchName = "FXTestController";

    static void Register();
    // Asks for the scene; false, with nothing asked for, in a build without
    // the developer tools.
    static bool Open();
    // The effects the bench plays: every card effect template, without the
    // one a verb token plays.
    static std::vector<std::string> Effects();

private:
    static void Build(fw::Scene& scene);
};

} // namespace kestal
