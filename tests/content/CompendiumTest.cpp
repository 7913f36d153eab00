/*
 * Exercises a Compendium as a store that is filled first and queried afterwards. Each Update call
 * hands over a whole collection; recipe queries then combine the stored recipes with the caller's
 * aspects and the execution counts held by a FakeGameEntityStorage. Lever ids and text tokens
 * depend on the character's past, so SupplyLevers has to run after the content is in and before
 * those results are read. Unknown ids are answered differently by kind: null for elements, verbs,
 * legacies and deck specs, a default object for endings, and an exception for recipes. The deck
 * tests at the end use the Compendium to look up the group of each card.
 */
#include "content/compendium/Compendium.h"

#include "content/model/BasicVerb.h"
#include "content/model/DeckSpec.h"
#include "content/model/ISituationEffectCommand.h"
#include "content/model/ITokenReplacer.h"
#include "tests/content/FakeGameEntityStorage.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using testing::FakeGameEntityStorage;

// Requirement values are text, such as "2", although the aspect levels they are matched against
// are integers. Tests that need a hint or a limited recipe change the returned object before
// handing it to the compendium.
std::shared_ptr<Recipe> MakeRecipe(const std::string& id, const std::string& verb,
                                   OrderedMap<std::string> reqs = {}) {
    auto recipe = std::make_shared<Recipe>();
    recipe->Id = id;
    recipe->ActionId = verb;
    // Plain queries pass over recipes that are not craftable, so without this line the ordinary
    // lookups would find nothing.
    recipe->Craftable = true;
    recipe->Requirements = std::move(reqs);
    return recipe;
}

std::shared_ptr<Element> MakeElement(const std::string& id, const std::string& label = "") {
    return std::make_shared<Element>(id, label, "", 0, "");
}

// Only the first of the three maps carries aspects. The other two are empty but not null, because
// a query refuses a null table map with an exception.
AspectsInContext Context(AspectsDictionary situation) {
    return {std::make_shared<const AspectsDictionary>(std::move(situation)),
            std::make_shared<const AspectsDictionary>(), std::make_shared<const AspectsDictionary>()};
}

// GoogleTest builds a new fixture for each test, so recipes and execution counts from one test
// cannot influence the next.
class RecipeQueryTest : public ::testing::Test {
protected:
    // The order of the list matters: it is the order in which recipes are tried.
    void Use(RecipeList recipes) { compendium.UpdateRecipes(std::move(recipes)); }
    // Returns null when no recipe fits, so a test may only dereference the result where it expects
    // a match.
    std::shared_ptr<Recipe> First(AspectsDictionary aspects, bool hints = false,
                                  const std::string& verb = "work") {
        return compendium.GetFirstRecipeForAspectsWithVerb(Context(std::move(aspects)), verb, character,
                                                           hints);
    }

    Compendium compendium;
    FakeGameEntityStorage character;
};

TEST_F(RecipeQueryTest, TheFirstMatchingRecipeInFileOrderWins) {
    // With health 1, toil needs 2 and fails, so labour wins. With health 2 both qualify and toil
    // wins by coming earlier. Without health only rest is left, as it requires nothing. It has to
    // stay last, since it would match every "work" query placed before the others.
    Use({MakeRecipe("dig", "explore"), MakeRecipe("toil", "work", {{"health", "2"}}),
         MakeRecipe("labour", "work", {{"health", "1"}}), MakeRecipe("rest", "work")});
    EXPECT_EQ(First({{"health", 1}})->Id, "labour");
    EXPECT_EQ(First({{"health", 2}})->Id, "toil");
    EXPECT_EQ(First({})->Id, "rest");
    EXPECT_EQ(First({{"health", 2}}, false, "explore")->Id, "dig");
    // A verb that no recipe uses gives null, not an exception.
    EXPECT_EQ(First({}, false, "dream"), nullptr);
}

