/*
 * Plays the end screen and the legacy choice as real scenes, with taps and keys sent through the
 * scene driver. FinishRun fills CrossSceneState with the ending and legacies that the screens
 * read, so it has to come before Start or OpenChoice. Frames are then run to let fades finish, and
 * the outcome is read from the texts on screen, from CrossSceneState and from the save file in
 * slot 0.
 */
#include "content/compendium/ICompendium.h"
#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/model/Ending.h"
#include "content/model/Legacy.h"
#include "content/model/MetaInfo.h"
#include "content/services/KestalUtility.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/Scenes.h"
#include "framework/TextUtilities.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/MusicPlayer.h"
#include "framework/ui/Image.h"
#include "frontend/screens/EndScreenController.h"
#include "frontend/screens/NewGameScreenController.h"
#include "frontend/screens/SaveAndLoad.h"
#include "saves/CrossSceneState.h"
#include "saves/GameSaveManager.h"
#include "tests/frontend/FrontEndScene.h"
#include "tests/support/CompendiumBuilder.h"
#include "viewkit/ResourcesManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace kestal::test {
namespace {

using fw::SceneNumber;

class EndAndLegacySceneTest : public FrontEndScene {
protected:
    // The state a finished run leaves: its ending and the legacies offered.
    std::shared_ptr<ICompendium> FinishRun(const std::string& endingId,
                                           const std::vector<std::string>& legacyIds,
                                           const std::string& culture = "en") {
        // The endings and legacies below come from the same content that is registered for the
        // screens, so both sides know the same ids.
        std::shared_ptr<ICompendium> content = RegisterShippedContent(culture);
        CrossSceneState::SetMetaInfo(std::make_shared<MetaInfo>(KestalUtility::VersionNumber()));
        // An empty id stores no ending, which is how a test asks for the default one.
        if (!endingId.empty())
            CrossSceneState::SetCurrentEnding(content->GetEndingById(endingId));
        std::vector<std::shared_ptr<Legacy>> legacies;
        // The order is kept and decides the slots on screen: the first id becomes Legacy_0.
        for (const std::string& id : legacyIds)
            legacies.push_back(content->GetLegacyById(id));
        CrossSceneState::SetAvailableLegacies(legacies);
        return content;
    }

    static EndScreenController* EndScreen() { return fw::GameObject::FindComponent<EndScreenController>(); }
    static NewGameScreenController* Choice() {
        return fw::GameObject::FindComponent<NewGameScreenController>();
    }

    NewGameScreenController& OpenChoice() {
        Start(SceneNumber::NewGameScene);
        // Waits in steps of a tenth of a second, at most 20 * 6 = 120 frames or two seconds. The
        // controller is tested for null first because it may not exist yet.
        for (int step = 0; step < 20 && !(Choice() && Choice()->canInteract); ++step)
            driver.Frames(6);
        EXPECT_TRUE(Choice() && Choice()->canInteract);
        return *Choice();
    }

    // The legacy shown once its panel has faded in.
    void Select(int slot) {
        // Slots count from 0. The 40 frames are about two thirds of a second.
        driver.Tap("Legacy_" + std::to_string(slot) + "/Artwork");
        driver.Frames(40);
    }

    // The names come in child order, so a test can compare the order of the cards as well. Without
    // a holder the list is empty.
    std::vector<std::string> PreviewCards() const {
        std::vector<std::string> names;
        if (fw::GameObject* holder = driver.Find("Elements"))
            for (const auto& child : holder->Children())
                names.push_back(child->Name());
        return names;
    }

