/*
 * Drives the debug console's commands directly on a headless table, with a fake host that records
 * which cards it was asked to lay out. Tests prepare stacks or situations, call a command, then
 * check the table, the host's record and the captured log. The roll queue is tested by itself and
 * through the dice that draw from it. The last fixture adds a content tree on disk, so a reload
 * can be compared with the content built in code.
 */
#include "devtools/console/DebugCommands.h"

#include "devtools/console/RollQueue.h"
#include "engine/Dice.h"
#include "engine/SituationController.h"
#include "framework/Assets.h"
#include "framework/TaskHost.h"
#include "tests/devtools/FakeConsoleHost.h"
#include "tests/devtools/RunningSituation.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeadlessTable.h"
#include "tests/support/RulesTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace kestal {
namespace {

using testing::ElementsAre;
namespace fs = std::filesystem;

const Context ByHand{Context::ActionSource::Unknown};

// The console's commands on a headless table: an ordinary element and a
// unique one, a verb with a recipe that takes a minute, and ids sharing the
// prefix "ash" among elements and recipes.
class DebugCommandsTest : public test::RulesTest {
protected:
    // The order matters: the compendium is built once the content is complete, the table is built
    // on the compendium, and the commands are given the table's services and heart together with
    // the host.
    DebugCommandsTest() {
        content.AddElement("ash");
        content.AddElement("ashen");
        content.AddElement("Ashes");
        content.AddElement("relic").Unique = true;
        content.AddVerb("work");
        Recipe& ashfall = content.AddRecipe("ashfall", "work");
        ashfall.Warmup = 60;
        content.AddRecipe("labour", "work").Warmup = 60;
        content.AddEnding("burnout");
        BuildContent();
        table = std::make_unique<test::HeadlessTable>(compendium, nullptr);
        table->Register();
        host = std::make_unique<test::FakeConsoleHost>(table->manager->Table());
        commands = std::make_unique<DebugCommands>(table->services, *table->heart, *host);
    }
    // The commands were handed references into the table, so they go before it. The persistent
    // task host outlives a single test and is reset last.
    ~DebugCommandsTest() override {
        commands.reset();
        table.reset();
        fw::ResetPersistentTaskHostForTests();
    }

    ElementStacksManager& Table() { return table->manager->TableStacks(); }
    // Counts stacks, not cards: one stack of three ash gives 1.
    int StacksOf(const std::string& elementId) {
        int count = 0;
        for (const auto& stack : Table().GetStacks())
            count += stack->EntityId() == elementId ? 1 : 0;
        return count;
    }