TEST_F(RecipeQueryTest, HintModeSeesOnlyHintRecipesAndPlainModeNone) {
    auto craftable = MakeRecipe("toil", "work");
    auto hint = MakeRecipe("toil_hint", "work");
    hint->HintOnly = true;
    // The hint is found below although it is not craftable, so hint mode does not ask for that
    // flag.
    hint->Craftable = false;
    auto notCraftable = MakeRecipe("hidden", "work");
    notCraftable->Craftable = false;
    // The uncraftable recipe stands first, so both queries have to step over it to reach their
    // answer. Hint mode must step over toil as well.
    Use({notCraftable, craftable, hint});
    EXPECT_EQ(First({}, true)->Id, "toil_hint");
    EXPECT_EQ(First({}, false)->Id, "toil");
}

TEST_F(RecipeQueryTest, AnExhaustedRecipeGivesWayToTheNext) {
    auto once = MakeRecipe("once", "work");
    once->MaxExecutions = 1;
    Use({once, MakeRecipe("again", "work")});
    EXPECT_EQ(First({})->Id, "once");
    character.AddExecutionsToHistory("once", 1);
    EXPECT_EQ(First({})->Id, "again");
}

TEST_F(RecipeQueryTest, AMissingTableMapIsRefusedWithTheVerb) {
    Use({MakeRecipe("toil", "work")});
    // The middle map is the table. It is null here, which is different from the empty map that
    // Context supplies.
    const AspectsInContext missingTable(std::make_shared<const AspectsDictionary>(), nullptr,
                                        std::make_shared<const AspectsDictionary>());
    try {
        compendium.GetFirstRecipeForAspectsWithVerb(missingTable, "work", character, false);
        // Fails the test if the call returns normally; otherwise a missing exception would pass
        // unnoticed.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unpopulated Aspects on Table passed to work");
    }
}

TEST(CompendiumTest, RecipeByIdGivesTheFirstOfAnIdAndRefusesUnknownIds) {
    Compendium compendium;
    auto first = MakeRecipe("twin", "work");
    // Both recipes with the id "twin" stay in the list, hence the size of 2, but a lookup by id
    // reaches only the earlier one.
    compendium.UpdateRecipes({first, MakeRecipe("twin", "explore")});
    EXPECT_EQ(compendium.GetRecipeById("twin"), first);
    EXPECT_EQ(compendium.GetAllRecipesAsList().size(), 2u);
    // The text "NULL" and an absent id both mean "no recipe" and give null. Any other id that is
    // not found is treated as an error, as "nowhere" shows.
    EXPECT_EQ(compendium.GetRecipeById("NULL"), nullptr);
    EXPECT_EQ(compendium.GetRecipeById(std::nullopt), nullptr);
    try {
        compendium.GetRecipeById("nowhere");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Can't find recipe id 'nowhere'");
    }
}

TEST(CompendiumTest, AnUnfilledCompendiumAnswersWithoutCrashing) {
    // Being const, it also makes the compiler check that every lookup below can be called on a
    // const compendium.
    const Compendium compendium;
    FakeGameEntityStorage character;
    EXPECT_TRUE(compendium.GetAllRecipesAsList().empty());
    EXPECT_TRUE(compendium.GetAllElementsAsDictionary().empty());
    EXPECT_TRUE(compendium.GetAllVerbs().empty());
    EXPECT_TRUE(compendium.GetAllLegacies().empty());
    EXPECT_TRUE(compendium.GetAllEndings().empty());
    EXPECT_TRUE(compendium.GetAllDeckSpecs().empty());
    EXPECT_EQ(compendium.GetElementById("lever_LastBook"), nullptr);
    EXPECT_EQ(compendium.GetVerbById("work"), nullptr);
    EXPECT_EQ(compendium.GetLegacyById("x"), nullptr);
    EXPECT_EQ(compendium.GetDeckSpecById("x"), nullptr);
    // Endings are the exception among these lookups: the result can be dereferenced even when
    // nothing was imported.
    EXPECT_EQ(compendium.GetEndingById("x")->Id, "default");
    EXPECT_EQ(compendium.GetFirstRecipeForAspectsWithVerb(Context({}), "work", character, false), nullptr);
    EXPECT_FALSE(compendium.HasImportProblems());
}

