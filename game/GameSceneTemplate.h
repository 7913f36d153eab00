#pragma once

#include "framework/gfx/Colour.h"
#include "framework/gfx/Vec2.h"
#include "game/TabletopManager.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class SpeedController;

// The game scene built in code: the table seen through the table camera
// (its container, cloth and drag layer), limbo and the prefab factory; the
// menu canvas over it, a landscape interface canvas of 1920 x 1080 units
// matched by height, with the notifier, the status bar and character panel,
// the autosave notice, the pause and speed buttons and the line that tells
// why content was refused; on the table, the camera's zoom and pan, the
// marked places of the cloth and the map of doors (beneath the drag layer,
// so a card carried over the map shows); a canvas of its own for the fade
// to black; and the controllers on one object.
class GameSceneTemplate {
public:
    static constexpr fw::Vec2 ReferenceSize{1920, 1080};
    static constexpr int MenuSortOrder = 1;
    // The table's fade as the map of doors opens over it and closes.
    static constexpr float TableFadeSeconds = 1.0f;
    static constexpr int FadeSortOrder = 10;
    static constexpr fw::Vec2 SpeedButtonSize{96.0f, 96.0f};
    static constexpr fw::Vec2 NoticeSize{300.0f, 64.0f};
    static constexpr float Margin = 24.0f;
    static constexpr float ButtonFontSize = 40.0f;
    static constexpr float NoticeFontSize = 28.0f;
    static constexpr float ProblemFontSize = 30.0f;
    static constexpr fw::Colour Plate = fw::Colour::FromBytes(22, 27, 34, 230);
    static constexpr fw::Colour Ink = fw::Colour::FromBytes(240, 232, 214);

    // A piece from a layer above the game's (the settings panel, the
    // developer console) added to the scene once its own objects stand: it
    // gets the manager and the interface canvas to build on.
    using SceneAddition = std::function<void(TabletopManager&, fw::GameObject& menuCanvas)>;
    using SceneAdditions = std::vector<SceneAddition>;
    // The addition that seeds the run's randomness, for a run to be
    // played again exactly (tests, the player bot).
    static SceneAddition WithRandomSeed(std::uint64_t seed);

    // The object templates the scene uses: cards, the table, card effects,
    // toasts.
    static void RegisterTemplates();
    // Scene 4, built with situations made by the given maker and the given
    // additions, in their order.
    static void RegisterScene(TabletopManager::SituationFactoryMaker makeSituations,
                              SceneAdditions additions = {});
    // The game's own situations: a SituationBuilder over the registered
    // token and window templates, its tokens on the table and its windows
    // on the scene's window level.
    static TabletopManager::SituationFactoryMaker SituationsFromTemplates();
    // The scene's objects in the scene being built; the controller starts
    // with the scene's next start phase.
    static TabletopManager* Build(TabletopManager::SituationFactoryMaker makeSituations = {},
                                  const SceneAdditions& additions = {});

private:
    static void BuildTableViews(fw::GameObject& table, TabletopManager& manager);
    static void BuildTableCamera(fw::GameObject& table, TabletopManager& manager);
    static void BuildHighlightLocations(TabletopManager& manager);
    static void BuildMap(fw::GameObject& table, TabletopManager& manager);
    static fw::GameObject* BuildMenuCanvas(TabletopManager& manager);
    static void BuildWindowLevel(fw::GameObject& canvas, TabletopManager& manager);
    static void BuildExplainingWidgets(fw::GameObject& canvas, TabletopManager& manager);
    static void BuildSpeedButtons(fw::GameObject& canvas, SpeedController& speed);
    static void BuildAutosaveNotice(fw::GameObject& canvas, TabletopManager& manager);
    static void BuildProblemLine(fw::GameObject& canvas, TabletopManager& manager);
    static void BuildFadeCanvas(TabletopManager& manager);
    static fw::GameObject* InterfaceCanvas(const char* name, int sortOrder);
};

} // namespace kestal
