/*
 * Passes small saves, written inline as JSON, through the importer and then the reader, and checks
 * the typed game that comes out. One group of texts must be refused with a runtime_error. The
 * other tests cover lenient reading, where bad numbers, stray keys and wrong shapes become
 * defaults, are capped or are dropped. Cards, notes and slot stacks are compared by position, so
 * their order is checked too.
 */
#include "saves/SavedGameReader.h"

#include "content/json/SimpleJsonImporter.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

// A text that does not parse is recorded as a failure, but EXPECT_TRUE lets the function go on, so
// value_or gives the reader an empty map instead of touching an empty optional.
SavedGame ReadText(const std::string& text) {
    const std::optional<JsonMap> save = SimpleJsonImporter::Import(text, false);
    EXPECT_TRUE(save) << text;
    return SavedGameReader::Read(save.value_or(JsonMap{}));
}

// Takes the inside of one situation without its braces. The three closing braces end the
// situation, the situations map and the save, so an object opened within the fields must be closed
// by the caller.
std::string WithSituation(const std::string& fields) {
    return R"({"situations": {"10_20_g1": {)" + fields + "}}}";
}

struct RefusedCase {
    const char* name;
    std::string text;
};

class RefusedSaveTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSaveTest, ThrowsBeforeAnythingIsLoaded) {
    EXPECT_THROW(ReadText(GetParam().text), std::runtime_error);
}

// Record names are matched by case: lastbook is refused here, while the next test reads LastBook.
// A number can also be a key, but 3 is in range there and 9 is refused here.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSaveTest,
    ::testing::Values(
        RefusedCase{"UnknownPastRecord", R"({"characterDetails": {"pastLevers": {"LastPet": "cat"}}})"},
        RefusedCase{"UnknownFutureRecord", R"({"characterDetails": {"futureLevers": {"lastbook": "x"}}})"},
        RefusedCase{"RecordNumberOutOfRange", R"({"characterDetails": {"futureLevers": {"9": "x"}}})"},
        RefusedCase{"UnknownState", WithSituation(R"("verbId": "study", "state": "Running")")},
        RefusedCase{"MissingVerb", WithSituation(R"("state": "Ongoing")")}),
    [](const ::testing::TestParamInfo<RefusedCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(SavedGameReaderTest, ReadsTheCharacterTheForgivingWay) {
    // An empty LastTool is dropped from the past levers but kept in the future ones. The future
    // key 3 reads as LastBook, and the count "many", which is no number, becomes 0 without losing
    // its entry.
    const SavedGame game = ReadText(R"({"characterDetails": {
        "name": "Ilse", "activeLegacy": "",
        "executions": {"study_a": "3", "study_b": "many"},
        "pastLevers": {"LastBook": "salt_atlas", "LastTool": ""},
        "futureLevers": {"3": "tide_tables", "LastTool": ""}}})");
    EXPECT_EQ(game.Character.Name, "Ilse");
    EXPECT_FALSE(game.Character.Profession);
    EXPECT_EQ(game.Character.ActiveLegacyId, "");
    EXPECT_EQ(game.Character.Executions,
              (std::vector<std::pair<std::string, int>>{{"study_a", 3}, {"study_b", 0}}));
    EXPECT_EQ(game.Character.PastLevers,
              (std::map<LegacyEventRecordId, std::string>{{LegacyEventRecordId::LastBook, "salt_atlas"}}));
    EXPECT_EQ(game.Character.FutureLevers,
              (std::map<LegacyEventRecordId, std::string>{{LegacyEventRecordId::LastBook, "tide_tables"},
                                                          {LegacyEventRecordId::LastTool, ""}}));
}

TEST(SavedGameReaderTest, DecksAreReadInNumericOrderWithoutGapsOrEmptyCards) {
    CapturedLog log;
    // Sorted as text, 10 would come before 2; by number the omens run 1, 2, 10. The empty card 3
    // and the stray key x leave neither a card nor a gap.
    const SavedGame game = ReadText(R"({"decks": {
        "rumours": {"1": "a", "2": "b", "eliminatedCards": ["c"]},
        "omens": {"10": "ten", "2": "two", "3": "", "1": "one", "x": "stray"}}})");
    ASSERT_EQ(game.Decks.size(), 2u);
    EXPECT_EQ(game.Decks[0].CardsBottomToTop, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(game.Decks[0].EliminatedCards, std::vector<std::string>{"c"});
    EXPECT_EQ(game.Decks[1].CardsBottomToTop, (std::vector<std::string>{"one", "two", "ten"}));
}