TEST(CompendiumTest, UnknownEndingsGiveANewDefaultEnding) {
    Compendium compendium;
    compendium.UpdateEndings({{"win", std::make_shared<Ending>("win", "Won", "", "sun", EndingFlavour::Grand,
                                                               "DramaticLight", "A_WIN")}});
    EXPECT_EQ(compendium.GetEndingById("win")->EndingFlavour, EndingFlavour::Grand);
    const auto fallback = compendium.GetEndingById("lost");
    EXPECT_EQ(fallback->Id, "default");
    EXPECT_EQ(fallback->Title, "IT IS FINISHED");
    EXPECT_EQ(fallback->Description, "This one is done.");
    EXPECT_EQ(fallback->ImageId, "suninrags");
    EXPECT_EQ(fallback->Anim, "DramaticLight");
    EXPECT_EQ(fallback->EndingFlavour, EndingFlavour::Melancholy);
    EXPECT_FALSE(fallback->AchievementId.has_value());
    // This compares pointers, not contents. The first fallback is still held, so its address
    // cannot be reused, and a different pointer proves that a second object was built. Changing
    // one fallback therefore leaves later ones as they were.
    EXPECT_NE(fallback, compendium.GetEndingById("lost"));
}

class LeverTest : public ::testing::Test {
protected:
    LeverTest() {
        // The second element is stored under a lever id on purpose. GetElementById must resolve
        // the lever instead of returning this literal entry, while IsKnownElement looks at the
        // stored ids and does find it.
        compendium.UpdateElements({{"almanac", MakeElement("almanac", "Almanac")},
                                   {"lever_LastBook", MakeElement("lever_LastBook", "Literal")}});
    }

    // Leaves texts as they are, so that the test using it observes lever resolution alone.
    struct IdentityReplacer : ITokenReplacer {
        std::string ReplaceTextFor(const std::string& text) const override { return text; }
    };

    Compendium compendium;
    FakeGameEntityStorage character;
};

TEST_F(LeverTest, ALeverResolvesToTheRecordedElement) {
    EXPECT_EQ(compendium.GetElementById("lever_LastBook"), nullptr); // no levers supplied yet
    // The record is in place before SupplyLevers runs. The lookup then goes from "lever_LastBook"
    // to the record LastBook, to its value "almanac", and finally to that element.
    character.past[LegacyEventRecordId::LastBook] = "almanac";
    compendium.SupplyLevers(character, IdentityReplacer());
    EXPECT_EQ(compendium.GetElementById("lever_LastBook")->Id, "almanac");
    EXPECT_EQ(compendium.GetElementById("lever_lever_LastBook")->Id, "almanac"); // every prefix goes
    EXPECT_EQ(compendium.GetElementById("lever_LastFollower"), nullptr);         // not recorded
    EXPECT_EQ(compendium.GetElementById("lever_LastNovel"), nullptr);            // no such record
    EXPECT_EQ(compendium.GetElementById("lever_lastbook"), nullptr);             // names are exact
    EXPECT_TRUE(compendium.IsKnownElement("lever_LastBook"));                    // no resolution here
    EXPECT_FALSE(compendium.IsKnownElement("almanac_x"));
}

// Replaces the token with whatever the character's past says now.
struct BookReplacer : ITokenReplacer {
    explicit BookReplacer(std::string lastBook) : book(std::move(lastBook)) {}
    std::string ReplaceTextFor(const std::string& text) const override {
        std::string result = text;
        // The search starts again from the beginning after each replacement, so the book name must
        // not contain the token or the loop would not end. The 11 is the length of "#LAST_BOOK#"
        // and has to change along with it.
        for (auto at = result.find("#LAST_BOOK#"); at != std::string::npos; at = result.find("#LAST_BOOK#"))
            result.replace(at, 11, book);
        return result;
    }
    std::string book;
};

