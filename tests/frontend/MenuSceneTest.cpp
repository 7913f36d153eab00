/*
 * Drives the menu scene as a player would, by taps and keys, and checks which buttons it offers,
 * where they lead and what they do to the save. Most tests prepare a save or content first and
 * then open the menu, because the menu reads both as it starts; results are read from the active
 * scene, the save file and CrossSceneState, which carries the ending and legacies between scenes.
 * Some tests call the controller directly, to reach an action whose button is hidden or disabled,
 * or to make two calls with no frame between them.
 */
#include "content/compendium/ICompendium.h"
#include "content/language/LanguageTable.h"
#include "content/model/Ending.h"
#include "content/model/Legacy.h"
#include "content/model/MetaInfo.h"
#include "content/services/KestalUtility.h"
#include "content/services/Registry.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/StoredSettings.h"
#include "framework/anim/ClipPlayer.h"
#include "frontend/menu/MenuDlcEntry.h"
#include "frontend/menu/MenuScreenController.h"
#include "frontend/settings/OptionsPanel.h"
#include "platform/service/AchievementsScreen.h"
#include "platform/social/PopUp.h"
#include "platform/social/SocialManager.h"
#include "saves/CrossSceneState.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"
#include "saves/GameSaveManager.h"
#include "tests/frontend/FrontEndScene.h"
#include "tests/support/CompendiumBuilder.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/help/OverlayHelp.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestal::test {
namespace {

using fw::SceneNumber;

// The two saves differ only in the version number, so a different outcome in the menu comes from
// that field.
constexpr const char* ActiveSave = R"({"metainfo": {"VERSIONNUMBER": "2026.12.0.1"}, "elementStacks": {}})";
constexpr const char* VersionlessSave = R"({"metainfo": {}, "elementStacks": {}})";

class MenuSceneTest : public FrontEndScene {
protected:
    // The flag is passed on so that the variant with the games service can share the helpers
    // below.
    explicit MenuSceneTest(bool withGamesService = false) : FrontEndScene(withGamesService) {}

    // The menu once it takes input.
    MenuScreenController& OpenMenu() {
        // Content a test registered beforehand is kept, which lets a test open the menu on a
        // compendium of its own.
        if (!Registry().TryRetrieve<ICompendium>())
            RegisterShippedContent();
        Start(SceneNumber::MenuScene);
        // Waits at most 30 rounds of 6 frames, 180 in all. The component is tested before its
        // field, since the lookup gives null while there is no menu.
        for (int step = 0; step < 30 && !(Menu() && Menu()->canTakeInput); ++step)
            driver.Frames(6);
        // ASSERT_TRUE cannot be used here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(Menu() && Menu()->canTakeInput);
        driver.Frames(20);
        return *Menu();
    }

    static MenuScreenController* Menu() { return fw::GameObject::FindComponent<MenuScreenController>(); }

    // A between-runs save, as the end screen leaves it, for this ending and
    // these legacies.
    void WriteBetweenRunsSave(const std::string& endingId, const std::vector<std::string>& legacyIds) {
        std::shared_ptr<ICompendium> content = RegisterShippedContent();
        // The save carries the running version, so the menu does not turn it down as one from
        // another version.
        CrossSceneState::SetMetaInfo(std::make_shared<MetaInfo>(KestalUtility::VersionNumber()));
        CrossSceneState::SetCurrentEnding(content->GetEndingById(endingId));
        std::vector<std::shared_ptr<Legacy>> legacies;
        for (const std::string& id : legacyIds)
            legacies.push_back(content->GetLegacyById(id));
        CrossSceneState::SetAvailableLegacies(legacies);
        GameSaveManager manager(std::make_shared<GameDataImporter>(content),
                                std::make_shared<GameDataExporter>());
        GameSaveManager::SaveTask save = manager.SaveInactiveGame(nullptr, false);
        // Runs the save to its end on the spot, step by step, without any frames of the driver.
        while (save.Next()) {
        }
        // Clears the state the save was made from, so an ending or legacy found later must have
        // been read from the file.
        CrossSceneState::ResetForTests();
    }

