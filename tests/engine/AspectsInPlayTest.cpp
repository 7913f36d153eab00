// The table's and all extant aspect totals are kept between queries; these
// check that every change the rules make reaches them.
#include "engine/AspectsInPlay.h"

#include "tests/engine/SituationTableTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace kestal::test {
namespace {

// Sets up tomes worth 2 lore each and lamps worth 1 glow, with one recipe to start situations
// from. Content is added before SetUpTable, and the totals are built last because they need the
// table's stacks, the catalogue and the situations.
class AspectsInPlayTest : public SituationTableTest {
protected:
    AspectsInPlayTest() {
        content.AddAspect("lore");
        content.AddElement("tome", {{"lore", 2}});
        content.AddElement("lamp", {{"glow", 1}});
        content.AddVerb("study");
        content.AddRecipe("read", "study").Warmup = 100;
        SetUpTable();
        inPlay = std::make_unique<AspectsInPlay>(table->TableStacks(), *catalogue, *situations);
    }

    // Asks for the totals anew on each call, so a query before a change fills the kept totals and
    // one after it shows whether they were renewed.
    int OnTable(const std::string& aspectId) { return inPlay->OnTable()->AspectValue(aspectId); }
    int Extant(const std::string& aspectId) { return inPlay->Extant()->AspectValue(aspectId); }