TEST_F(LeverTest, EachRunRewritesTheTextsAsImported) {
    auto recipe = MakeRecipe("read", "work");
    recipe->Label = "Read #LAST_BOOK#";
    recipe->StartDescription = "You open #LAST_BOOK#.";
    recipe->Description = "#LAST_BOOK# is done.";
    compendium.UpdateRecipes({recipe});
    // A raw pointer is enough here because the compendium keeps the element alive. Its text is set
    // after UpdateElements but before the first SupplyLevers, and that is the text later runs
    // start from.
    auto element = compendium.GetAllElementsAsDictionary().Find("almanac")->get();
    element->Description = "Like #LAST_BOOK#";

    compendium.SupplyLevers(character, BookReplacer("the Almanac"));
    EXPECT_EQ(recipe->Label, "Read the Almanac");
    EXPECT_EQ(element->Description, "Like the Almanac");

    // After the first run the label reads "Read the Almanac" and holds no token. A second run can
    // only produce "Read the Atlas" if it starts from the kept original and not from the current
    // text.
    compendium.SupplyLevers(character, BookReplacer("the Atlas"));
    EXPECT_EQ(recipe->Label, "Read the Atlas");
    EXPECT_EQ(recipe->StartDescription, "You open the Atlas.");
    EXPECT_EQ(recipe->Description, "the Atlas is done.");
    EXPECT_EQ(element->Description, "Like the Atlas");
}

TEST(CompendiumTest, VerbIconOverrideTakesTheFirstIconOfAPresentAspect) {
    Compendium compendium;
    auto dim = MakeElement("dim");
    dim->OverrideVerbIcon = "moon";
    auto bright = MakeElement("bright");
    bright->OverrideVerbIcon = "sun";
    auto plain = MakeElement("plain");
    plain->OverrideVerbIcon = "";
    compendium.UpdateElements({{"dim", dim}, {"bright", bright}, {"plain", plain}});

    // A null map is accepted and means that there is no override.
    EXPECT_EQ(compendium.GetVerbIconOverrideFromAspects(nullptr), std::nullopt);
    // The element plain is present at 1 but contributes no icon, so the search goes on to bright.
    const AspectsDictionary aspects{{"dim", 0}, {"ghost", 2}, {"plain", 1}, {"bright", 1}};
    // dim is at 0 and skipped; ghost names no element and is skipped with a warning.
    EXPECT_EQ(compendium.GetVerbIconOverrideFromAspects(&aspects), "sun");
    const AspectsDictionary none{{"plain", 1}};
    EXPECT_EQ(compendium.GetVerbIconOverrideFromAspects(&none), std::nullopt);
}

