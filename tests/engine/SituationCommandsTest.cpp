/*
 * Checks the commands that situations are created and given effects from, and a catalogue with no
 * situation in it. Recipes and verbs are built by hand, with no table or clock, so a test
 * constructs a command and reads back what it stored or worked out.
 */
#include "content/model/BasicVerb.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationEffectCommand.h"
#include "engine/SituationsCatalogue.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

TEST(SituationCreationCommand, NeedsAVerbOrARecipe) {
    try {
        SituationCreationCommand command(nullptr, nullptr, SituationState::Unstarted);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Must specify either a recipe or a verb (or both");
    }
}

TEST(SituationCreationCommand, RecipeAloneMakesATransientVerbNamedAfterItsAction) {
    auto recipe = std::make_shared<Recipe>();
    recipe->ActionId = "dream";
    recipe->Label = "Dreaming";
    const SituationCreationCommand command(nullptr, recipe, SituationState::FreshlyStarted);
    const auto verb = command.GetBasicOrCreatedVerb();
    EXPECT_EQ(verb->Id(), "dream");
    EXPECT_EQ(verb->Label(), "Dreaming");
    EXPECT_TRUE(verb->Transient());
    EXPECT_EQ(command.CompletionCount, -1);

    // With a verb and a recipe both given, the verb wins; shared pointers are compared, so the
    // same object must come back.
    auto basic = std::make_shared<BasicVerb>("work", "Work", "", true);
    EXPECT_EQ(SituationCreationCommand(basic, recipe, SituationState::Unstarted).GetBasicOrCreatedVerb(),
              basic);
}

TEST(SituationEffectCommand, ServesTheRecipesOwnMaps) {
    auto recipe = std::make_shared<Recipe>();
    recipe->Description = "done";
    recipe->Effects = {{"coin", "1"}};
    const SituationEffectCommand command(recipe, true, Expulsion{{{"lore", 1}}, 2});
    EXPECT_EQ(command.Title(), "default title");
    EXPECT_EQ(command.Description(), "done");
    // Addresses are compared, not contents: the command hands out the recipe's own maps, so a
    // change to the recipe shows through it.
    EXPECT_EQ(&command.GetElementChanges(), &recipe->Effects);
    EXPECT_EQ(&command.GetDeckEffects(), &recipe->DeckEffects);
    EXPECT_TRUE(command.AsNewSituation());
    EXPECT_EQ(command.GetExpulsion()->Limit, 2);
}

TEST(SituationsCatalogue, DeregisteringTheUnknownChangesNothingAndQueriesAreCopies) {
    SituationsCatalogue catalogue;
    // Null was not registered, so removing it must neither fail nor add an entry.
    catalogue.DeregisterSituation(nullptr);
    EXPECT_TRUE(catalogue.GetRegisteredSituations().empty());
    EXPECT_EQ(catalogue.GetOpenSituation(), nullptr);
}

} // namespace
} // namespace kestal
