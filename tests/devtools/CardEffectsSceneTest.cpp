/*
 * Opens the card effects scene through its own entry point and steps a hand-moved clock through
 * the first two effects, comparing the caption with the effect list after each step. The fixture
 * loads assets from the source tree, while the driver finds objects, advances time and saves a
 * picture. In a build without the developer tools the test ends once Open has reported that it did
 * nothing.
 */
#include "devtools/views/CardEffectsScene.h"

#include "devtools/console/DebugTools.h"
#include "devtools/views/FXTestController.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/Scenes.h"
#include "framework/ui/Text.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/StaticServices.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

namespace kestal {
namespace {

// The developer scene of the card effects, on our content, with a clock
// that moves only when told.
class CardEffectsSceneTest : public ::testing::Test {
protected:
    CardEffectsSceneTest() { fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources"); }

    // Gives null when the bench object is absent, so a test can assert on it; Caption has no such
    // check and needs an open scene.
    FXTestController* Bench() const {
        fw::GameObject* bench = driver.Find(CardEffectsScene::BenchName);
        return bench ? bench->Get<FXTestController>() : nullptr;
    }
    std::string Caption() const {
        return driver.Find("CardEffectsCanvas/Caption")->Get<fw::Text>()->GetText();
    }

    // The scene registers the services its cards reach.
    struct StaticServicesReset {
        // Declared before the driver, so the services are cleared before the driver exists and
        // again after it has been destroyed.
        StaticServicesReset() { test::ResetStaticServices(); }
        ~StaticServicesReset() { test::ResetStaticServices(); }
    } reset;
    test::SceneDriver driver;
};

TEST_F(CardEffectsSceneTest, TheBenchPlaysEveryCardEffectInTurnUnderItsName) {
    ASSERT_EQ(CardEffectsScene::Open(), DebugTools::Built());
    if (!DebugTools::Built())
        return;
    driver.Frames(2);
    FXTestController* bench = Bench();
    ASSERT_NE(bench, nullptr);
    const std::vector<std::string> effects = CardEffectsScene::Effects();
    ASSERT_GE(effects.size(), 3u);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), CardEffectTemplates::SituationTokenVanish), 0)
        << "a verb token's effect is not a card's";
    ASSERT_NE(bench->activeToken.Get(), nullptr) << "a card of our content to play on";
    EXPECT_NE(bench->activeToken->Get<ElementStackToken>(), nullptr);
    // Just past the start delay the first effect is playing, and effectNum has already moved on to
    // 1, the index of the next one.
    driver.AdvanceGameTime(FXTestController::StartDelay + 0.1);
    EXPECT_EQ(Caption(), effects[0]);
    EXPECT_EQ(bench->effectNum, 1);
    std::cout << "picture: " << driver.SavePicture("card-effects-first") << "\n";
    // One full cycle: the wait after the effect, the pause and the next start delay. The 0.1 left
    // over from the previous step carries the clock past the boundary.
    driver.AdvanceGameTime(bench->waitAfterFX + bench->pauseDuration + FXTestController::StartDelay);
    EXPECT_EQ(Caption(), effects[1]) << "the next effect on a fresh card";
}

} // namespace
} // namespace kestal
