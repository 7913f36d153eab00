// A game played on one table, saved through a file, and loaded on a fresh
// table: everything comes back, and saving the loaded game gives the same
// text again.
#include "content/model/MetaInfo.h"
#include "content/services/Registry.h"
#include "engine/DeckInstance.h"
#include "engine/SeededRandomSource.h"
#include "engine/SituationController.h"
#include "seams/Notification.h"
#include "tests/saves/SaveTableTest.h"
#include "tests/support/SaveFixtureContent.h"

#include <gtest/gtest.h>
#include <regex>

namespace kestal::test {
namespace {

// Play builds the state to be saved, and WithoutFreshIds makes two saves of it comparable; saving
// and loading come from the base class.
class SaveRoundTripTest : public SaveTableTest {
protected:
    // The fixture content must be added before BuildContent, since the tables are made from the
    // compendium. The version goes into the registry here because the tests run without the game's
    // own start-up.
    void SetUp() override {
        SaveTestFolder::SetUp();
        AddSaveFixtureContent(content);
        BuildContent();
        Registry().Register<MetaInfo>(std::make_shared<MetaInfo>(VersionNumber("2026.12.a.7")));
    }

    // A run in the middle of things: cards with mutations, illuminations and
    // a lifetime on the table, an unstarted situation with a card in a child
    // slot, a running one with stored and ongoing-slot cards, a finished one
    // with results and eleven notes, and decks drawn from and eliminated.
    void Play(HeadlessTable& table) {
        Character& character = *table.character;
        character.SetName("Ilse Varro");
        character.SetProfession("Archivist");
        character.AddExecutionsToHistory("study_a", 2);
        character.SetOrOverwritePastLegacyEventRecord(LegacyEventRecordId::LastBook, "tome");
        character.SetFutureLegacyEventRecord(LegacyEventRecordId::LastTool, "knife");
        // Each deck gets its own source with the same fixed seed, so every run of the test deals
        // the same cards. Reset comes before the elimination and the draw below, which need a
        // filled deck to change.
        for (const auto& spec : compendium->GetAllDeckSpecs()) {
            auto deck = std::make_shared<DeckInstance>(spec, std::make_shared<SeededRandomSource>(11));
            deck->Reset();
            character.DeckInstances().push_back(deck);
        }
        // One deck has a card eliminated and the other has one drawn, so the save has to carry
        // both kinds of change and not just fresh decks.
        character.GetDeckInstanceById("rumours")->EliminateCardWithId("tome");
        character.GetDeckInstanceById("omens")->Draw();

        // Quantity, mutation and illumination sit on one stack, so that Describe must give
        // "fragment x2 inked=2 journal:seen" after loading.
        auto fragments = table.OnTable("fragment", 2);
        fragments->SetMutation("inked", 2, false);
        fragments->IlluminateLibrarian() = IlluminateLibrarian(OrderedMap<std::string>{{"journal", "seen"}});
        auto reason = table.OnTable("reason", 1);
        table.OnTable("tome", 1);

        auto unstarted = table.Situation("study", nullptr, SituationState::Unstarted);
        unstarted.window->Slot(unstarted.window->PrimarySlot(), table.manager->Table().ProvisionElementStack(
                                                                    "toolkit", 1, Source::Fresh(), ""));
        // The slot is looked up by the path a save uses, and only after the toolkit is in the
        // primary slot, because that card opens it. The cast gives null for a missing slot or one
        // of another type.
        auto tools = std::dynamic_pointer_cast<FakeRecipeSlot>(
            unstarted.controller->GetSlotBySaveLocationInfoPath("primary_tools", "startingSlotElements"));
        ASSERT_TRUE(tools);
        unstarted.window->Slot(tools,
                               table.manager->Table().ProvisionElementStack("knife", 1, Source::Fresh(), ""));

        auto running =
            table.Situation("study", compendium->GetRecipeById("study_a"), SituationState::FreshlyStarted);
        running.controller->StoreStacks(
            {table.manager->Table().ProvisionElementStack("fragment", 1, Source::Fresh(), "")});
        // The beats move the running situation's clock on from its fresh start, so the loaded
        // clock is compared with one under way. They reach the whole table, which is why the
        // reason card's lifetime is set further down.
        for (int beat = 0; beat < 5; ++beat)
            table.heart->Beat();
        // The front call relies on the situation having at least one ongoing slot after these
        // beats; content for the study_a recipe without one would break it before the assertion is
        // reached.
        auto ongoing =
            std::dynamic_pointer_cast<FakeRecipeSlot>(running.controller->GetOngoingSlots().front());
        ASSERT_TRUE(ongoing);
        running.window->Slot(ongoing,
                             table.manager->Table().ProvisionElementStack("insight", 1, Source::Fresh(), ""));

        // Set after the beats, which decay it.
        reason->SetLifetimeRemaining(12.2f);

        // Eleven notes take the numbering to two digits, where sorting by text would put 10 before
        // 2. The test checks that they come back in numeric order.
        auto finished = table.Situation("study", nullptr, SituationState::Complete);
        for (int note = 1; note <= 11; ++note)
            finished.controller->AddNote(
                Notification("note " + std::to_string(note), "note " + std::to_string(note)));
        finished.controller->SetOutput(
            {table.manager->Table().ProvisionElementStack("insight", 3, Source::Fresh(), ""),
             table.manager->Table().ProvisionElementStack("r2", 1, Source::Existing(), "")});
    }

