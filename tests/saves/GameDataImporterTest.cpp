/*
 * Checks how saved JSON is turned back into a table or into the state between runs, above all when
 * the content has changed since the save. Tests splice card entries into JSON text and load it
 * onto _loaded, then inspect the character, the table, the situations and the log. Entries that
 * the content no longer knows are skipped or given a fallback, while an unknown situation state
 * makes the whole load throw and leaves the table as it was.
 */
#include "saves/GameDataImporter.h"

#include "content/json/SimpleJsonImporter.h"
#include "content/model/MetaInfo.h"
#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "tests/saves/SaveTableTest.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

// Gives one text per stack, such as "fragment x2", in the order of the input, so comparisons check
// order as well.
std::vector<std::string> Ids(const ElementStacks& stacks) {
    std::vector<std::string> ids;
    for (const auto& stack : stacks)
        ids.push_back(stack->EntityId() + " x" + std::to_string(stack->Quantity()));
    return ids;
}

// Returns one stack as a JSON object to be spliced into a larger text. The id is not escaped, so
// it must not contain quotes or backslashes.
std::string Stack(const std::string& elementId, int quantity = 1) {
    return R"({"elementId": ")" + elementId + R"(", "quantity": )" + std::to_string(quantity) + "}";
}

class GameDataImporterTest : public SaveTableTest {
protected:
    // The order of the legacies matters: L1 is added first and is therefore the one that a missing
    // or unknown active legacy falls back to.
    void SetUp() override {
        SaveTestFolder::SetUp();
        content.AddElement("fragment");
        content.AddElement("insight");
        content.AddElement("r1");
        content.AddElement("r2");
        content.AddDeck("rumours", {"r1", "r2"});
        content.AddDeck("omens", {"r1", "r2"});
        content.AddVerb("study").SetPrimarySlotSpecification(std::make_shared<SlotSpecification>("primary"));
        content.AddRecipe("study_a", "study").Warmup = 10;
        content.AddLegacy("L1");
        content.AddLegacy("L2");
        content.AddEnding("drowned");
        BuildContent();
        Registry().Register<MetaInfo>(std::make_shared<MetaInfo>(VersionNumber("2026.12.a.7")));
        SetUpTable(_loaded);
    }
};