    // A missing overlay counts as hidden. Only the object's own active flag is read, not those of
    // its parents.
    bool OverlayShown(const fw::Ref<CanvasGroupFader>& overlay) const {
        return overlay.Get() != nullptr && overlay.Get()->Owner().IsActiveSelf();
    }
};

// The same menu with the service scenes loaded under it, for tests that need a SocialManager.
class MenuWithServiceSceneTest : public MenuSceneTest {
protected:
    MenuWithServiceSceneTest() : MenuSceneTest(true) {}
};

TEST_F(MenuSceneTest, WithNoSaveOnlyNewGameShowsAndTheVersionDrawsTheEye) {
    MenuScreenController& menu = OpenMenu();
    EXPECT_TRUE(Shown("NewGame"));
    EXPECT_TRUE(Interactable("NewGame"));
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_FALSE(Shown("Purge"));
    EXPECT_FALSE(Shown("PurgeSaveMessage"));
    EXPECT_TRUE(menu.versionAnim.Get()->IsPlaying(MenuScreenController::VersionAttentionClip));
    EXPECT_EQ(TextOf("Version"), KestalUtility::VersionNumber().Version());
    EXPECT_EQ(TextOf("SubtitleText"), "Light the Eight Glasses");
}

// A save of another version cannot be continued, only abandoned; once it
// is, the menu comes back offering a new game.
TEST_F(MenuSceneTest, ASaveWithoutAVersionOffersOnlyItsPurge) {
    // Written before the menu opens; a save that comes later is noticed only through the reload
    // flag.
    WriteSave(VersionlessSave);
    OpenMenu();
    EXPECT_FALSE(Shown("NewGame"));
    EXPECT_TRUE(Shown("Continue"));
    // Visible but disabled: the player sees that there is a save, and the message beside it says
    // why it cannot be used.
    EXPECT_FALSE(Interactable("Continue"));
    EXPECT_TRUE(Shown("PurgeSaveMessage"));
    driver.SavePicture("menu-versionless-save");

    driver.Tap("Purge");
    driver.Frames(20);
    ASSERT_TRUE(Shown("PurgeConfirm"));
    driver.Tap("PurgeConfirm/Panel/Confirm");
    // The file goes within the tap itself, while the buttons need the frames below to change over.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    driver.Frames(40);
    EXPECT_TRUE(Shown("NewGame"));
    EXPECT_FALSE(Shown("Continue"));
    EXPECT_FALSE(Shown("PurgeSaveMessage"));
    EXPECT_TRUE(Menu()->canTakeInput);
}

TEST_F(MenuSceneTest, ContinueTakesAnActiveSaveToTheTable) {
    WriteSave(ActiveSave);
    OpenMenu();
    ASSERT_TRUE(Interactable("Continue"));
    driver.Tap("Continue");
    // Input closes at the tap, before the scene changes. That is what keeps a second press from
    // starting another way out.
    EXPECT_FALSE(Menu()->canTakeInput);
    ASSERT_TRUE(RunUntilScene(SceneNumber::GameScene, 1));
}

// Only the state between runs is saved: Continue goes to the legacy
// choice with the saved ending and legacies.
TEST_F(MenuSceneTest, ContinueTakesABetweenRunsSaveToTheLegacyChoice) {
    WriteBetweenRunsSave("ending_kept_light", {"legacy_heir", "kavish"});
    OpenMenu();
    ASSERT_TRUE(Interactable("Continue"));
    driver.Tap("Continue");
    ASSERT_TRUE(RunUntilScene(SceneNumber::NewGameScene, 2));
    // The helper emptied this state, so it was filled again from the save by Continue.
    ASSERT_NE(CrossSceneState::GetCurrentEnding(), nullptr);
    EXPECT_EQ(CrossSceneState::GetCurrentEnding()->Id, "ending_kept_light");
    // Stops the test before the index below could run past the end of a shorter list.
    ASSERT_EQ(CrossSceneState::GetAvailableLegacies().size(), 2u);
    EXPECT_EQ(CrossSceneState::GetAvailableLegacies()[1]->Id, "kavish");
}

// The first way out wins: a second one while the menu fades (an expansion
// begun by a quick second press) neither deletes the save nor changes the
// legacy.
TEST_F(MenuSceneTest, NothingButTheFirstLoadCounts) {
    WriteSave(ActiveSave);
    MenuScreenController& menu = OpenMenu();
    // All three calls come with no frame between them, so the second and third find the first load
    // still pending. The second would otherwise delete the save and choose "kavish".
    menu.ContinueGame();
    menu.BeginNewGameWithSpecifiedLegacyAndPurgeOldSave("kavish");
    menu.StartGame();
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(CrossSceneState::GetChosenLegacy(), nullptr);
    ASSERT_TRUE(RunUntilScene(SceneNumber::GameScene, 1));
}

TEST_F(MenuSceneTest, NoButtonWorksBeforeTheMenuIsReady) {
    RegisterShippedContent();
    // Started without the wait in OpenMenu, to catch the menu before it takes input.
    Start(SceneNumber::MenuScene);
    MenuScreenController* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->canTakeInput);
    menu->StartGame();
    menu->ShowSettings();
    EXPECT_EQ(menu->CurrentOverlay(), nullptr);
    EXPECT_FALSE(menu->optionsPanel->GetVisibility());
    // Gives a load that was wrongly begun the time to show itself as a change of scene.
    driver.Frames(30);
    EXPECT_TRUE(InScene(SceneNumber::MenuScene));
    EXPECT_EQ(CrossSceneState::GetChosenLegacy(), nullptr);
}