    // Parsing throws on text that is not JSON, an empty one included, so a test should first
    // assert that the file exists.
    static nlohmann::json SavedJson() {
        std::ifstream file(GameSaveManager::GetGameSaveLocation(0));
        std::stringstream text;
        text << file.rdbuf();
        return nlohmann::json::parse(text.str());
    }
};

TEST_F(EndAndLegacySceneTest, TheEndScreenShowsTheStoredEndingWithItsMusic) {
    std::shared_ptr<ICompendium> content = FinishRun("ending_kept_light", {"legacy_heir"});
    // The expected texts are taken from the content itself, so rewording the ending does not break
    // the test.
    const std::shared_ptr<Ending> ending = content->GetEndingById("ending_kept_light");
    Start(SceneNumber::EndScene);
    driver.Frames(70);
    EXPECT_EQ(TextOf("Header"), ending->Title);
    EXPECT_EQ(TextOf("Flavor"), ending->Description);
    EXPECT_NE(driver.Find("EndScreen/Image")->Get<fw::Image>()->GetSprite(), nullptr);
    // The ending's flavour picks the list of clips, and the screen is expected to play the first
    // of them.
    const auto music = ResourcesManager::GetEndingMusic(ending->EndingFlavour);
    // Stops here on an empty list, because front() on one is undefined.
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(fw::Audio::Music().Clip(), music.front());
    driver.SavePicture("end-screen");
}

TEST_F(EndAndLegacySceneTest, WithNoStoredEndingTheDefaultOneShowsToMelancholyMusic) {
    FinishRun("", {"legacy_heir"});
    Start(SceneNumber::EndScene);
    driver.Frames(10);
    EXPECT_EQ(TextOf("Header"), "IT IS FINISHED");
    EXPECT_EQ(TextOf("Flavor"), "This one is done.");
    EXPECT_NE(driver.Find("EndScreen/Image")->Get<fw::Image>()->GetSprite(), nullptr);
    // Read straight from the folder, which pins down where the default ending's music comes from.
    const auto melancholy = fw::Audio::Clips("music/endings/melancholy");
    ASSERT_FALSE(melancholy.empty());
    EXPECT_EQ(fw::Audio::Music().Clip(), melancholy.front());
}

// The back key during the fade after New Game changes nothing: the legacy
// choice loads, and nothing is saved.
TEST_F(EndAndLegacySceneTest, OnlyTheFirstChoiceOfTheEndScreenCounts) {
    FinishRun("ending_kept_light", {"legacy_heir"});
    Start(SceneNumber::EndScene);
    driver.Frames(70);
    driver.Tap("NewGame");
    // Half a second puts the key press in the middle of the fade.
    driver.Frames(30);
    driver.PressKey("Escape");
    driver.ReleaseKey("Escape");
    // The false is wanted: about 1.5 seconds after the tap the scene has not changed yet, so the
    // key did not cut the fade short. The next second must then bring the load.
    EXPECT_FALSE(RunUntilScene(SceneNumber::NewGameScene, 1.0));
    ASSERT_TRUE(RunUntilScene(SceneNumber::NewGameScene, 1));
    // One more second would show a late move to the menu set off by the key.
    driver.Frames(60);
    EXPECT_TRUE(InScene(SceneNumber::NewGameScene));
    // Going back to the menu writes a save, so a missing file shows that the key did not start
    // that path.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(EndAndLegacySceneTest, ReturningToTheMenuSavesTheStateBetweenRuns) {
    FinishRun("ending_kept_light", {"legacy_heir", "kavish"});
    Start(SceneNumber::EndScene);
    driver.Frames(70);
    driver.Tap("ReturnToMenu");
    ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene, 3));
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    const nlohmann::json save = SavedJson();
    // A save between runs holds no table, just what the next beginning needs: the ending and the
    // legacies.
    EXPECT_FALSE(save.contains("elementStacks"));
    EXPECT_FALSE(save.contains("situations"));
    // The default makes a missing key fail the comparison instead of throwing.
    EXPECT_EQ(save.value("currentending", ""), "ending_kept_light");
    EXPECT_TRUE(save["availablelegacies"].contains("kavish"));
}

