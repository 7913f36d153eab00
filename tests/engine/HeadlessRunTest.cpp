// A whole run played without views: a legacy makes the character and its
// starting cards, a card starts a situation, beats run its recipe with an
// expelling additional alternative and a link, it completes into results
// and induces a new situation, the results are collected, and an ending
// hands the chosen legacies on to the next run.
#include "engine/Chronicler.h"
#include "engine/DeckInstance.h"
#include "engine/LegacySelector.h"
#include "engine/RunConclusion.h"
#include "engine/SeededRandomSource.h"
#include "engine/TokenReplacer.h"
#include "saves/CrossSceneState.h"
#include "tests/engine/SituationTableTest.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kestal::test {
namespace {

class HeadlessRunTest : public SituationTableTest {
protected:
    void SetUp() override {
        content.AddAspect("lore");
        content.AddAspect("text");
        content.AddAspect("inked");
        content.AddAspect("induce_me").Induces.emplace_back("dream_1", 100, false, std::nullopt);
        content.AddElement("fragment", {{"lore", 1}});
        content.AddElement("insight");
        Element& tome = content.AddElement("tome", {{"text", 1}});
        tome.Unique = true;
        tome.Label = "The Ash Almanac";
        Element& reason = content.AddElement("reason");
        reason.Lifetime = 30;
        reason.DecayTo = "fatigue";
        content.AddElement("fatigue");
        content.AddElement("r1");
        content.AddElement("r2");
        content.AddDeck("rumours", {"r1", "r2", "tome"});

        auto studySlot = std::make_shared<SlotSpecification>("primary");
        studySlot->Required = {{"lore", 1}};
        content.AddVerb("study").SetPrimarySlotSpecification(studySlot);

        Recipe& studyA = content.AddRecipe("study_a", "study");
        studyA.Craftable = true;
        studyA.Warmup = 2;
        studyA.Requirements = {{"lore", "1"}};
        studyA.Description = "You read beside #LAST_BOOK#.";
        studyA.Effects = {{"insight", "1"}};
        studyA.DeckEffects = {{"rumours", 1}};
        studyA.MutationEffects.emplace_back("lore", "inked", 1, true);
        studyA.AlternativeRecipes.emplace_back("study_b", 100, true, Expulsion{{{"lore", 1}}, 1});
        studyA.LinkedRecipes.emplace_back("study_c", 100, false, std::nullopt);
        content.AddRecipe("study_b", "musing").Warmup = 3;
        Recipe& studyC = content.AddRecipe("study_c", "study");
        studyC.Warmup = 1;
        studyC.Effects = {{"insight", "1"}};
        studyC.Aspects = {{"induce_me", 1}};
        content.AddRecipe("dream_1", "dream").Warmup = 5;
        for (const char* verb : {"vigil", "watch"}) {
            Recipe& ending = content.AddRecipe(std::string("end_") + verb, verb);
            ending.Warmup = 1;
            ending.EndingFlag = "win";
        }
        content.AddEnding("win");

        Legacy& firstLegacy = content.AddLegacy("L1", "win");
        firstLegacy.Effects = {{"fragment", 2}, {"reason", 1}};
        firstLegacy.StartingVerbId = "study";
        content.AddLegacy("L2", "", true);
        content.AddLegacy("L3", "", true);
    }

    // Legacy to character: the previous run's future is this run's past,
    // content texts quote it, and every deck is in play.
    void BeginRun() {
        Character previous(nullptr);
        previous.SetFutureLegacyEventRecord(LegacyEventRecordId::LastBook, "tome");
        BuildContent();
        SetUpTable(compendium->GetLegacyById("L1"), &previous);
        compendium->SupplyLevers(*character, TokenReplacer(*character, *compendium));
        for (const auto& deck : compendium->GetAllDeckSpecs()) {
            auto instance = std::make_shared<DeckInstance>(deck, std::make_shared<SeededRandomSource>(7));
            instance->Reset();
            character->DeckInstances().push_back(instance);
        }
        chronicler = std::make_shared<Chronicler>(*character, *compendium);
        for (const auto& [elementId, quantity] : character->ActiveLegacy()->Effects) {
            auto stack = PutOnTable(elementId, quantity);
            bool chronicled = false;
            chronicler->TokenPlacedOnTabletop(*stack, chronicled);
        }
    }

    int TableCount(const std::string& elementId) {
        return table->TableStacks().GetCurrentElementQuantity(elementId);
    }

