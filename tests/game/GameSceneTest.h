#pragma once

#include "content/compendium/Compendium.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/FakeSituationFactory.h"
#include "tests/support/GameSceneSetUp.h"
#include "tests/support/RecordingSfxPlayer.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestal {

class ElementStackToken;
class TabletopManager;

namespace test {

// The game scene as the game builds it, on a small content of our own: the
// legacy "wanderer" starts with the verb "work", two ash and an ember, and
// deals the deck "omens". "hoard" runs a long recipe with a greedy slot for
// anything hot. Situations are made headless (FakeSituationFactory), so the
// scene's own views are the table, its cards and the interface canvas.
// Every test starts on a fresh data folder.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest();
    ~GameSceneTest() override;

    // The scene loaded and started (two frames).
    TabletopManager& Start();
    // The scene loaded again, as a restart of the game would.
    TabletopManager& Reload();
    TabletopManager& Manager() const;

    // Game time passes in coarse steps, as the autosave needs no finer.
    void Advance(double seconds);
    // Frames of next to no game time until the save being written (on its
    // worker thread) is done and its task has seen the result.
    void FinishSaves();
    // The titles of the toasts on screen, oldest first.
    std::vector<std::string> ToastTitles() const;
    std::vector<ElementStackToken*> Cards(const std::string& elementId) const;
    int Quantity(const std::string& elementId) const;
    std::optional<std::string> SaveText() const;
    void WriteSave(const std::string& text) const;
    // The last situation the scene made for the verb.
    const FakeSituationFactory::MadeSituation& Situation(const std::string& verbId) const;
    FakeSituationFactory::MadeSituation StartRecipe(const std::string& recipeId);

    GameSceneSetUp::StaticServicesReset staticServices;
    SceneDriver driver;
    TempFolder folder{"game-scene"};
    CompendiumBuilder content;
    std::shared_ptr<Compendium> compendium;
    std::shared_ptr<RecordingSfxPlayer> sounds = std::make_shared<RecordingSfxPlayer>();
    std::shared_ptr<FakeSituationFactory> situations;
    // Make the content again before Start when a test changes it.
    bool registerContent = true;
};

} // namespace test
} // namespace kestal