TEST_F(MenuSceneTest, NewGameBeginsTheContentsFirstLegacy) {
    std::shared_ptr<ICompendium> content = RegisterShippedContent();
    OpenMenu();
    driver.Tap("NewGame");
    ASSERT_TRUE(RunUntilScene(SceneNumber::GameScene, 1));
    // Compares the objects, not their ids. This holds because OpenMenu leaves the content
    // registered above in place.
    EXPECT_EQ(CrossSceneState::GetChosenLegacy(), content->GetAllLegacies().front());
}

// The expansions our content defines, each asking before it abandons the
// save and begins.
TEST_F(MenuSceneTest, AnExpansionEntryAsksThenBeginsItsLegacyOverTheOldSave) {
    WriteSave(ActiveSave);
    OpenMenu();
    for (const char* id : {"SORREN", "KAVISH", "TAMBER", "ORLUND"}) {
        fw::GameObject* entry = driver.Find(std::string("DLCEntry_") + id);
        ASSERT_NE(entry, nullptr) << id;
        // The entry holds the key of its title, such as UI_DLC_TITLE_KAVISH, and not the
        // translated text.
        EXPECT_EQ(entry->Get<MenuDlcEntry>()->TitleLabel(), std::string("UI_DLC_TITLE_") + id);
    }
    driver.Tap("Expansions");
    driver.Frames(20);
    driver.Tap("DLCEntry_KAVISH");
    driver.Frames(20);
    EXPECT_EQ(Menu()->CurrentOverlay(), Menu()->startDLCLegacyConfirmPanel.Get());
    // The save outlives the question and is deleted only by the confirming tap below.
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    driver.Tap("StartDLCLegacyConfirm/Panel/Confirm");
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    ASSERT_NE(CrossSceneState::GetChosenLegacy(), nullptr);
    EXPECT_EQ(CrossSceneState::GetChosenLegacy()->Id, "kavish");
    ASSERT_TRUE(RunUntilScene(SceneNumber::GameScene, 1));
}