TEST_F(GameDataImporterTest, ContentThatHasGoneIsPassedOverAndNothingElseIsLost) {
    // One save with several kinds of gap: an unknown element, recipe, slot, deck and deck card,
    // together with an empty active legacy. The known entries beside them must survive.
    LoadText(*_loaded, R"({"characterDetails": {"name": "Ilse", "activeLegacy": ""},
        "elementStacks": {"0_0_g1": )" +
                           Stack("fragment", 2) + R"(, "10_1_g2": )" + Stack("ghost") + R"(},
        "situations": {
            "100_50_g3": {"verbId": "study", "state": "Ongoing", "recipeId": "recipe_since_removed",
                          "timeRemaining": "4", "situationStoredElements": {"slot_storage_g4": )" +
                           Stack("fragment") + R"(},
                          "ongoingSlotElements": {"ongoing_g5": )" +
                           Stack("insight") + R"(}},
            "200_50_g6": {"verbId": "study", "state": "Unstarted",
                          "startingSlotElements": {"slot_since_removed_g7": )" +
                           Stack("r1") + R"(}}},
        "decks": {"rumours": {"1": "r1", "3": "card_since_removed", "4": "r2"},
                  "deck_since_removed": {"1": "r1"}}})");

    EXPECT_EQ(_loaded->character->ActiveLegacy()->Id, "L1") << "an empty legacy means the first one";
    EXPECT_EQ(Ids(_loaded->manager->TableStacks().GetStacks()),
              (std::vector<std::string>{"fragment x2", "r1 x1"}))
        << "the card of the vanished element is skipped; the card of the vanished slot lands on the table";
    EXPECT_TRUE(_log.HasWarning("ghost"));
    EXPECT_TRUE(_log.HasWarning("slot_since_removed"));

    const SituationController& running = *_loaded->factory->Made()[0].controller;
    // The situation was saved as Ongoing, but its recipe is gone, so it cannot go on. It ends as
    // Complete and its cards become output, those in the ongoing slot first and the stored ones
    // after them.
    EXPECT_EQ(running.SituationClock().State(), SituationState::Complete);
    EXPECT_EQ(Ids(running.GetOutputStacks()), (std::vector<std::string>{"insight x1", "fragment x1"}));

    const auto rumours = _loaded->character->GetDeckInstanceById("rumours");
    ASSERT_TRUE(rumours);
    // The saved positions are 1, 3 and 4. Dropping the unknown card at 3 must neither end the
    // reading early nor change the order of the others.
    EXPECT_EQ(rumours->GetCurrentCardsAsList(), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_FALSE(_loaded->character->GetDeckInstanceById("deck_since_removed"));
    const auto omens = _loaded->character->GetDeckInstanceById("omens");
    ASSERT_TRUE(omens) << "a deck added to the content since the save starts full";
    EXPECT_EQ(omens->GetCurrentCardsAsList().size(), 2u);
}

// Holds the legacy id written into the save, the id expected after loading, and whether a warning
// is expected.
struct ActiveLegacyCase {
    const char* name;
    const char* saved;
    const char* active;
    bool logged;
};

class ActiveLegacyTest : public GameDataImporterTest, public testing::WithParamInterface<ActiveLegacyCase> {};

TEST_P(ActiveLegacyTest, AMissingLegacyFallsBackToTheFirstAndAVanishedOneIsLogged) {
    LoadText(*_loaded, std::string(R"({"characterDetails": {"name": "Ilse", "activeLegacy": ")") +
                           GetParam().saved + R"("}})");
    EXPECT_EQ(_loaded->character->ActiveLegacy()->Id, GetParam().active);
    EXPECT_EQ(_log.HasWarning("The saved active legacy"), GetParam().logged);
}

// An empty id falls back to L1 silently; only an id that the content lacks is worth a warning.
INSTANTIATE_TEST_SUITE_P(Cases, ActiveLegacyTest,
                         testing::ValuesIn(std::vector<ActiveLegacyCase>{
                             {"Known", "L2", "L2", false},
                             {"Empty", "", "L1", false},
                             {"GoneFromTheContent", "legacy_since_removed", "L1", true},
                         }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GameDataImporterTest, AnUnloadableSaveChangesNothing) {
    // This card and the present name are what a half-applied load would disturb.
    _loaded->OnTable("fragment", 1);
    const std::string before = _loaded->character->Name();
    // The unknown state "Dreaming" stands last in the text, after a new name and a new card. An
    // importer that applied entries as it read them would already have changed both before it
    // threw.
    EXPECT_THROW(LoadText(*_loaded, R"({"characterDetails": {"name": "Someone else"},
        "elementStacks": {"0_0_g1": )" + Stack("insight") +
                                        R"(},
        "situations": {"100_50_g2": {"verbId": "study", "state": "Dreaming"}}})"),
                 std::runtime_error);
    EXPECT_EQ(_loaded->character->Name(), before);
    EXPECT_EQ(Ids(_loaded->manager->TableStacks().GetStacks()), std::vector<std::string>{"fragment x1"});
}

TEST_F(GameDataImporterTest, BetweenRunsStateComesBack) {
    GameDataImporter importer(compendium);
    const SavedCrossSceneState state = importer.ImportCrossSceneState(*SimpleJsonImporter::Import(
        R"({"currentending": "drowned", "availablelegacies": {"L2": "L2", "legacy_since_removed": "x"},
            "defunctCharacterDetails": {"name": "Ilse", "futureLevers": {"LastBook": "salt_atlas"}}})",
        false));
    ASSERT_TRUE(state.CurrentEnding);
    EXPECT_EQ(state.CurrentEnding->Id, "drowned");
    // Two legacies were saved, but one is no longer in the content and is dropped.
    ASSERT_EQ(state.AvailableLegacies.size(), 1u);
    EXPECT_EQ(state.AvailableLegacies[0]->Id, "L2");
    ASSERT_TRUE(state.DefunctCharacter);
    EXPECT_EQ(state.DefunctCharacter->GetFutureLegacyEventRecord(LegacyEventRecordId::LastBook),
              "salt_atlas");

    // Has to come before the second import below, whose warning contains this very word. A list
    // that is present but partly outdated does not count as missing.
    EXPECT_FALSE(_log.HasWarning("availablelegacies"));

    const SavedCrossSceneState bare =
        importer.ImportCrossSceneState(*SimpleJsonImporter::Import(R"({"metainfo": {}})", false));
    EXPECT_FALSE(bare.CurrentEnding);
    EXPECT_TRUE(bare.AvailableLegacies.empty()) << "a save without legacies offers none rather than crashing";
    EXPECT_TRUE(_log.HasWarning("The between-runs state has no availablelegacies"));
    // Missing entries for the ending and the defunct character give null, so callers have to test
    // them before use.
    EXPECT_FALSE(bare.DefunctCharacter);
}

} // namespace
} // namespace kestal::test