    // The text without what is new in every save: unique ids and the time.
    static std::string WithoutFreshIds(const std::string& text) {
        // Matches lower-case hexadecimal ids only. All become the same word, so the comparison
        // can't tell whether two ids in a save match each other.
        static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
        // Expects no space after the colon, as in the text the exporter writes; a change to that
        // spacing would let the time through and make the two saves differ.
        static const std::regex stamp("\"timestamp\":\"[^\"]*\"");
        return std::regex_replace(std::regex_replace(text, guid, "GUID"), stamp, "\"timestamp\":\"\"");
    }
};

// Turns each stack into one line so that a whole list is compared at once, order included. The
// lifetime is added only for stacks that decay, and std::to_string prints it with six decimals, as
// in "reason x1 lifetime 13.000000".
std::vector<std::string> Describe(const ElementStacks& stacks) {
    std::vector<std::string> described;
    for (const auto& stack : stacks) {
        std::string text = stack->EntityId() + " x" + std::to_string(stack->Quantity());
        for (const auto& [aspect, level] : stack->GetCurrentMutations())
            text += " " + aspect + "=" + std::to_string(level);
        for (const auto& [key, value] : stack->GetCurrentIlluminations())
            text += " " + key + ":" + value;
        if (stack->Decays())
            text += " lifetime " + std::to_string(stack->LifetimeRemaining());
        described.push_back(text);
    }
    return described;
}

TEST_F(SaveRoundTripTest, APlayedGameComesBackWholeAndSavesToTheSameText) {
    // The played table is saved before the second one is set up, because registering a table
    // replaces the services of the one before it.
    SetUpTable(_played);
    Play(*_played);
    const std::string first = Save(*_played);
    ASSERT_FALSE(first.empty());
    // The search covers the whole text, so no name or note in the fixture may contain these
    // letters.
    EXPECT_EQ(first.find("null"), std::string::npos) << "a save never spells an absent value";

    SetUpTable(_loaded);
    Load(*_loaded);

    // The played table stays alive beside the loaded one to supply the expected values.
    const Character& before = *_played->character;
    const Character& after = *_loaded->character;
    EXPECT_EQ(after.Name(), "Ilse Varro");
    EXPECT_EQ(after.Profession(), "Archivist");
    EXPECT_EQ(after.ActiveLegacy()->Id, "L1");
    EXPECT_EQ(after.GetAllExecutions(), before.GetAllExecutions());
    EXPECT_EQ(after.GetAllPastLegacyEventRecords(), before.GetAllPastLegacyEventRecords());
    EXPECT_EQ(after.GetAllFutureLegacyEventRecords(), before.GetAllFutureLegacyEventRecords());

    std::vector<std::string> table = Describe(_loaded->manager->TableStacks().GetStacks());
    // The lifetime set to 12.2 comes back as 13: a fraction is rounded up on its way through the
    // save. The tome has no lifetime text because it does not decay.
    EXPECT_EQ(table, (std::vector<std::string>{"fragment x2 inked=2 journal:seen",
                                               "reason x1 lifetime 13.000000", "tome x1"}));

    // The situations are expected in the order Play made them: unstarted, running, finished. The
    // indexes below depend on it, for both tables.
    const auto& made = _loaded->factory->Made();
    ASSERT_EQ(made.size(), 3u);
    const SituationController& unstarted = *made[0].controller;
    EXPECT_EQ(unstarted.SituationClock().State(), SituationState::Unstarted);
    EXPECT_EQ(Describe(unstarted.GetStartingStacks()), (std::vector<std::string>{"toolkit x1", "knife x1"}))
        << "the child slot's card comes back after the card that opens it";

    const SituationController& running = *made[1].controller;
    const SituationController& runningBefore = *_played->factory->Made()[1].controller;
    // State and time are compared with the played clock rather than fixed numbers, so changing the
    // count of beats in Play needs no change here.
    EXPECT_EQ(running.SituationClock().State(), runningBefore.SituationClock().State());
    EXPECT_EQ(running.SituationClock().RecipeId(), "study_a");
    EXPECT_FLOAT_EQ(running.SituationClock().TimeRemaining(), runningBefore.SituationClock().TimeRemaining());
    EXPECT_EQ(made[1].window->Title(), _played->factory->Made()[1].window->Title());
    EXPECT_EQ(Describe(running.GetStoredStacks()), std::vector<std::string>{"fragment x1"});
    EXPECT_EQ(Describe(running.GetOngoingStacks()), std::vector<std::string>{"insight x1"});

    const SituationController& finished = *made[2].controller;
    EXPECT_EQ(finished.SituationClock().State(), SituationState::Complete);
    EXPECT_EQ(Describe(finished.GetOutputStacks()), (std::vector<std::string>{"insight x3", "r2 x1"}));
    const auto& notes = made[2].window->GetNotes();
    ASSERT_EQ(notes.size(), 11u);
    // Index 0 must hold "note 1" and index 10 "note 11", so a lost, repeated or reordered note
    // fails.
    for (std::size_t note = 0; note < notes.size(); ++note)
        EXPECT_EQ(notes[note]->Description(), "note " + std::to_string(note + 1));

    for (const char* deckId : {"rumours", "omens"}) {
        // The current cards are compared as lists, so the order in which they will be drawn has to
        // survive as well as which cards remain.
        const auto deckBefore = before.GetDeckInstanceById(deckId);
        const auto deckAfter = after.GetDeckInstanceById(deckId);
        ASSERT_TRUE(deckAfter) << deckId;
        EXPECT_EQ(deckAfter->GetCurrentCardsAsList(), deckBefore->GetCurrentCardsAsList()) << deckId;
        EXPECT_EQ(deckAfter->GetEliminatedCards(), deckBefore->GetEliminatedCards()) << deckId;
    }

    // This save overwrites slot 0, but the first text is already held in memory. Comparing whole
    // texts also covers saved values that no check above names.
    EXPECT_EQ(WithoutFreshIds(Save(*_loaded)), WithoutFreshIds(first));
}

} // namespace
} // namespace kestal::test