TEST(CompendiumTest, VerbListsAreNewEachCallAndUnknownVerbsAreMadeOnTheFly) {
    Compendium compendium;
    compendium.UpdateVerbs({{"work", std::make_shared<BasicVerb>("work", "Work", "", true)}});
    auto verbs = compendium.GetAllVerbs();
    // Clears only the caller's vector. The next call still reports one verb, so the compendium's
    // own collection is not exposed.
    verbs.clear();
    EXPECT_EQ(compendium.GetAllVerbs().size(), 1u);

    // Presents a recipe as a command, with the label as title. The accessors return references
    // into the recipe, and the command shares its ownership so that these stay valid as long as
    // the command lives.
    struct Command : ISituationEffectCommand {
        explicit Command(std::shared_ptr<Recipe> commandRecipe) : recipe(std::move(commandRecipe)) {}
        const std::string& Title() const override { return recipe->Label; }
        const std::string& Description() const override { return recipe->Description; }
        std::shared_ptr<Recipe> GetRecipe() const override { return recipe; }
        const OrderedMap<std::string>& GetElementChanges() const override { return recipe->Effects; }
        bool AsNewSituation() const override { return false; }
        const std::optional<Expulsion>& GetExpulsion() const override { return expulsion; }
        void SetExpulsion(std::optional<Expulsion> newExpulsion) override {
            expulsion = std::move(newExpulsion);
        }
        const OrderedMap<int>& GetDeckEffects() const override { return recipe->DeckEffects; }
        std::shared_ptr<Recipe> recipe;
        std::optional<Expulsion> expulsion;
    };
    auto known = MakeRecipe("toil", "work");
    // The pointers must be equal: a known verb is handed out itself, not as a copy.
    EXPECT_EQ(compendium.GetOrCreateVerbForCommand(Command(known)), compendium.GetVerbById("work"));
    auto unknown = MakeRecipe("wander", "drift");
    unknown->Label = "Drifting";
    unknown->Description = "Somewhere else.";
    // No verb "drift" is stored, so one is built from the recipe's ActionId and the command's
    // title and description.
    const auto created = compendium.GetOrCreateVerbForCommand(Command(unknown));
    EXPECT_EQ(created->Id(), "drift");
    EXPECT_EQ(created->Label(), "Drifting");
    EXPECT_EQ(created->Description(), "Somewhere else.");
    EXPECT_TRUE(created->Transient());
    EXPECT_FALSE(created->AtStart());
    // The verb made on the fly is not added to the compendium, so a lookup by id still finds
    // nothing.
    EXPECT_EQ(compendium.GetVerbById("drift"), nullptr);
}

TEST(CompendiumTest, ImportProblemsAreThoseAboveLevelOne) {
    Compendium compendium;
    // Levels 0 and 1 are both present, which places the threshold above 1.
    compendium.SetImportMessages(
        {ContentImportMessage("Total recipes found: 3", 0), ContentImportMessage("odd", 1)});
    EXPECT_FALSE(compendium.HasImportProblems());
    // Without an explicit level a message counts as a problem.
    compendium.SetImportMessages({ContentImportMessage("broken")});
    EXPECT_TRUE(compendium.HasImportProblems());
    EXPECT_EQ(ContentImportMessage(std::nullopt).Description, "Unspecified");
}

TEST(DeckSpecTest, UniquenessGroupsListEachCardOnceAndSkipDeckReferences) {
    Compendium compendium;
    auto ring = MakeElement("ring");
    ring->UniquenessGroup = "jewels";
    auto crown = MakeElement("crown");
    crown->UniquenessGroup = "jewels";
    compendium.UpdateElements({{"ring", ring}, {"crown", crown}, {"coin", MakeElement("coin")}});

    // Registering goes through the cards in order: ring joins jewels, coin has no group,
    // "deck:other" is not looked up as an element, the second ring is already listed, and crown
    // joins last. The group therefore reads ring, crown.
    DeckSpec deck("treasury", {"ring", "coin", "deck:other", "ring", "crown"}, "", false);
    deck.RegisterUniquenessGroups(compendium);
    // Stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(deck.CardsInUniquenessGroup("jewels"), nullptr);
    EXPECT_EQ(*deck.CardsInUniquenessGroup("jewels"), (std::vector<std::string>{"ring", "crown"}));
    // A group that no card belongs to gives null, not an empty list.
    EXPECT_EQ(deck.CardsInUniquenessGroup("coins"), nullptr);
    EXPECT_EQ(deck.DefaultDraws(), 1);
}

TEST(DeckSpecTest, AnEmptyDeckOrAnUnknownCardIsRefused) {
    const Compendium compendium;
    // Building an empty deck is allowed; the exception comes only when its groups are registered.
    DeckSpec empty("none", {}, "", false);
    EXPECT_THROW(empty.RegisterUniquenessGroups(compendium), std::runtime_error);
    DeckSpec unknown("odd", {"ghost"}, "", false);
    try {
        unknown.RegisterUniquenessGroups(compendium);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        // The deck id is part of the quoted text, so the message also tells which deck lists the
        // unknown card.
        EXPECT_STREQ(error.what(), "Can't find element 'ghost from deck id odd'");
    }
}

} // namespace
} // namespace kestal
