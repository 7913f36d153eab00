/*
 * Follows what one character passes to the next and what it counts on the way. A new character
 * takes its predecessor's future records as its past, while a defunct one is given the current
 * character's past as its future. Between the two lie the execution counts, which decide when a
 * recipe is exhausted, and the guard on overwriting past records. Most tests need no content;
 * making a defunct character does, through the global registry.
 */
#include "engine/Character.h"

#include "content/services/Registry.h"
#include "tests/support/CompendiumBuilder.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using Id = LegacyEventRecordId;

TEST(Character, PastIsThePreviousFutureCompletedWithDefaults) {
    Character previous(nullptr);
    previous.SetFutureLegacyEventRecord(Id::LastBook, "x");

    Character next(nullptr, &previous);
    EXPECT_EQ(next.GetPastLegacyEventRecord(Id::LastBook), "x");
    EXPECT_EQ(next.GetPastLegacyEventRecord(Id::LastCharacterName), "R.O. Razavive");
    EXPECT_EQ(next.GetPastLegacyEventRecord(Id::LastFollower), "rose_b");
    // The future starts out equal to the completed past, so a record that nothing changes during
    // the run is handed on as it was.
    EXPECT_EQ(next.GetAllFutureLegacyEventRecords(), next.GetAllPastLegacyEventRecords());
    for (auto id : AllLegacyEventRecordIds) {
        EXPECT_TRUE(next.GetPastLegacyEventRecord(id).has_value());
        EXPECT_TRUE(next.GetFutureLegacyEventRecord(id).has_value());
    }
}

TEST(Character, StartsUnnamedAndViable) {
    Character character(nullptr);
    EXPECT_EQ(character.Name(), "[unnamed]");
    EXPECT_EQ(character.State, CharacterState::Viable);
    // An unknown deck id gives null, not an error, so callers have to check for it.
    EXPECT_EQ(character.GetDeckInstanceById("absent"), nullptr);
}

// A maximum of 0 means no limit, so even 1000 executions don't exhaust the recipe. With a maximum
// of 2, one execution leaves it open, the second exhausts it and a third changes nothing.
struct ExhaustionCase {
    int maxExecutions;
    int executions;
    bool exhausted;
};

class CharacterExhaustion : public ::testing::TestWithParam<ExhaustionCase> {};

TEST_P(CharacterExhaustion, FollowsMaxExecutions) {
    Recipe recipe;
    recipe.Id = "study";
    recipe.MaxExecutions = GetParam().maxExecutions;
    Character character(nullptr);
    // Executions are kept by recipe id, so this must be the id given to the recipe above.
    character.AddExecutionsToHistory("study", GetParam().executions);
    EXPECT_EQ(character.HasExhaustedRecipe(recipe), GetParam().exhausted);
}

INSTANTIATE_TEST_SUITE_P(Table, CharacterExhaustion,
                         ::testing::Values(ExhaustionCase{0, 0, false}, ExhaustionCase{0, 1000, false},
                                           ExhaustionCase{2, 1, false}, ExhaustionCase{2, 2, true},
                                           ExhaustionCase{2, 3, true}));

TEST(Character, ExecutionCountsSaturate) {
    Character character(nullptr);
    character.AddExecutionsToHistory("study", 2'000'000'000);
    // The sum of 4,000,000,000 is beyond the int maximum of 2,147,483,647, so the count stays at
    // that maximum. Wrapping to a negative number would make an exhausted recipe look open again.
    character.AddExecutionsToHistory("study", 2'000'000'000);
    EXPECT_EQ(character.GetExecutionsCount("study"), std::numeric_limits<int>::max());
    EXPECT_EQ(character.GetExecutionsCount("other"), 0);
}

TEST(Character, PastRecordRefusesAnEmptyValue) {
    Character character(nullptr);
    try {
        character.SetOrOverwritePastLegacyEventRecord(Id::LastBook, "");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Error in LegacyEventRecord overwrite: shouldn't overwrite with an empty value, "
                     "trying to erase the past for LastBook");
    }
    // The refused call leaves the record with its default value.
    EXPECT_EQ(character.GetPastLegacyEventRecord(Id::LastBook), "textbooksanskrit");
}

TEST(Character, DefunctCharacterHandsThePastOnAsItsFuture) {
    test::CompendiumBuilder content;
    content.AddLegacy("first");
    content.AddLegacy("second");
    // The current character has no legacy, and the defunct one ends up with the first of these
    // two, so the content has to be registered before the call.
    Registry().Register<ICompendium>(content.Build());

    Character current(nullptr);
    // Past and future get different values so that the checks can tell which of them is handed on.
    current.SetOrOverwritePastLegacyEventRecord(Id::LastFollower, "x");
    current.SetFutureLegacyEventRecord(Id::LastFollower, "y");
    current.AddExecutionsToHistory("study", 1);

    const auto defunct = Character::MakeDefunctCharacter(current);
    EXPECT_EQ(defunct->State, CharacterState::Extinct);
    EXPECT_EQ(defunct->GetFutureLegacyEventRecord(Id::LastFollower), "x");
    EXPECT_EQ(defunct->GetPastLegacyEventRecord(Id::LastFollower), "rose_b");
    EXPECT_EQ(defunct->GetExecutionsCount("study"), 0);
    EXPECT_EQ(defunct->ActiveLegacy()->Id, "first");
    // The registry is global, so it is emptied here to keep this content out of later tests.
    Registry::ResetForTests();
}

} // namespace
} // namespace kestal
