#include "content/model/Recipe.h"
#include "content/model/SlotSpecification.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationsCatalogue.h"
#include "framework/GameObject.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "game/GameSceneTemplate.h"
#include "game/TabletopManager.h"
#include "situations/details/DetailsWindows.h"
#include "situations/details/TokenDetailsWindow.h"
#include "situations/notifier/Notifier.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/StartingSlotsManager.h"
#include "situations/token/SituationToken.h"
#include "situations/window/SituationWindow.h"
#include "tabletop/Choreographer.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/TableOptionsStandIn.h"

#include <gmock/gmock.h>
#include <string>

namespace kestal::test {
namespace {

using ::testing::SizeIs;
using Pointer = SceneDriver::Pointer;
using Spot = SceneDriver::Spot;

// The game scene with the game's own situations, the verb tokens and windows
// of the registered templates, played by finger at each phone shape: the
// legacy's verb takes one of its ash and turns it into a coin.
class GameRoundSceneTest : public GameSceneTest,
                           public ::testing::WithParamInterface<SceneDriver::ScreenSize> {
protected:
    static constexpr const char* RecipeLabel = "Sift the Ash";
    static constexpr float RecipeSeconds = 20;

    GameRoundSceneTest() {
        GameSceneTemplate::RegisterScene(GameSceneTemplate::SituationsFromTemplates(),
                                         {TableOptionsStandIn::Join});
        driver.Resize(GetParam());
        // The entries stay shared with the builder: the scene's build sees
        // the verb's slot and the sifting recipe as its craftable one.
        const auto built = content.Build();
        built->GetVerbById("work")->SetPrimarySlotSpecification(
            SlotSpecification::CreatePrimarySlotSpecification());
        Recipe& work = *built->GetRecipeById("work_long");
        work.Label = RecipeLabel;
        work.Warmup = static_cast<int>(RecipeSeconds);
        work.Requirements = {{"ash", "1"}};
        work.Effects = {{"coin", "1"}};
    }

    SituationController& Work() const {
        for (const auto& situation : Manager().Services().situations->GetRegisteredSituations())
            if (situation->GetTokenId() == "work")
                return *situation;
        throw std::runtime_error("no situation of the verb work");
    }
    // The heart beats at most once a frame, so game time runs a beat a
    // frame.
    void Run(float seconds) {
        driver.Frames(static_cast<int>(seconds / Heart::DEFAULT_INTERVAL), Heart::DEFAULT_INTERVAL);
    }
    SituationWindow& Window() const { return *driver.Window("work")->Get<SituationWindow>(); }
    std::string Title() const { return driver.Find("Window_work/Title")->Get<fw::Text>()->GetText(); }
    void Picture(const std::string& step) { driver.SavePicture("game-round-" + step); }
};

// A recipe that opens a verb grows its token out of the source into free
// space, holding the cards it brings; a verb already on the table is not
// made again.
TEST_P(GameRoundSceneTest, ANewVerbGrowsOutOfItsSourceOnceWhileItIsActive) {
    Start();
    const SituationCreationCommand command(compendium->GetVerbById("hoard"),
                                           compendium->GetRecipeById("hoard_long"),
                                           SituationState::FreshlyStarted, &Work().SituationToken());
    // The cards a recipe brings along are stored as the situation is made.
    const auto brought = driver.Card("ash")->Get<ElementStackToken>()->SharedStack();
    Manager().BeginNewSituation(command, {brought});
    Manager().BeginNewSituation(command, {});
    Run(Choreographer::GrowSeconds + 0.5f);

    int hoards = 0;
    std::size_t stored = 0;
    for (const auto& situation : Manager().Services().situations->GetRegisteredSituations()) {
        if (situation->GetTokenId() == "hoard") {
            ++hoards;
            stored = situation->GetStoredStacks().size();
        }
    }
    EXPECT_EQ(hoards, 1);
    EXPECT_EQ(stored, 1u);
    ASSERT_NE(driver.Verb("hoard"), nullptr);
    const fw::Vec2 work = driver.Verb("work")->Get<fw::UiRect>()->AnchoredPosition();
    const fw::Vec2 hoard = driver.Verb("hoard")->Get<fw::UiRect>()->AnchoredPosition();
    EXPECT_GT(fw::Vec2::Distance(hoard, work), driver.Verb("work")->Get<fw::UiRect>()->Size().x / 2)
        << "the new verb lies clear of its source";
}

TEST_P(GameRoundSceneTest, TheLegacysVerbRunsItsCardIntoACoinAndTheSaveKeepsTheBoard) {
    Start();
    ASSERT_NE(driver.Verb("work"), nullptr) << "the starting verb is on the table";
    ASSERT_NE(driver.Card("ash"), nullptr);
    EXPECT_FALSE(Window().IsOpen());
    driver.Frames(30);
    Picture("1-new-run");

    driver.Tap("Verb_work", Pointer::Finger());
    driver.Frames(40);
    ASSERT_TRUE(Window().IsOpen()) << "a tap on the verb opens its window";
    Picture("2-window-open");
    // The window opens beside the verb, over the legacy's cards on that
    // side: the player moves it aside by its panel.
    driver.Drag("Window_work/Title", Spot("Window_work/Title").Offset({-380, 0}), Pointer::Finger());
    driver.Frames(10);

    driver.Drag("Card_ash", &Window().startingSlots->PrimarySlot()->Owner(), Pointer::Finger());
    driver.Frames(30);
    ASSERT_THAT(Window().GetStartingStacks(), SizeIs(1));
    EXPECT_EQ(Title(), RecipeLabel) << "the slotted card shows the recipe it starts";
    EXPECT_EQ(Quantity("ash"), 1) << "one card of the pair went into the slot";
    Picture("3-card-slotted");

    driver.Tap("Window_work/StartButton", Pointer::Finger());
    Run(RecipeSeconds / 2);
    EXPECT_TRUE(Work().IsOngoing());
    EXPECT_NEAR(Work().SituationClock().TimeRemaining(), RecipeSeconds / 2, 0.5f);
    Picture("4-counting-down");

    Run(RecipeSeconds / 2 + 1);
    driver.Frames(30);
    ASSERT_THAT(Window().GetOutputStacks(), SizeIs(2)) << "the coin, and the ash the recipe did not consume";
    Picture("5-results");
    driver.Tap("Window_work/Results/CollectButton", Pointer::Finger());
    driver.Frames(30);
    EXPECT_EQ(Quantity("coin"), 1) << "the result lies on the table";
    EXPECT_EQ(Quantity("ash"), 2);
    EXPECT_TRUE(Work().IsUnstarted());
    Picture("6-collected");

    const fw::Rect placed = *driver.ScreenRect(Window().Owner());
    Manager().ForceAutosave();
    FinishSaves();
    ASSERT_TRUE(SaveText());
    Reload();
    driver.Frames(30);
    ASSERT_TRUE(Window().IsOpen()) << "the window saved open opens again";
    const fw::Rect reopened = *driver.ScreenRect(Window().Owner());
    EXPECT_NEAR(reopened.x, placed.x, 1) << "where the player left it";
    EXPECT_NEAR(reopened.y, placed.y, 1);
    ASSERT_NE(driver.Verb("work"), nullptr) << "the loaded board has its verb";
    EXPECT_EQ(Manager().Services().situations->GetRegisteredSituations().size(), 1u);
    EXPECT_EQ(Quantity("coin"), 1);
    EXPECT_EQ(Quantity("ash"), 2);
    EXPECT_EQ(Quantity("ember"), 1);
    Picture("7-loaded");
}

// The explaining widgets are the scene's own: a tap on a card reaches the
// details window through the notifier.
TEST_P(GameRoundSceneTest, ATapOnACardShowsItsDetails) {
    Start();
    driver.Tap("Card_ember", Pointer::Finger());
    driver.Frames(40);
    auto* windows = dynamic_cast<DetailsWindows*>(Manager().notifier->detailsWindows.Get());
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(windows->tokenDetails->IsShown());
    // The run's first toast is still up: the two do not cover each other.
    const fw::GameObject* toasts = Manager().notifier->notificationHolder.Get();
    ASSERT_NE(toasts, nullptr);
    ASSERT_GT(toasts->ChildCount(), 0u);
    const fw::Rect details = *driver.ScreenRect(windows->tokenDetails->Owner());
    for (const auto& toast : toasts->Children())
        EXPECT_FALSE(details.Overlaps(*driver.ScreenRect(*toast)));
    EXPECT_NE(Manager().notifier->notificationLog.Get(), nullptr);
    EXPECT_NE(Manager().notifier->tabletopBurner.Get(), nullptr);
    Picture("card-details");
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, GameRoundSceneTest, ::testing::ValuesIn(SceneDriver::PhoneScreens()),
                         [](const auto& shape) { return std::to_string(shape.param.width) + "x720"; });

} // namespace
} // namespace kestal::test