    test::CapturedLog log;
    std::unique_ptr<test::HeadlessTable> table;
    std::unique_ptr<test::FakeConsoleHost> host;
    std::unique_ptr<DebugCommands> commands;
};

TEST(RollQueueTest, OnlyWholeNumbersFromOneToAHundredAreQueued) {
    RollQueue rolls;
    // Just outside the range at both ends, then text, nothing, a fraction and a negative. None may
    // leave anything in the queue.
    for (const char* refused : {"0", "101", "abc", "", "5.5", "-3"})
        EXPECT_FALSE(rolls.Queue(refused)) << refused;
    EXPECT_TRUE(rolls.Empty());
    // Zero can stand for "no override" because the queue accepts nothing below 1.
    EXPECT_EQ(rolls.PopNextOverrideValue(nullptr), 0) << "an empty queue overrides nothing";
    EXPECT_TRUE(rolls.Queue("1"));
    // Blanks around a number are dropped, as the text below shows.
    EXPECT_TRUE(rolls.Queue(" 100 "));
    EXPECT_EQ(rolls.Text(), "1, 100");
}

TEST(RollQueueTest, TheNextRollsOfTheDiceTakeTheQueueInOrderWhateverAsks) {
    auto rolls = std::make_shared<RollQueue>();
    std::vector<std::string> labels;
    fw::Connection shown = rolls->changed.Connect([&](const std::string& text) { labels.push_back(text); });
    rolls->Queue("5");
    rolls->Queue("95");
    Dice dice(rolls, 7);
    Recipe someRecipe;
    someRecipe.Id = "someRecipe";
    EXPECT_EQ(dice.Rolld100(&someRecipe), 5) << "a recipe's alternative";
    EXPECT_EQ(dice.Rolld100(nullptr), 95) << "an induction or a cross-trigger";
    // The signal fires on both queuing and taking: 5 goes in, 95 joins it, the first roll takes 5
    // and leaves "95", and the second leaves an empty text.
    EXPECT_THAT(labels, ElementsAre("5", "5, 95", "95", ""));
    // With the queue used up, the dice roll for themselves again, so only the range can be
    // checked.
    const int free = dice.Rolld100(nullptr);
    EXPECT_GE(free, 1);
    EXPECT_LE(free, 100);
}

// The recipe ashfall sorts after the element ashen, which shows one merged list and not one list
// after the other. An empty prefix gives nothing instead of everything.
TEST_F(DebugCommandsTest, CompletionsListElementsAndRecipesOfThePrefixSortedTogether) {
    EXPECT_THAT(commands->CompletionsFor("ash"), ElementsAre("ash", "ashen", "ashfall"))
        << "case counts: Ashes is left out";
    EXPECT_THAT(commands->CompletionsFor("ashf"), ElementsAre("ashfall"));
    EXPECT_TRUE(commands->CompletionsFor("").empty());
    EXPECT_TRUE(commands->CompletionsFor("zzz").empty());
}

TEST_F(DebugCommandsTest, AddingToAnUnmutatedStackRaisesItsCount) {
    // The mutated stack is placed first, so a search that stopped at the first stack of this id
    // would raise the wrong one.
    const auto mutated = table->OnTable("ash");
    mutated->SetMutation("lore", 1, false);
    const auto plain = table->OnTable("ash", 2);
    commands->AddCard("ash");
    EXPECT_EQ(plain->Quantity(), 3);
    EXPECT_EQ(mutated->Quantity(), 1);
    EXPECT_EQ(StacksOf("ash"), 2);
    EXPECT_TRUE(host->arranged.empty());
}

// With no unmutated stack to join, the added card forms a second stack beside the mutated one.
TEST_F(DebugCommandsTest, AMutatedStackIsLeftAloneAndANewCardIsLaidOut) {
    const auto mutated = table->OnTable("ash");
    mutated->SetMutation("lore", 1, false);
    commands->AddCard("ash");
    EXPECT_EQ(mutated->Quantity(), 1);
    EXPECT_EQ(StacksOf("ash"), 2);
    EXPECT_THAT(host->arranged, ElementsAre("ash")) << "only the unmutated stack is laid out again";
}

TEST_F(DebugCommandsTest, AUniqueElementIsNeverStackedButLaidOutAsANewCard) {
    table->OnTable("relic");
    commands->AddCard("relic");
    // The command does add a second relic, as the host's record shows, but the table's rule for
    // unique elements brings the count back to one.
    ASSERT_EQ(StacksOf("relic"), 1) << "the table keeps one of a unique card";
    EXPECT_EQ(Table().GetStacks().front()->Quantity(), 1);
    EXPECT_THAT(host->arranged, ElementsAre("relic"));
}

TEST_F(DebugCommandsTest, AnUnknownElementGivesTheWarningAndChangesNothing) {
    commands->AddCard("ghost");
    EXPECT_TRUE(log.HasWarning("No Element with ID ghost found!"));
    EXPECT_TRUE(Table().GetStacks().empty());
}

TEST_F(DebugCommandsTest, RemovingByAVerbIdRetiresItsSituationOnlyWhileUnstarted) {
    const auto idle = table->Situation("work", nullptr, SituationState::Unstarted);
    commands->RemoveItem("work");
    EXPECT_TRUE(idle.controller->IsRetired());
    EXPECT_TRUE(table->situations->GetRegisteredSituations().empty());

    // The recipe labour runs on the same verb, so the id matches again; what spares this situation
    // is its state, with 40 seconds still to go.
    const auto running = test::RunningSituation(*table, "labour", 40);
    commands->RemoveItem("work");
    EXPECT_FALSE(running->IsRetired());
    EXPECT_EQ(table->situations->GetRegisteredSituations().size(), 1u);
}

// One card goes, not the whole stack: 3 becomes 2.
TEST_F(DebugCommandsTest, RemovingByAnElementIdTakesOneCardFromTheTable) {
    const auto ash = table->OnTable("ash", 3);
    commands->RemoveItem("ash");
    EXPECT_EQ(ash->Quantity(), 2);
}

TEST_F(DebugCommandsTest, BeginSituationTrimsTheIdAndStartsTheRecipeFresh) {
    // Blanks and a tab surround the id, yet the recipe is found. The remaining time equals the
    // full Warmup of 60, so beginning a situation does not count any time by itself.
    commands->BeginSituation("  ashfall \t");
    ASSERT_EQ(table->situations->GetRegisteredSituations().size(), 1u);
    const auto& begun = *table->situations->GetRegisteredSituations().front();
    EXPECT_EQ(begun.GetTokenId(), "work");
    EXPECT_EQ(begun.SituationClock().RecipeId(), "ashfall");
    EXPECT_EQ(begun.SituationClock().State(), SituationState::Ongoing);
    EXPECT_FLOAT_EQ(begun.SituationClock().TimeRemaining(), 60) << "freshly started: no time counted yet";

    // An id that matches no recipe is logged, and the situation already begun stays the only one.
    commands->BeginSituation("nowhere");
    EXPECT_TRUE(log.HasInfo("couldn't find this recipe: nowhere"));
    EXPECT_EQ(table->situations->GetRegisteredSituations().size(), 1u);
}

TEST_F(DebugCommandsTest, FastForwardMovesEveryRunningSituationOnThirtySeconds) {
    const auto running = test::RunningSituation(*table, "labour", 50);
    commands->FastForward();
    // 50 seconds remaining less the 30 skipped leaves 20.
    EXPECT_FLOAT_EQ(running->SituationClock().TimeRemaining(), 20);
}

TEST_F(DebugCommandsTest, EndingWithAnUnknownIdPlaysTheDefaultEndingDramatically) {
    // EndGame needs a situation on the table, even one that has not started; without it no task is
    // returned.
    table->Situation("work", nullptr, SituationState::Unstarted);
    std::optional<fw::Task> ending = commands->EndGame("nosuchending");
    ASSERT_TRUE(ending);
    // EndGame hands back a task, so the ending is checked only after the persistent host has taken
    // the task over and been resumed.
    fw::PersistentTaskHost().Run(std::move(*ending));
    fw::PersistentTaskHost().Resume();
    ASSERT_EQ(table->manager->endGameCount, 1);
    // The expected ending comes from asking the compendium for the same unknown id, so the test
    // does not depend on the default ending's name.
    EXPECT_EQ(table->manager->lastEnding->Id, compendium->GetEndingById("nosuchending")->Id);
    EXPECT_EQ(table->manager->lastEnding->Anim, DebugCommands::EndingAnimation);
}

TEST_F(DebugCommandsTest, EndingWithNoSituationLogsAndDoesNothing) {
    // The id is a known ending, so the missing situation alone accounts for the empty result.
    EXPECT_FALSE(commands->EndGame("burnout"));
    EXPECT_TRUE(log.HasWarning("No situation on the table"));
    EXPECT_EQ(table->manager->endGameCount, 0);
}

// The content reload over a copy of a small, clean content tree.
class ContentReloadTest : public DebugCommandsTest {
protected:
    // The base constructor has already built the live content in code. These files take effect
    // only when a test calls UpdateCompendiumContent, which reads from the root set here.
    ContentReloadTest() {
        fs::copy(fs::path(KESTAL_SOURCE_DIR) / "tests/content/import/fixtures/clean/jsonFiles",
                 resources.Path() / "jsonFiles", fs::copy_options::recursive);
        fw::Assets::SetRoot(resources.Path());
    }
    ~ContentReloadTest() override { fw::Assets::ResetForTests(); }