// One overlay at a time; help and controls open over the settings and go
// back to them.
TEST_F(MenuSceneTest, OverlaysOpenOneAtATimeAndEscapeClosesThemInTurn) {
    constexpr const char* Sheet = "OptionsPanel/Window/Room/Sheet/";
    MenuScreenController& menu = OpenMenu();
    OptionsPanel& options = *menu.optionsPanel;
    EXPECT_FALSE(options.isInGame);
    EXPECT_TRUE(options.initialised);
    driver.Tap("Settings");
    driver.Frames(20);
    EXPECT_TRUE(options.GetVisibility());
    EXPECT_FALSE(OverlayShown(menu.modal)) << "the panel has its own backdrop";
    menu.ShowCredits();
    menu.ShowLanguage();
    // The settings panel does not count as the current overlay, so null here means that neither
    // credits nor language opened.
    EXPECT_EQ(menu.CurrentOverlay(), nullptr) << "nothing opens over the settings but help and controls";
    driver.SavePicture("menu-settings");

    driver.Tap(std::string(Sheet) + "Help");
    driver.Frames(20);
    ASSERT_TRUE(menu.HelpGuide->GetVisibility());
    driver.SavePicture("menu-help-over-settings");
    driver.PressKey("Escape");
    driver.Frames(20);
    EXPECT_FALSE(menu.HelpGuide->GetVisibility());
    EXPECT_TRUE(options.GetVisibility()) << "back to the settings";
    // The key is let go before it is used again, so each Escape is a press of its own and closes
    // one layer.
    driver.ReleaseKey("Escape");

    driver.Tap(std::string(Sheet) + "Controls");
    driver.Frames(20);
    // The controls are the menu's own overlay and show up here, unlike the help, which is asked
    // for its visibility directly.
    EXPECT_EQ(menu.CurrentOverlay(), menu.controls.Get());
    driver.PressKey("Escape");
    driver.Frames(20);
    EXPECT_EQ(menu.CurrentOverlay(), nullptr);
    EXPECT_TRUE(options.GetVisibility());
    driver.ReleaseKey("Escape");

    driver.PressKey("Escape");
    driver.Frames(20);
    EXPECT_FALSE(options.GetVisibility());
    driver.ReleaseKey("Escape");
    driver.Tap("Settings");
    driver.Frames(5);
    driver.Tap(std::string(Sheet) + "Close");
    EXPECT_FALSE(options.GetVisibility()) << "its own button closes it";
    menu.ShowCredits();
    EXPECT_EQ(menu.CurrentOverlay(), menu.credits.Get()) << "and the menu's overlays open again";
}

// With nothing open the back key asks whether to quit, and again closes
// the question.
TEST_F(MenuWithServiceSceneTest, EscapeWithNothingOpenAsksTheQuitQuestion) {
    OpenMenu();
    driver.PressKey("Escape");
    driver.ReleaseKey("Escape");
    driver.Frames(10);
    ASSERT_NE(SocialManager::Instance(), nullptr);
    ASSERT_NE(SocialManager::Instance()->QuitQuestion(), nullptr);
    EXPECT_TRUE(SocialManager::Instance()->QuitQuestion()->Owner().IsActiveInHierarchy());
    driver.SavePicture("menu-quit-question");
    driver.PressKey("Escape");
    driver.ReleaseKey("Escape");
    driver.Frames(10);
    // Fetched again rather than kept from above, since closing may destroy the question. Gone and
    // merely hidden both count as closed.
    const PopUp* question = SocialManager::Instance()->QuitQuestion();
    EXPECT_TRUE(question == nullptr || !question->Owner().IsActiveInHierarchy());
}

// The service's buttons follow sign-in: signed out, the sign-in button
// shows and the achievements button does nothing; signed in through it,
// the achievements button opens the service's screen.
TEST_F(MenuWithServiceSceneTest, TheServiceButtonsSignInAndOpenTheAchievements) {
    MenuScreenController& menu = OpenMenu();
    ASSERT_TRUE(Shown("SignIn"));
    EXPECT_FALSE(Shown("Achievements"));
    // Called directly because the hidden button cannot be tapped; signed out, the call must open
    // nothing.
    menu.ShowAchievements();
    driver.Frames(5);
    EXPECT_EQ(fw::GameObject::FindComponent<AchievementsScreen>(), nullptr);

    driver.Tap("SignIn");
    driver.Frames(10);
    ASSERT_TRUE(SocialManager::Instance()->authenticated);
    EXPECT_TRUE(Shown("Achievements"));
    EXPECT_FALSE(Shown("SignIn"));
    driver.Tap("Achievements");
    driver.Frames(5);
    EXPECT_NE(fw::GameObject::FindComponent<AchievementsScreen>(), nullptr);
}

TEST_F(MenuSceneTest, ANewLanguageReimportsTheContentAndShowsItsTexts) {
    MenuScreenController& menu = OpenMenu();
    // Holding the old compendium keeps its address from being reused, so the comparison after the
    // import really tells the two apart.
    const std::shared_ptr<ICompendium> before = Registry().Retrieve<ICompendium>();
    driver.Tap("Language");
    driver.Frames(20);
    driver.Tap("Language_ru");
    // The menu takes no input and the modal covers it while the content is read again, as the old
    // content is about to be replaced.
    EXPECT_FALSE(menu.canTakeInput);
    EXPECT_TRUE(OverlayShown(menu.modal));
    // The import gets up to 40 rounds of 6 frames, more than the 30 an opening menu is given.
    for (int step = 0; step < 40 && !menu.canTakeInput; ++step)
        driver.Frames(6);
    ASSERT_TRUE(menu.canTakeInput);
    driver.Frames(20);
    EXPECT_EQ(LanguageTable::TargetCulture(), "ru");
    EXPECT_EQ(fw::StoredSettings::GetString("Culture"), "ru");
    EXPECT_NE(Registry().Retrieve<ICompendium>(), before);
    EXPECT_EQ(TextOf("NewGame"), "Новая игра");
    EXPECT_FALSE(OverlayShown(menu.modal));
    EXPECT_EQ(menu.CurrentOverlay(), nullptr);
}