    std::unique_ptr<AspectsInPlay> inPlay;
};

TEST_F(AspectsInPlayTest, AStackCountsItsOwnElementOnceAndItsOtherAspectsPerCard) {
    auto tome = PutOnTable("tome", 3);
    tome->SetMutation("glow", 1, true);
    // Three tomes give 3 x 2 = 6 lore and 3 x 1 = 3 glow, while the element itself counts as 3,
    // the quantity, and isn't multiplied again.
    EXPECT_EQ(AspectsInPlay::StackTotal(*tome), (AspectsDictionary{{"lore", 6}, {"tome", 3}, {"glow", 3}}));

    // The mutation alone is already the largest int, so adding the tome's own 2 and multiplying by
    // three cards must stop at the limit instead of wrapping round.
    tome->SetMutation("lore", std::numeric_limits<int>::max(), false);
    EXPECT_EQ(AspectsInPlay::StackTotal(*tome).AspectValue("lore"), std::numeric_limits<int>::max());
}

TEST_F(AspectsInPlayTest, TotalsAreKeptWhileNothingChangesAndHandedOutWithTheSituationsOwn) {
    PutOnTable("tome", 2);
    auto own = std::make_shared<const AspectsDictionary>(AspectsDictionary{{"lore", 1}});
    const AspectsInContext first = inPlay->InContext(own);
    const AspectsInContext second = inPlay->InContext(nullptr);
    EXPECT_EQ(first.AspectsInSituation(), own);
    // These compare pointers, not contents: two queries with no change between them share the same
    // dictionaries. The situation's own aspects are passed through in the same way, and may be
    // null.
    EXPECT_EQ(first.AspectsOnTable(), second.AspectsOnTable());
    EXPECT_EQ(first.AspectsExtant(), second.AspectsExtant());
    EXPECT_EQ(first.AspectsOnTable()->AspectValue("lore"), 4);
}

TEST_F(AspectsInPlayTest, ARecountLeavesTotalsHandedOutEarlierAsTheyWere) {
    auto tome = PutOnTable("tome", 1);
    const auto before = inPlay->OnTable();
    tome->ModifyQuantity(1, Context(Context::ActionSource::Unknown));
    // A holder of earlier totals keeps a fixed snapshot, since a recount makes a new dictionary
    // and doesn't write into the old one.
    EXPECT_EQ(before->AspectValue("lore"), 2);
    EXPECT_EQ(OnTable("lore"), 4);
}

TEST_F(AspectsInPlayTest, TableTotalsFollowQuantityAndRetirement) {
    auto tome = PutOnTable("tome", 1);
    EXPECT_EQ(OnTable("lore"), 2);
    tome->ModifyQuantity(2, Context(Context::ActionSource::Unknown));
    EXPECT_EQ(OnTable("lore"), 6);
    EXPECT_EQ(OnTable("tome"), 3);
    tome->Retire(CardVFX::CardBurn);
    EXPECT_EQ(OnTable("lore"), 0);
    EXPECT_EQ(Extant("lore"), 0);
}

TEST_F(AspectsInPlayTest, TableTotalsFollowMutations) {
    auto tome = PutOnTable("tome", 2);
    EXPECT_EQ(OnTable("lore"), 4);
    // With true the amount is added to the mutation, giving (2 + 1) x 2 = 6. With false it
    // replaces the mutation, so 0 brings back the plain 2 x 2 = 4.
    tome->SetMutation("lore", 1, true);
    EXPECT_EQ(OnTable("lore"), 6);
    tome->SetMutation("lore", 0, false);
    EXPECT_EQ(OnTable("lore"), 4);
}

TEST_F(AspectsInPlayTest, ExtantTotalsFollowCardsIntoAndOutOfSituations) {
    auto tome = PutOnTable("tome", 1);
    auto study = MakeStarted("read");
    EXPECT_EQ(Extant("lore"), 2);

    // Storing the card takes it off the table. Extant totals cover table and situations together,
    // so they stay at 2, counted once.
    study.controller->StoreStacks({tome});
    EXPECT_EQ(OnTable("lore"), 0);
    EXPECT_EQ(Extant("lore"), 2);

    study.window->SetOutput({tome});
    EXPECT_EQ(Extant("lore"), 2);

    // A retired situation leaves the catalogue with its cards still inside.
    study.controller->Retire();
    EXPECT_EQ(Extant("lore"), 0);
}

TEST_F(AspectsInPlayTest, ACardGoingIntoASituationFromElsewhereKeepsTheTableTotals) {
    PutOnTable("tome", 1);
    auto study = MakeStarted("read");
    const auto onTable = inPlay->OnTable();
    const auto extant = inPlay->Extant();
    study.controller->StoreStacks({headless->Card("tome")});
    // The stored card never lay on the table, so the table's dictionary must be the very same
    // object, while the extant one is made anew with 2 + 2 = 4.
    EXPECT_EQ(inPlay->OnTable(), onTable);
    EXPECT_NE(inPlay->Extant(), extant);
    EXPECT_EQ(Extant("lore"), 4);
}

TEST_F(AspectsInPlayTest, ASituationJoiningOrLeavingWithItsCardsCounts) {
    auto study = MakeStarted("read");
    study.controller->StoreStacks({headless->Card("tome")});
    EXPECT_EQ(Extant("lore"), 2);
    // The card stays inside the situation throughout; only the situation's registration decides
    // whether it counts.
    situations->DeregisterSituation(study.controller.get());
    EXPECT_EQ(Extant("lore"), 0);
    situations->RegisterSituation(study.controller);
    EXPECT_EQ(Extant("lore"), 2);
}

TEST_F(AspectsInPlayTest, ASituationJoiningWithNoCardsLeavesTheExtantTotalsAsTheyWere) {
    PutOnTable("tome", 1);
    auto study = MakeStarted("read");
    study.controller->StoreStacks({headless->Card("tome")});
    const auto extant = inPlay->Extant();
    auto empty = MakeStarted("read");
    // A newcomer without cards can't alter the sum, so the kept object is handed out again. The
    // card stored in it afterwards shows that its later changes are still noticed.
    EXPECT_EQ(inPlay->Extant(), extant);
    EXPECT_EQ(Extant("lore"), 4);
    empty.controller->StoreStacks({headless->Card("tome")});
    EXPECT_EQ(Extant("lore"), 6);
}

TEST_F(AspectsInPlayTest, ACardChangingOrMovingInsideSituationsCountsWhileTheOtherSituationsAreKept) {
    auto first = MakeStarted("read");
    auto second = MakeStarted("read");
    auto tome = headless->Card("tome");
    first.controller->StoreStacks({tome});
    second.controller->StoreStacks({headless->Card("tome")});
    EXPECT_EQ(Extant("lore"), 4);

    // The first situation's tome is now worth 2 + 3 = 5, and with the other's 2 makes 7. A second
    // copy then gives 2 x 5 + 2 = 12.
    tome->SetMutation("lore", 3, true);
    EXPECT_EQ(Extant("lore"), 7);
    tome->ModifyQuantity(1, Context(Context::ActionSource::Unknown));
    EXPECT_EQ(Extant("lore"), 12);
    EXPECT_EQ(Extant("tome"), 3);

    // The sum stays at 12 although both situations' shares change. Retiring the second must then
    // leave 0: a stale share kept for the first would show up as 10.
    second.controller->StoreStacks({tome});
    EXPECT_EQ(Extant("lore"), 12);
    second.controller->Retire();
    EXPECT_EQ(Extant("lore"), 0);
    first.controller->StoreStacks({headless->Card("tome")});
    EXPECT_EQ(Extant("lore"), 2);
}

TEST_F(AspectsInPlayTest, ExtantTotalsListTheSituationsAspectsBeforeThoseOnlyOnTheTable) {
    PutOnTable("tome", 1);
    PutOnTable("lamp", 1);
    auto study = MakeStarted("read");
    auto lamp = headless->Card("lamp");
    study.controller->StoreStacks({lamp});

    // Builds the expected order by hand: the keys of the lamp inside the situation come first,
    // then those table keys not yet listed, in the table's own order.
    std::vector<std::string> expected = AspectsInPlay::StackTotal(*lamp).KeysAsList();
    for (const std::string& aspectId : inPlay->OnTable()->KeysAsList())
        if (std::find(expected.begin(), expected.end(), aspectId) == expected.end())
            expected.push_back(aspectId);
    EXPECT_EQ(inPlay->Extant()->KeysAsList(), expected);
    EXPECT_EQ(Extant("glow"), 2);
}

} // namespace
} // namespace kestal::test
