/*
 * Runs the effects of one recipe, "work", on a storage container and checks what each kind of
 * effect does and in which order. A test first adds its elements and fills in the recipe, then
 * stores cards, which builds the content, and then calls Run to pass the recipe through an
 * executor. Triggers work in two passes, one for the recipe's aspects and one for those of the
 * cards. Dice and decks are scripted, and the table is a fake that records what it was told.
 */
#include "engine/SituationEffectExecutor.h"

#include "content/model/DeckSpec.h"
#include "engine/AspectMatchFilter.h"
#include "engine/Character.h"
#include "engine/DeckInstance.h"
#include "engine/SituationEffectCommand.h"
#include "engine/SituationsCatalogue.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakeTabletopManager.h"
#include "tests/support/RulesTest.h"
#include "tests/support/ScriptedDice.h"
#include "tests/support/ScriptedRandomSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace kestal {
namespace {

using test::ContainerKind;
using ::testing::ElementsAre;
using Morph = MorphEffectType;

class SituationEffectExecutorTest : public test::RulesTest {
protected:
    // Tests fill the recipe in through this reference, before the first Store or Run builds the
    // content.
    SituationEffectExecutorTest() : recipe(content.AddRecipe("work", "work")) {}

    void Run() {
        if (!compendium)
            BuildContent();
        Prepare();
        SituationEffectExecutor(*ttm, *compendium)
            .RunEffects(SituationEffectCommand(compendium->GetRecipeById("work"), false, std::nullopt),
                        Storage(), character, dice);
    }
    // Makes the storage and table once the content is built.
    void Prepare() {
        if (!compendium)
            BuildContent();
        // The table is made together with the storage, so one check covers both. Later calls keep
        // the same container and the cards already in it.
        if (!storage) {
            storage = MakeContainer(ContainerKind::Storage);
            ttm = std::make_unique<test::FakeTabletopManager>(compendium, situations);
        }
    }
    // The first call builds the content, so elements and recipe fields have to be complete before
    // it. The returned stack lets a test look at the same card after the effects have run.
    std::shared_ptr<IElementStack> Store(const std::string& id, int quantity = 1) {
        Prepare();
        return Storage().AddAndReturnStack(id, quantity, Source::Existing(),
                                           Context(Context::ActionSource::SituationStoreStacks));
    }
    // Prepare must have run before this, as storage is null until then.
    ElementStacksManager& Storage() { return storage->GetElementStacksManager(); }