    // Adds one file with unclosed JSON beside the good ones, so a single bad file is enough to
    // have the reload refused.
    void Break() const {
        std::ofstream(resources.Path() / "jsonFiles/content/core/elements/c_broken.json")
            << "{\"elements\": [";
    }

    test::TempFolder resources{"reload"};
};

TEST_F(ContentReloadTest, ContentWithAProblemLeavesTheLiveContentExactlyAsItWas) {
    Break();
    // Entry and recipe list are taken before the reload and compared afterwards, so replacing them
    // with equal copies would also fail. The candle, found only in the files, must not appear, and
    // no deck may be dealt.
    const auto ash = compendium->GetElementById("ash");
    const RecipeList recipes = compendium->GetAllRecipesAsList();
    EXPECT_FALSE(commands->UpdateCompendiumContent());
    EXPECT_TRUE(log.HasError("Problems with content import: "));
    EXPECT_EQ(compendium->GetElementById("ash"), ash);
    EXPECT_EQ(compendium->GetAllRecipesAsList(), recipes);
    EXPECT_FALSE(compendium->GetElementById("candle"));
    EXPECT_TRUE(table->character->DeckInstances().empty());
}

TEST_F(ContentReloadTest, ValidContentIsSwappedInAndMissingDecksAreDealt) {
    const auto card = table->OnTable("ash");
    // The reload makes new entries even for ids that stay the same, so ash is found again but is
    // no longer this one. The card keeps its quantity and id across the swap.
    const auto heldEntry = compendium->GetElementById("ash");
    EXPECT_TRUE(commands->UpdateCompendiumContent());
    EXPECT_TRUE(compendium->GetElementById("candle")) << "the fixture's elements are live";
    EXPECT_TRUE(compendium->GetRecipeById("labour"));
    EXPECT_FALSE(compendium->IsKnownElement("ashen")) << "the old tables are gone";
    EXPECT_NE(compendium->GetElementById("ash"), heldEntry);
    EXPECT_EQ(card->Quantity(), 1) << "the card on the table lives on with the entry it holds";
    EXPECT_EQ(card->EntityId(), "ash");
    const auto omens = table->character->GetDeckInstanceById("omens");
    ASSERT_TRUE(omens) << "a deck the run lacked is dealt";
    EXPECT_FALSE(omens->GetCurrentCardsAsList().empty());

    // Works on the omens deck that the reload has just dealt; before it the character had no such
    // deck to reset.
    commands->ResetDecks();
    EXPECT_TRUE(log.HasInfo("Reset omens - now contains "));
}

} // namespace
} // namespace kestal