    std::shared_ptr<Chronicler> chronicler;
};

TEST_F(HeadlessRunTest, ALegacyPlaysThroughASituationToAnEndingThatHandsTheLegaciesOn) {
    BeginRun();
    EXPECT_EQ(compendium->GetRecipeById("study_a")->Description, "You read beside The Ash Almanac.");
    EXPECT_EQ(TableCount("fragment"), 2);
    EXPECT_EQ(TableCount("reason"), 1);
    auto study = MakeUnstarted(character->ActiveLegacy()->StartingVerbId);

    // One fragment into the primary slot shows the recipe it would start.
    auto fragments = table->TableStacks().GetStacks().front();
    study.window->Slot(study.window->PrimarySlot(),
                       fragments->SplitAllButNCardsToNewStack(1, Context(Context::ActionSource::PlayerDrag)));
    study.controller->StartingSlotsUpdated();
    EXPECT_EQ(study.window->shownRecipe, "study_a");

    // Starting begins the clock at once and stores the card, rolling nothing.
    study.controller->AttemptActivateRecipe();
    EXPECT_EQ(study.controller->SituationClock().State(), SituationState::Ongoing);
    EXPECT_FLOAT_EQ(study.controller->SituationClock().TimeRemaining(), 2.0f);
    ASSERT_EQ(study.controller->GetStoredStacks().size(), 1u);
    EXPECT_EQ(study.controller->GetStoredStacks().front()->EntityId(), "fragment");
    EXPECT_EQ(dice->RollCount(), 0);

    // Beat until the recipe has run: its own effects here, the additional
    // alternative in a new situation that takes the mutated fragment along.
    ASSERT_TRUE(BeatUntil([&] { return character->GetExecutionsCount("study_a") == 1; }));
    EXPECT_EQ(dice->RollCount(), 1);
    EXPECT_EQ(character->GetExecutionsCount("study_b"), 0);
    auto storage = study.controller->GetStoredStacks();
    EXPECT_EQ(study.window->GetStorageStacksManager().GetCurrentElementQuantity("insight"), 1);
    EXPECT_EQ(study.window->GetStorageStacksManager().GetCurrentElementQuantity("fragment"), 0);
    EXPECT_EQ(storage.size(), 2u) << "insight and one card drawn from the deck";
    auto musing = factory->Last("musing");
    ASSERT_EQ(musing.controller->GetStoredStacks().size(), 1u);
    EXPECT_EQ(musing.controller->GetStoredStacks().front()->EntityId(), "fragment");
    EXPECT_EQ(musing.controller->GetStoredStacks().front()->GetCurrentMutations().Find("inked") != nullptr,
              true);

    // It links on, noting the refined text of the recipe that ran. (The new
    // situation's window advanced the heart by zero as it opened, which may
    // already have taken that step within the executing beat.)
    heart->Beat();
    ASSERT_EQ(study.controller->SituationClock().RecipeId(), "study_c");
    EXPECT_GT(study.controller->SituationClock().TimeRemaining(), 0.9f);
    EXPECT_LE(study.controller->SituationClock().TimeRemaining(), 1.0f);
    ASSERT_FALSE(study.window->GetNotes().empty());
    EXPECT_EQ(study.window->GetNotes().back()->Description(), "You read beside The Ash Almanac.");

    // Completion: the cards become results and the recipe's aspect induces a dream.
    ASSERT_TRUE(
        BeatUntil([&] { return study.controller->SituationClock().State() == SituationState::Complete; }));
    EXPECT_TRUE(study.controller->GetStoredStacks().empty());
    const auto results = study.controller->GetOutputStacks();
    EXPECT_EQ(study.window->GetResultsStacksManager().GetCurrentElementQuantity("insight"), 2);
    for (const auto& card : results) {
        if (card->EntityId() == "insight") {
            EXPECT_FALSE(card->IsFront()) << "fresh cards arrive face down";
        }
    }
    EXPECT_EQ(study.token->completionCount, study.controller->GetNumOutputCards());
    EXPECT_EQ(study.token->completionCount, 3);
    const auto& dream = factory->Last("dream");
    EXPECT_EQ(dream.controller->SituationClock().RecipeId(), "dream_1");
    EXPECT_EQ(dream.controller->SituationClock().State(), SituationState::Ongoing);
    EXPECT_TRUE(dream.controller->GetStoredStacks().empty());
    const auto onTable = table->Table().Stacks();
    const auto reason = std::find_if(onTable.begin(), onTable.end(),
                                     [](const auto& stack) { return stack->EntityId() == "reason"; });
    ASSERT_NE(reason, onTable.end());
    const float reasonLeft = (*reason)->LifetimeRemaining();
    EXPECT_LT(reasonLeft, 30.0f - 2.9f) << "the reason on the table decays as time passes";

    // Collecting the results resets the verb's own situation.
    study.window->DumpAllResultingCardsToDesktop();
    study.controller->ResetSituation();
    EXPECT_EQ(study.controller->SituationClock().State(), SituationState::Unstarted);
    EXPECT_EQ(study.token->completionCount, -1);
    EXPECT_EQ(TableCount("insight"), 2);

    // The ending: two ending recipes execute in the same beat, the run ends once.
    table->onEndGame = [&](std::shared_ptr<Ending> ending, SituationController&) {
        LegacySelector selector(*compendium, std::make_shared<SeededRandomSource>(3));
        RunConclusion conclusion = RunConclusion::Conclude(ending, character, *chronicler, selector);
        CrossSceneState::SetCurrentEnding(conclusion.Ending);
        CrossSceneState::SetDefunctCharacter(conclusion.DefunctCharacter);
        CrossSceneState::SetAvailableLegacies(conclusion.AvailableLegacies);
    };
    MakeStarted("end_vigil");
    MakeStarted("end_watch");
    ASSERT_TRUE(BeatUntil([&] { return table->endGameCount > 0; }));
    heart->Beat();
    EXPECT_EQ(table->endGameCount, 1);
    ASSERT_TRUE(CrossSceneState::GetCurrentEnding());
    EXPECT_EQ(CrossSceneState::GetCurrentEnding()->Id, "win");
    EXPECT_EQ(CrossSceneState::GetDefunctCharacter(), character);
    const auto& legacies = CrossSceneState::GetAvailableLegacies();
    ASSERT_EQ(legacies.size(), 3u);
    EXPECT_EQ(legacies[0]->Id, "L1");

    Character next(compendium->GetLegacyById("L1"), CrossSceneState::GetDefunctCharacter().get());
    EXPECT_EQ(next.GetAllPastLegacyEventRecords(), character->GetAllFutureLegacyEventRecords());
}

} // namespace
} // namespace kestal::test