    Recipe& recipe;
    Character character{nullptr};
    test::ScriptedDice dice;
    SituationsCatalogue situations;
    std::unique_ptr<test::FakeTokenContainer> storage;
    std::unique_ptr<test::FakeTabletopManager> ttm;
};

TEST_F(SituationEffectExecutorTest, OwnAspectCatalystFiresInBothPassesWhenTheRecipeCarriesItToo) {
    content.AddElement("ember", {{"heat", 1}})
        .XTriggers.Set("heat", {MorphDetails("glow", 100, Morph::Mutate, 1)});
    content.AddAspect("glow");
    recipe.Aspects = {{"heat", 1}};
    auto ember = Store("ember");
    Run();
    // Find gives null for a missing mutation, read as 0 here. The recipe's "heat" adds one level
    // of "glow" and the card's own "heat" another: 1 + 1 = 2, with one roll for each pass.
    EXPECT_EQ(ember->GetCurrentMutations().Find("glow") ? *ember->GetCurrentMutations().Find("glow") : 0, 2);
    EXPECT_EQ(dice.RollCount(), 2);
}

TEST_F(SituationEffectExecutorTest, CardSpawnedInTheRecipePassIsTriggeredInTheCardPass) {
    content.AddElement("seed", {{"sprout", 1}})
        .XTriggers.Set("rain", {MorphDetails("shoot", 100, Morph::Spawn, 1)});
    // "rain" comes from the recipe and makes "seed" spawn a "shoot". "sprout" is carried by the
    // seed, so it acts in the second pass, which must therefore look at the cards anew to find the
    // shoot and turn it into a "flower".
    content.AddElement("shoot").XTriggers.Set("sprout", {MorphDetails("flower", 100, Morph::Transform, 1)});
    content.AddElement("flower");
    recipe.Aspects = {{"rain", 1}};
    Store("seed");
    Run();
    EXPECT_EQ(Storage().GetCurrentElementQuantity("flower"), 1);
    EXPECT_EQ(Storage().GetCurrentElementQuantity("shoot"), 0);
}

TEST_F(SituationEffectExecutorTest, TransformedCardIsNotExaminedAgainInTheSamePass) {
    content.AddElement("a", {{"wet", 1}})
        .XTriggers.Set("rain", {MorphDetails("b", 100, Morph::Transform, 1)});
    // "b" reacts to "rain" as well, so a card examined again after its change would end as "c".
    // Both cards of the stack must stop at "b".
    content.AddElement("b").XTriggers.Set("rain", {MorphDetails("c", 100, Morph::Transform, 1)});
    content.AddElement("c");
    recipe.Aspects = {{"rain", 1}};
    Store("a", 2);
    Run();
    EXPECT_EQ(Storage().GetCurrentElementQuantity("b"), 2);
}

TEST_F(SituationEffectExecutorTest, UnknownTargetIsLoggedBeforeAnyRoll) {
    content.AddElement("a").XTriggers.Set("rain", {MorphDetails("ghost", 100, Morph::Spawn, 1)});
    recipe.Aspects = {{"rain", 1}};
    Store("a");
    test::CapturedLog log;
    Run();
    // The target is looked up first; even a chance of 100 costs no roll when there is nothing to
    // spawn.
    EXPECT_EQ(dice.RollCount(), 0);
    EXPECT_TRUE(log.HasInfo("Tried to run an xtrigger with an element effect id that doesn't exist: ghost"));
}

TEST_F(SituationEffectExecutorTest, FailedRollLeavesTheCard) {
    content.AddElement("a").XTriggers.Set("rain", {MorphDetails("b", 40, Morph::Transform, 1)});
    content.AddElement("b");
    recipe.Aspects = {{"rain", 1}};
    // One above the chance of 40, so the trigger fails and the card is left as it was.
    dice.Queue({41});
    Store("a");
    Run();
    EXPECT_EQ(Storage().GetCurrentElementQuantity("a"), 1);
}

// Levels before and after one transform. scarAfter is scarBefore plus morphLevel times woundLevel,
// held within the range of int.
struct MutationTransformCase {
    const char* name;
    int woundLevel;
    int morphLevel;
    int scarBefore;
    int scarAfter;
};

class MutationTransformTest : public SituationEffectExecutorTest,
                              public testing::WithParamInterface<MutationTransformCase> {};

TEST_P(MutationTransformTest, AddsTheMorphLevelTimesTheMutationLevelAndRemovesTheMutation) {
    const MutationTransformCase& levels = GetParam();
    content.AddElement("person");
    // The trigger belongs to the mutation's aspect, not to the card: "person" has none of its own
    // and remains a person, while its "wound" becomes a "scar".
    content.AddAspect("wound").XTriggers.Set(
        "rest", {MorphDetails("scar", 100, Morph::Transform, levels.morphLevel)});
    content.AddAspect("scar");
    recipe.Aspects = {{"rest", 1}};
    auto person = Store("person");
    person->SetMutation("wound", levels.woundLevel, false);
    person->SetMutation("scar", levels.scarBefore, false);
    Run();
    // The whole map is compared, so "wound" must be gone and not merely at level 0.
    EXPECT_EQ(person->GetCurrentMutations(), (OrderedMap<int>{{"scar", levels.scarAfter}}));
}

constexpr int MaxLevel = std::numeric_limits<int>::max();
constexpr int MinLevel = std::numeric_limits<int>::min();

// Multiplies gives 1 + 3 × 2 = 7. 100000 × 100000 is 10000000000, far beyond a 32-bit int, so the
// level stops at the maximum, or at the minimum when negative. In the third case 2 × 1073741824 is
// one over the maximum before the 5 is added. Plain int arithmetic would overflow in these three.
INSTANTIATE_TEST_SUITE_P(Levels, MutationTransformTest,
                         testing::ValuesIn(std::vector<MutationTransformCase>{
                             {"Multiplies", 2, 3, 1, 7},
                             {"ProductSaturates", 100000, 100000, 0, MaxLevel},
                             {"SumSaturates", 2, MaxLevel / 2 + 1, 5, MaxLevel},
                             {"NegativeProductSaturates", -100000, 100000, -1, MinLevel},
                         }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SituationEffectExecutorTest, UnknownMutationAspectIsLoggedAndSkipped) {
    content.AddElement("person");
    recipe.Aspects = {{"rest", 1}};
    auto person = Store("person");
    // A card can hold a mutation that the content has no aspect for; its triggers cannot be read,
    // so it is logged and the run goes on.
    person->SetMutation("mystery", 1, false);
    test::CapturedLog log;
    Run();
    EXPECT_TRUE(log.HasInfo("Mutation aspect id doesn't exist: mystery"));
}

TEST_F(SituationEffectExecutorTest, MutationEffectsReachOnlyCardsWithTheFilterAspect) {
    content.AddElement("fragment", {{"lore", 1}});
    content.AddElement("coin");
    // "fragment" has the filter aspect "lore" and gets "studied" at level 2; "coin" lacks it and
    // stays without mutations.
    recipe.MutationEffects.emplace_back("lore", "studied", 2, true);
    auto fragment = Store("fragment");
    auto coin = Store("coin");
    Run();
    EXPECT_EQ(fragment->GetCurrentMutations(), (OrderedMap<int>{{"studied", 2}}));
    EXPECT_TRUE(coin->GetCurrentMutations().empty());
}

TEST_F(SituationEffectExecutorTest, DeckLargerThanItsCardsAddsWhatThereIsAndLogsTheRest) {
    content.AddElement("rumour");
    // Three draws from a deck of one card, and two from a deck the character does not have.
    // Neither shortage may stop the one card from arriving.
    recipe.DeckEffects = {{"rumours", 3}, {"absent", 2}};
    BuildContent();
    auto spec = std::make_shared<DeckSpec>("rumours", std::vector<std::string>{"rumour"}, "", false);
    auto deck = std::make_shared<DeckInstance>(spec, std::make_shared<test::ScriptedRandomSource>());
    deck->Reset();
    character.DeckInstances().push_back(deck);
    test::CapturedLog log;
    Run();
    EXPECT_EQ(Storage().GetCurrentElementQuantity("rumour"), 1);
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(log.HasError("Failed to draw card '' from deck 'rumours'"));
}

TEST_F(SituationEffectExecutorTest, ElementChangesReadNumbersOrAspectTotals) {
    content.AddElement("fragment", {{"lore", 2}});
    content.AddElement("insight");
    content.AddElement("coin");
    // A value that is no number names an aspect, whose total in storage is used: "lore" gives 2
    // insights. Four coins less 3 leave 1, and "0" leaves the fragment alone. No card has
    // "absentaspect", so the change is 0 and the element "nothing", which the content lacks, is
    // not needed.
    recipe.Effects = {{"insight", "lore"}, {"coin", "-3"}, {"fragment", "0"}};
    recipe.Effects.Set("nothing", "absentaspect");
    Store("fragment");
    Store("coin", 4);
    Run();
    EXPECT_EQ(Storage().GetCurrentElementQuantity("insight"), 2);
    EXPECT_EQ(Storage().GetCurrentElementQuantity("coin"), 1);
    EXPECT_EQ(Storage().GetCurrentElementQuantity("fragment"), 1);
}

// Records whether the marked card was still there when each table operation ran.
class WatchingTabletop : public test::FakeTabletopManager {
public:
    using FakeTabletopManager::FakeTabletopManager;
    // The base records the call first. An unset card is noted as false, so true means that a card
    // was being watched and still existed.
    void HaltVerb(const std::string& verbId, int max) override {
        FakeTabletopManager::HaltVerb(verbId, max);
        seenAlive.push_back(watched && !watched->Defunct());
    }
    void DeleteVerb(const std::string& verbId, int max) override {
        FakeTabletopManager::DeleteVerb(verbId, max);
        seenAlive.push_back(watched && !watched->Defunct());
    }
    void PurgeElement(const std::string& elementId, int max) override {
        FakeTabletopManager::PurgeElement(elementId, max);
        seenAlive.push_back(watched && !watched->Defunct());
    }
    std::shared_ptr<IElementStack> watched;
    std::vector<bool> seenAlive;
};

TEST_F(SituationEffectExecutorTest, MarkedCardsBurnLastAfterHaltsDeletesAndPurges) {
    content.AddElement("a", {{"wet", 1}})
        .XTriggers.Set("rain", {MorphDetails("b", 100, Morph::Transform, 1)});
    content.AddElement("b");
    content.AddElement("x");
    recipe.Aspects = {{"rain", 1}};
    recipe.DeleteVerb = {{"dream", 1}};
    recipe.HaltVerb = {{"work*", 2}, {"study", 1}};
    recipe.Purge = {{"x", 1}};
    BuildContent();
    Prepare();
    // Run would use the fixture's own table, so the executor is called directly with this one.
    auto watching = std::make_unique<WatchingTabletop>(compendium, situations);
    auto marked = Store("a");
    marked->SetMarkedForConsumption(true);
    watching->watched = marked;

    SituationEffectExecutor(*watching, *compendium)
        .RunEffects(SituationEffectCommand(compendium->GetRecipeById("work"), false, std::nullopt), Storage(),
                    character, dice);
    // Halts come before deletes although the recipe was given its delete first, so the order is
    // the executor's. "work*" reaches the table as written, with its limit.
    EXPECT_THAT(watching->calls, ElementsAre("halt work* 2", "halt study 1", "delete dream 1", "purge x 1"));
    EXPECT_THAT(watching->seenAlive, ElementsAre(true, true, true, true));
    // The transform changes the stack in place and keeps its mark: the same object is now "b", and
    // it is burnt once the table operations are done.
    EXPECT_EQ(marked->EntityId(), "b");
    EXPECT_TRUE(marked->Defunct());
    EXPECT_EQ(std::dynamic_pointer_cast<test::FakeElementStack>(marked)->RetiredWith(), CardVFX::CardBurn);
}

TEST_F(SituationEffectExecutorTest, AspectMatchFilterKeepsOrderAndNeedsTheLevel) {
    content.AddElement("weak", {{"lore", 1}});
    content.AddElement("strong", {{"lore", 3}});
    content.AddElement("other", {{"edge", 5}});
    auto weak = Store("weak");
    auto strong = Store("strong");
    auto other = Store("other");
    auto again = Store("strong");
    // One matching aspect is enough, and reaching the level counts: "strong" has lore 3 against 2
    // and "other" edge 5 against 5, while "weak" has lore 1 and is dropped. The two "strong"
    // stacks stay separate, in storage order.
    EXPECT_THAT(AspectMatchFilter({{"lore", 2}, {"edge", 5}}).FilterElementStacks(Storage().GetStacks()),
                ElementsAre(strong, other, again));
}

} // namespace
} // namespace kestal
