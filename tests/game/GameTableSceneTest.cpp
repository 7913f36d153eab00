/*
 * Plays the running game scene through heart beats, drags, key presses and direct calls to the
 * tabletop manager, then counts the cards and verbs that remain. Each test calls Start() before it
 * reaches for cards, verbs or Manager(). Time is then moved on by hand, because greedy slots
 * choose on housekeeping beats and their cards need further frames to land. Ash is counted in two
 * places: Quantity() leaves out the card in a recipe's slot, which InSlot() reports.
 */
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationsCatalogue.h"
#include "framework/GameObject.h"
#include "framework/StoredSettings.h"
#include "framework/ui/CanvasGroup.h"
#include "game/TabletopManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/CapturedLog.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace kestal::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Pointer = SceneDriver::Pointer;

class GameTableSceneTest : public GameSceneTest {
protected:
    int CountOf(const std::vector<std::string>& played, const std::string& sound) const {
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
    // Keeps the catalogue's order, and the vectors it is compared with are order sensitive, so an
    // expected list must name the verbs in that order too.
    std::vector<std::string> LiveVerbs() const {
        std::vector<std::string> verbs;
        for (const auto& situation : Manager().Services().situations->GetRegisteredSituations())
            verbs.push_back(situation->GetTokenId());
        return verbs;
    }
    // One beat a frame: the heart beats at most once in each.
    void Beats(int count) { driver.Frames(count, Heart::DEFAULT_INTERVAL); }
    // The beats until the greedy slots have chosen, then the time their
    // cards take to fly in.
    void BeatsUntilGreedyCardsLand() {
        // Two beats more than a full cycle, so a housekeeping beat falls within the run wherever
        // in the cycle it begins.
        Beats(Heart::HOUSEKEEPING_CYCLE_BEATS + 2);
        driver.Frames(FlightFrames);
    }
    static constexpr int FlightFrames = 30;
    // Looks at the first ongoing slot only. A recipe without slots and an empty slot both give 0,
    // so a 0 alone does not show that a slot exists.
    int InSlot(const FakeSituationFactory::MadeSituation& made) const {
        const auto slots = made.controller->GetOngoingSlots();
        if (slots.empty() || !slots.front()->GetElementStackInSlot())
            return 0;
        return slots.front()->GetElementStackInSlot()->Quantity();
    }
};

TEST_F(GameTableSceneTest, AGreedySlotTakesOneCardOfAStackOnItsFirstHousekeepingBeat) {
    Start();
    // Three cards make the split visible: one goes to the slot and two stay behind, so none is
    // lost or doubled.
    Cards("ash").front()->SetQuantity(3, Context(Context::ActionSource::Unknown));
    const auto hoard = StartRecipe("hoard_long");
    BeatsUntilGreedyCardsLand();
    EXPECT_EQ(InSlot(hoard), 1);
    EXPECT_EQ(Quantity("ash"), 2);
    EXPECT_TRUE(Manager().IsSafeToAutosave()) << "the card has landed";
}

TEST_F(GameTableSceneTest, WithExploitsAllowedTheCardInHandIsKept) {
    // Stored before Start(), so the setting is already in place when the scene comes up.
    fw::StoredSettings::SetInt(TabletopManager::AllowExploitsSetting, 1);
    Start();
    // With a single ash, the card in hand is the only one the slot could take.
    Cards("ash").front()->SetQuantity(1, Context(Context::ActionSource::Unknown));
    driver.DragAndHold(driver.Card("ash"), fw::Vec2{300, 200}, Pointer::Finger());
    const auto hoard = StartRecipe("hoard_long");
    Beats(Heart::HOUSEKEEPING_CYCLE_BEATS + 2);
    EXPECT_EQ(InSlot(hoard), 0);
    EXPECT_TRUE(DraggableToken::itemBeingDragged);
    driver.Release(Pointer::Finger());
}

TEST_F(GameTableSceneTest, AGreedySlotTakingTheCardInHandEndsTheDragProperly) {
    Start();
    Cards("ash").front()->SetQuantity(1, Context(Context::ActionSource::Unknown));
    std::vector<bool> dragStates;
    // The handler writes to dragStates, which is declared first and therefore outlives this
    // connection.
    fw::Connection watching =
        DraggableToken::onChangeDragState().Connect([&](bool on) { dragStates.push_back(on); });
    driver.DragAndHold(driver.Card("ash"), fw::Vec2{300, 200}, Pointer::Finger());
    // Fetched while the card is still in hand, so the raycast check below looks at this same card
    // after the slot has taken it.
    ElementStackToken* held = Cards("ash").front();
    const auto hoard = StartRecipe("hoard_long");
    BeatsUntilGreedyCardsLand();

    EXPECT_EQ(InSlot(hoard), 1);
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    // The exact list also rules out a second end of the drag: one true, one false and nothing
    // more.
    EXPECT_THAT(dragStates, ElementsAre(true, false)) << "the drag's glows go out";
    EXPECT_TRUE(fw::CanvasGroup::On(held->Owner()).blocksRaycasts) << "the card takes the pointer again";
    driver.Release(Pointer::Finger());
    driver.Frames(2);
    EXPECT_EQ(InSlot(hoard), 1) << "letting go afterwards takes nothing back";
}

TEST_F(GameTableSceneTest, StackCardsGathersLikeCardsIntoTheLargestStackWithOnePulseAndOneSound) {
    Start();
    ElementStackToken& one = *Cards("ash").front();
    one.SetQuantity(1, Context(Context::ActionSource::Unknown));
    auto& table = *Manager().tabletop;
    auto three = table.ProvisionElementStack("ash", 3, Source::Fresh(), "");
    table.GetElementStacksManager().AcceptStack(three, Context(Context::ActionSource::Unknown));
    auto two = table.ProvisionElementStack("ash", 2, Source::Fresh(), "");
    table.GetElementStacksManager().AcceptStack(two, Context(Context::ActionSource::Unknown));
    driver.Frame();
    // Setting up the stacks may have played sounds of its own; clearing the list leaves only those
    // of the key press to be counted.
    sounds->played.clear();

    driver.PressKey("G");
    driver.ReleaseKey("G");
    // Stacks of 1, 3 and 2 must become one of 6. This has to be an ASSERT, because the next line
    // dereferences front().
    ASSERT_EQ(Cards("ash").size(), 1u);
    EXPECT_EQ(Cards("ash").front(), three.get()) << "the largest stack takes the others";
    EXPECT_EQ(Quantity("ash"), 6);
    EXPECT_EQ(CountOf(sounds->played, TabletopManager::MergeSound), 1);
    EXPECT_EQ(Quantity("ember"), 1) << "other cards stay as they were";
}

// One call of DeleteVerb() and the ids that must remain after it, in catalogue order.
struct VerbPatternCase {
    const char* pattern;
    int max;
    std::vector<std::string> left;
};

class VerbDeletionSceneTest : public GameTableSceneTest,
                              public ::testing::WithParamInterface<VerbPatternCase> {};

TEST_P(VerbDeletionSceneTest, DeletesTheNamedVerbsUpToTheirCount) {
    Start();
    StartRecipe("hoard_long");
    // Its id begins with "work", as does that of the verb the scene starts with, so a wildcard can
    // hit two verbs where the exact name hits one.
    situations->CreateSituation(
        SituationCreationCommand(compendium->GetVerbById("workshop"), nullptr, SituationState::Unstarted),
        std::nullopt);
    Manager().DeleteVerb(GetParam().pattern, GetParam().max);
    driver.Frame();
    EXPECT_EQ(LiveVerbs(), GetParam().left);
}

// Before each call the verbs are work, hoard and workshop. "work*" with a limit of 5 removes both
// matches and leaves hoard; with a limit of 1 it stops after work, the first match. The spaces
// around " work " do not prevent the match, and without a star workshop is left alone.
INSTANTIATE_TEST_SUITE_P(Patterns, VerbDeletionSceneTest,
                         ::testing::Values(VerbPatternCase{"work*", 5, {"hoard"}},
                                           VerbPatternCase{"work*", 1, {"hoard", "workshop"}},
                                           VerbPatternCase{" work ", 5, {"hoard", "workshop"}},
                                           VerbPatternCase{"work", 0, {"hoard", "workshop"}},
                                           VerbPatternCase{"hoard", 0, {"work", "hoard", "workshop"}},
                                           VerbPatternCase{"w*", 5, {"hoard"}}));

TEST_F(GameTableSceneTest, AHaltedVerbStopsItsRecipe) {
    Start();
    const auto hoard = StartRecipe("hoard_long");
    driver.Frames(2);
    // Without a recipe known to be running, the final check would pass even if HaltVerb() did
    // nothing.
    ASSERT_TRUE(hoard.controller->IsOngoing());
    Manager().HaltVerb("hoa*", 1);
    driver.Frames(3);
    EXPECT_FALSE(hoard.controller->IsOngoing());
}

TEST_F(GameTableSceneTest, APurgeTakesItsLimitFromEachContainerAndAnUnknownElementNothing) {
    Start();
    Cards("ash").front()->SetQuantity(3, Context(Context::ActionSource::Unknown));
    const auto hoard = StartRecipe("hoard_long");
    BeatsUntilGreedyCardsLand();
    ASSERT_EQ(InSlot(hoard), 1);
    ASSERT_EQ(Quantity("ash"), 2);

    // The limit counts per container, not in total: one ash leaves the table (2 to 1) and another
    // leaves the slot (1 to 0), so a limit of 1 removes two cards.
    Manager().PurgeElement("ash", 1);
    driver.Frame();
    EXPECT_EQ(Quantity("ash"), 1);
    EXPECT_EQ(InSlot(hoard), 0) << "the slot loses its own share of the limit";

    CapturedLog log;
    Manager().PurgeElement("no_such_thing", 5);
    EXPECT_TRUE(log.HasWarning("no_such_thing"));
    EXPECT_EQ(Quantity("ash"), 1);
    EXPECT_EQ(Quantity("ember"), 1);
}

} // namespace
} // namespace kestal::test
