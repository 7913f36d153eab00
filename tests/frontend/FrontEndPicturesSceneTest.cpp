/*
 * Walks through the front end from the splash to the legacy choice and saves a picture at each
 * stop. The assertions just confirm that the walk reached the screen it is about to picture. Each
 * culture is one test that repeats the walk for each phone size. CrossSceneState is filled before
 * the end screen and cleared after the legacy choice, so each round begins alike.
 */
#include "content/compendium/ICompendium.h"
#include "content/language/LanguageManager.h"
#include "content/model/Legacy.h"
#include "content/model/MetaInfo.h"
#include "content/services/KestalUtility.h"
#include "framework/GameObject.h"
#include "framework/Scenes.h"
#include "frontend/menu/MenuScreenController.h"
#include "frontend/screens/NewGameScreenController.h"
#include "saves/CrossSceneState.h"
#include "tests/frontend/FrontEndScene.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

using fw::SceneNumber;

// Pictures of every front-end screen, for a person to look at, in a Latin,
// a Cyrillic and a CJK culture on both phone shapes.
class FrontEndPicturesSceneTest : public FrontEndScene, public ::testing::WithParamInterface<const char*> {
protected:
    // Loads the scene, gives it one frame to come up, then runs the time at 60 frames a second:
    // 1.5 seconds are 90 frames.
    void Show(SceneNumber scene, double seconds) {
        fw::Scenes::Load(static_cast<int>(scene));
        driver.Frame();
        driver.Frames(static_cast<int>(seconds * 60));
    }
};

TEST_P(FrontEndPicturesSceneTest, EveryScreenInTheCulture) {
    const std::string culture = GetParam();
    LanguageManager::SetLanguage(culture);
    std::shared_ptr<ICompendium> content = RegisterShippedContent(culture);
    // Start is used once because it also loads what must exist before the first scene; the rounds
    // below load plain scenes through Show.
    Start(SceneNumber::QuoteScene);
    for (const SceneDriver::ScreenSize screen : SceneDriver::PhoneScreens()) {
        // Resized before the scene loads, so the splash is laid out for this screen from its first
        // frame.
        driver.Resize(screen);
        Show(SceneNumber::QuoteScene, 1.5);
        driver.SavePicture("splash-" + culture);

        // The quote holds the menu's load back until the player moves on.
        driver.PressKey("Space");
        driver.ReleaseKey("Space");
        ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene, 3));
        driver.Frames(60);
        // Stops the walk if the menu is not ready, since the taps below depend on it.
        ASSERT_TRUE(fw::GameObject::FindComponent<MenuScreenController>()->canTakeInput);
        driver.SavePicture("menu-" + culture);
        driver.Tap("Expansions");
        driver.Frames(20);
        driver.SavePicture("menu-expansions-" + culture);
        // Leaves the expansions before the settings are opened, so the next picture shows one
        // panel.
        driver.PressKey("Escape");
        driver.ReleaseKey("Escape");
        driver.Frames(20);
        driver.Tap("Settings");
        driver.Frames(20);
        driver.SavePicture("menu-settings-" + culture);
        driver.Tap("OptionsPanel/Window/Room/Sheet/Close");

        // The end screen and the legacy choice both read this state, so it must be in place before
        // either loads.
        CrossSceneState::SetMetaInfo(std::make_shared<MetaInfo>(KestalUtility::VersionNumber()));
        CrossSceneState::SetCurrentEnding(content->GetEndingById("ending_ember_crown"));
        CrossSceneState::SetAvailableLegacies({content->GetLegacyById("kavish"),
                                               content->GetLegacyById("legacy_heir"),
                                               content->GetLegacyById("legacy_nightclerk")});
        Show(SceneNumber::EndScene, 1.2);
        driver.SavePicture("end-screen-" + culture);

        Show(SceneNumber::NewGameScene, 0.5);
        // The legacy panel appears after a choice; the 40 frames let it fade in for the picture.
        driver.Tap("Legacy_0/Artwork");
        driver.Frames(40);
        ASSERT_EQ(fw::GameObject::FindComponent<NewGameScreenController>()->selectedLegacy, 0);
        driver.SavePicture("legacy-choice-" + culture);
        CrossSceneState::ResetForTests();
    }
}

INSTANTIATE_TEST_SUITE_P(Cultures, FrontEndPicturesSceneTest, ::testing::Values("en", "ru", "zh-hans"),
                         [](const auto& testInfo) {
                             // GoogleTest does not accept a hyphen in a parameter's name, so
                             // zh-hans is shortened.
                             return std::string(testInfo.param) == "zh-hans" ? "zh" : testInfo.param;
                         });

} // namespace
} // namespace kestal::test