TEST(SavedGameReaderTest, StacksWithoutQuantityAreSkippedAndHugeQuantitiesAndMutationsCapped) {
    CapturedLog log;
    // Five entries leave two stacks: 0 and -3 are skipped, and of the two huge quantities one
    // survives, at the cap. The value 99999999999 is too large for a 32-bit int, while 5000000
    // fits one.
    const SavedGame game = ReadText(R"({"elementStacks": {
        "1_2_a": {"elementId": "fragment", "quantity": "0"},
        "1_2_b": {"elementId": "fragment", "quantity": "-3"},
        "1_2_c": {"elementId": "fragment", "quantity": "99999999999"},
        "1_2_d": {"elementId": "fragment", "quantity": "5000000"},
        "1_2_e": {"elementId": "reason", "quantity": 2, "lifetimeRemaining": 13, "markedForConsumption": "True",
                  "lastTablePosX": "1.5e2", "mutations": {"lore": "2", "vast": "5000000", "void": "-5000000"},
                  "illuminations": {"journal": "door"}}}})");
    ASSERT_EQ(game.TableStacks.size(), 2u);
    EXPECT_EQ(game.TableStacks[0].ElementQuantity, SavedGameReader::MaxStackQuantity);
    const ElementStackSpecification& reason = game.TableStacks[1];
    EXPECT_EQ(reason.ElementId, "reason");
    EXPECT_EQ(reason.LocationInfo, "1_2_e");
    EXPECT_EQ(reason.LifetimeRemaining, 13);
    EXPECT_TRUE(reason.MarkedForConsumption);
    // The position was given as 1.5e2 for x, which is 150, and y is absent and reads as 0.
    EXPECT_EQ(reason.LastTablePos, (TablePosition2{150, 0}));
    EXPECT_EQ(*reason.Mutations.Find("lore"), 2);
    EXPECT_EQ(*reason.Mutations.Find("vast"), SavedGameReader::MaxMutationLevel);
    EXPECT_EQ(*reason.Mutations.Find("void"), -SavedGameReader::MaxMutationLevel);
    EXPECT_EQ(*reason.Illuminations.Find("journal"), "door");
}

TEST(SavedGameReaderTest, SituationSlotsAreParentsFirstAndNotesInNumericOrder) {
    std::string notes;
    // Written from 11 down to 1, so neither the order of the text nor a sort of the keys as text,
    // which puts 10 right after 1, would leave note 10 at index 9.
    for (int n = 11; n >= 1; --n)
        notes += (n == 11 ? "" : ",") +
                 ("\"" + std::to_string(n) + "\": {\"title\": \"note " + std::to_string(n) + "\"}");
    const SavedGame game = ReadText(WithSituation(R"("verbId": "study", "state": "2", "recipeId": "null",
        "timeRemaining": "12.5", "title": "Studying",
        "startingSlotElements": {
            "primary_tools_g2": {"elementId": "knife", "quantity": 1},
            "primary_g1": {"elementId": "fragment", "quantity": 1}},
        "situationOutputNotes": {)" + notes + "}"));
    ASSERT_EQ(game.Situations.size(), 1u);
    const SavedSituation& situation = game.Situations[0];
    EXPECT_EQ(situation.State, SituationState::Ongoing);
    EXPECT_FALSE(situation.RecipeId) << "a null recipe id is no recipe";
    EXPECT_EQ(situation.TimeRemaining, 12.5f);
    ASSERT_EQ(situation.StartingSlotStacks.size(), 2u);
    EXPECT_EQ(situation.StartingSlotStacks[0].ElementId, "fragment");
    EXPECT_EQ(situation.StartingSlotStacks[1].ElementId, "knife");
    ASSERT_EQ(situation.Notes.size(), 11u);
    EXPECT_EQ(situation.Notes[0], "note 1");
    EXPECT_EQ(situation.Notes[9], "note 10");
    EXPECT_FALSE(situation.HasStoredStacks);
}

TEST(SavedGameReaderTest, ValuesOfTheWrongShapeReadAsAbsent) {
    // A wrong shape is not refused: a situation that is plain text is passed over, while one that
    // is a map without a verb throws.
    const SavedGame game =
        ReadText(R"({"characterDetails": "x", "elementStacks": ["a"], "situations": {"a": "b"},
                                        "decks": {"d": "e"}})");
    EXPECT_TRUE(game.TableStacks.empty());
    EXPECT_TRUE(game.Situations.empty());
    EXPECT_TRUE(game.Decks.empty());
}

} // namespace
} // namespace kestal::test