TEST_F(MenuSceneTest, TheCurrentLanguageOnlyClosesTheOverlayAndAnUnknownOneIsRefused) {
    MenuScreenController& menu = OpenMenu();
    const std::shared_ptr<ICompendium> before = Registry().Retrieve<ICompendium>();
    // The culture in use, a code with a path in it and a code without a language all end alike:
    // overlay closed, input still open, same content object.
    for (const char* code : {"en", "../core", "xx"}) {
        SCOPED_TRACE(code);
        menu.ShowLanguage();
        ASSERT_EQ(menu.CurrentOverlay(), menu.language.Get());
        menu.SetLanguage(code);
        EXPECT_EQ(menu.CurrentOverlay(), nullptr);
        EXPECT_TRUE(menu.canTakeInput);
        driver.Frames(20);
        EXPECT_EQ(LanguageTable::TargetCulture(), "en");
        EXPECT_EQ(Registry().Retrieve<ICompendium>(), before);
    }
}

// Content with problems is never handed to a game: the menu says why and
// offers nothing to begin.
TEST_F(MenuSceneTest, RefusedContentIsShownAndNoGameCanBegin) {
    // The faulty folder becomes the root before the scene starts, and OpenMenu is avoided because
    // it would register the shipped content first. The menu then has to import for itself, and
    // fails.
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "tests/content/import/fixtures/faulty");
    Start(SceneNumber::MenuScene);
    for (int step = 0; step < 30 && !Menu()->canTakeInput; ++step)
        driver.Frames(6);
    ASSERT_TRUE(Menu()->canTakeInput);
    EXPECT_TRUE(Menu()->ContentRefused());
    EXPECT_TRUE(Shown("ContentProblems"));
    EXPECT_FALSE(Interactable("NewGame"));
    // Refused content is not registered at all, so no later scene can pick it up.
    EXPECT_EQ(Registry().TryRetrieve<ICompendium>(), nullptr);
    // Goes past the disabled button to check that the method refuses as well.
    Menu()->StartGame();
    driver.Frames(30);
    EXPECT_TRUE(InScene(SceneNumber::MenuScene));
}

TEST_F(MenuSceneTest, ContentWithoutLegaciesCannotBeginAGame) {
    // One ending and no legacy: the content is valid enough to register but has nothing to start a
    // run with.
    CompendiumBuilder content;
    content.AddEnding("gone");
    Registry().Register<ICompendium>(content.Build());
    MenuScreenController& menu = OpenMenu();
    EXPECT_FALSE(Interactable("NewGame"));
    menu.StartGame();
    driver.Frames(30);
    EXPECT_TRUE(InScene(SceneNumber::MenuScene));
    EXPECT_TRUE(log.HasError("There is no legacy to begin a game with"));
}

// The games service tells the menu a cloud copy came: the buttons follow
// at the next frame, without a fade.
TEST_F(MenuSceneTest, ASaveArrivingWhileTheMenuShowsSwitchesItsButtons) {
    OpenMenu();
    ASSERT_TRUE(Shown("NewGame"));
    WriteSave(ActiveSave);
    // This flag is how the service tells the menu to look at the save again; writing the file
    // alone is not the signal.
    fw::StoredSettings::SetInt(SocialManager::MUSTRELOADMENU, 1);
    driver.Frame();
    EXPECT_TRUE(Shown("Continue"));
    EXPECT_FALSE(Shown("NewGame"));
    // The menu takes the flag down once it has acted, so the next frame does not reload it again.
    EXPECT_EQ(fw::StoredSettings::GetInt(SocialManager::MUSTRELOADMENU), 0);
}

} // namespace
} // namespace kestal::test