// Whatever stops the save (here no content to save with), the way back
// ends in the menu.
TEST_F(EndAndLegacySceneTest, TheReturnReachesTheMenuWhenTheSaveCannotBeMade) {
    // FinishRun is left out on purpose, so no content is registered and the save has nothing to
    // work with.
    Start(SceneNumber::EndScene);
    driver.Frames(70);
    driver.Tap("ReturnToMenu");
    ASSERT_TRUE(RunUntilScene(SceneNumber::MenuScene, 3));
    EXPECT_TRUE(log.HasError(SaveAndLoad::FailedToSave));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

// Only the legacy the ending unlocked says why it is offered, with the
// ending's title in capitals of the culture's own script.
TEST_F(EndAndLegacySceneTest, OnlyTheLegacyOfTheEndingSaysWhyInEveryScript) {
    for (const std::string culture : {"en", "ru"}) {
        SCOPED_TRACE(culture);
        // Set before the content is registered and the screen opens, so the table and the content
        // speak the same language.
        LanguageManager::SetLanguage(culture);
        std::shared_ptr<ICompendium> content =
            FinishRun("ending_kept_light", {"legacy_heir", "kavish"}, culture);
        OpenChoice();
        Select(0);
        const std::string title = content->GetEndingById("ending_kept_light")->Title;
        EXPECT_EQ(TextOf("AvailableBecause"), LanguageTable::GetOrEmpty("LEGACY_BECAUSE_PREFIX") +
                                                  fw::ToUpperCase(title) +
                                                  LanguageTable::GetOrEmpty("LEGACY_BECAUSE_POSTFIX"));
        // The comparison above uses ToUpperCase on its expected side too, so it would pass even if
        // Cyrillic letters were left small. The literal capitals rule that out.
        if (culture == "ru") {
            EXPECT_NE(TextOf("AvailableBecause").find("СБЕРЕЖЁННЫЙ СВЕТ"), std::string::npos);
        }
        driver.SavePicture("legacy-choice-" + culture);
        // The second legacy is not the one this ending unlocks, so its reason stays empty.
        Select(1);
        EXPECT_EQ(TextOf("AvailableBecause"), "");
        // Both cultures run within one test. Clearing the state and leaving the choice screen
        // gives the second the same start as the first.
        CrossSceneState::ResetForTests();
        fw::Scenes::Load(static_cast<int>(SceneNumber::MenuScene));
        driver.Frame();
    }
}

TEST_F(EndAndLegacySceneTest, TheStartingCardsFollowTheLegacysEffectsInOrder) {
    std::shared_ptr<ICompendium> content = FinishRun("ending_kept_light", {"legacy_heir", "kavish"});
    OpenChoice();
    // Nothing is selected yet, so there is nothing to start with.
    EXPECT_FALSE(Interactable("StartGame"));
    Select(1);
    std::vector<std::string> expected;
    // One card for each effect, whatever its quantity, in the order the legacy lists them.
    for (const auto& [elementId, quantity] : content->GetLegacyById("kavish")->Effects)
        expected.push_back("Card_" + elementId);
    EXPECT_EQ(PreviewCards(), expected);
    EXPECT_TRUE(Interactable("StartGame"));
}

TEST_F(EndAndLegacySceneTest, ALegacyWithoutStartingCardsCanStillBegin) {
    CompendiumBuilder builder;
    builder.AddLegacy("bare");
    builder.AddEnding("gone");
    std::shared_ptr<ICompendium> content = builder.Build();
    // The small compendium stands in for the shipped content and must be registered before the
    // screen opens. Its legacy has no effects, hence no cards.
    Registry().Register<ICompendium>(content);
    CrossSceneState::SetAvailableLegacies({content->GetLegacyById("bare")});
    OpenChoice();
    Select(0);
    EXPECT_TRUE(PreviewCards().empty());
    driver.Tap("StartGame");
    ASSERT_TRUE(RunUntilScene(SceneNumber::GameScene, 1));
    // The choice outlives the scene change in CrossSceneState, where the game scene can pick it
    // up.
    EXPECT_EQ(CrossSceneState::GetChosenLegacy()->Id, "bare");
}

// Next and previous go round: before any choice Next shows the first and
// Prev the last.
TEST_F(EndAndLegacySceneTest, NextAndPreviousWrapAround) {
    FinishRun("ending_kept_light", {"legacy_heir", "kavish", "tamber"});
    NewGameScreenController& choice = OpenChoice();
    // A move and the index it should lead to; the member pointer lets one loop run both
    // directions.
    struct Step {
        void (NewGameScreenController::*move)();
        int expected;
    };
    // With nothing chosen, going back lands on the last of three, index 2.
    choice.PrevLegacy();
    driver.Frames(40);
    EXPECT_EQ(choice.selectedLegacy, 2);
    // Hiding the panel also drops the choice, so the first Next below starts from nothing again
    // and gives 0. From there Prev wraps to 2, Next wraps to 0, and Next moves on to 1.
    choice.HideLegacyInfo();
    driver.Frames(20);
    for (const Step& step :
         {Step{&NewGameScreenController::NextLegacy, 0}, Step{&NewGameScreenController::PrevLegacy, 2},
          Step{&NewGameScreenController::NextLegacy, 0}, Step{&NewGameScreenController::NextLegacy, 1}}) {
        (choice.*step.move)();
        driver.Frames(40);
        EXPECT_EQ(choice.selectedLegacy, step.expected);
    }
    // The panel's text must follow the index, not just the index itself.
    EXPECT_EQ(TextOf("LegacyInfo/Title"), choice.ShownLegacies()[1]->Label);
}

TEST_F(EndAndLegacySceneTest, StartingBeginsTheChosenLegacyAndForgetsTheEnding) {
    FinishRun("ending_kept_light", {"legacy_heir", "kavish"});
    OpenChoice();
    Select(1);
    driver.Tap("StartGame");
    ASSERT_TRUE(RunUntilScene(SceneNumber::GameScene, 1));
    // Guards the dereference on the next line.
    ASSERT_NE(CrossSceneState::GetChosenLegacy(), nullptr);
    EXPECT_EQ(CrossSceneState::GetChosenLegacy()->Id, "kavish");
    // The old ending has done its work once the new run begins and must not carry over into it.
    EXPECT_EQ(CrossSceneState::GetCurrentEnding(), nullptr);
}

// A between-runs save that lost its legacies still offers a beginning,
// chosen anew from its ending.
TEST_F(EndAndLegacySceneTest, NoLegacyOnOfferMeansTheyAreChosenAnew) {
    // The ending is stored but the list is empty, so the screen has to draw its offer from the
    // ending.
    FinishRun("ending_kept_light", {});
    NewGameScreenController& choice = OpenChoice();
    ASSERT_FALSE(choice.ShownLegacies().empty());
    // The legacy that this ending unlocks comes first.
    EXPECT_EQ(choice.ShownLegacies().front()->Id, "legacy_heir");
    EXPECT_TRUE(log.HasWarning("chosen anew"));
    Select(0);
    EXPECT_TRUE(Interactable("StartGame"));
}

} // namespace
} // namespace kestal::test
