#pragma once

namespace kestal::fw {
class Scene;
} // namespace kestal::fw

namespace kestal {

// The main menu's scene: the game's name and the line under it, the column
// of New Game / Continue, Purge, the other beginnings and the settings, a
// row of language, credits, what's new and quit, the games service's
// buttons in the top left corner and the version in the bottom right, and
// the overlays above them, all wired to one MenuScreenController.
struct MenuScene {
    static void Build(fw::Scene& scene);
};

} // namespace kestal
