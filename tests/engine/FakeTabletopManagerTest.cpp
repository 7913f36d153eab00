// The headless table keeps its aspect totals between queries; these check
// that every change the rules make reaches them.
#include "tests/engine/SituationTableTest.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

class FakeTabletopManagerTest : public SituationTableTest {
protected:
    FakeTabletopManagerTest() {
        content.AddAspect("lore");
        content.AddElement("tome", {{"lore", 2}});
        content.AddVerb("study");
        content.AddRecipe("read", "study").Warmup = 100;
        SetUpTable();
    }

    AspectsInContext Totals() { return table->GetAspectsInContext(nullptr); }
    int OnTable(const std::string& aspectId) { return Totals().AspectsOnTable()->AspectValue(aspectId); }
    int Extant(const std::string& aspectId) { return Totals().AspectsExtant()->AspectValue(aspectId); }
};

TEST_F(FakeTabletopManagerTest, TotalsAreKeptWhileNothingChanges) {
    PutOnTable("tome", 2);
    const AspectsInContext first = Totals();
    const AspectsInContext second = Totals();
    // These compare the pointers themselves, so passing means the same totals object was handed
    // out again, not just one with equal numbers.
    EXPECT_EQ(first.AspectsOnTable(), second.AspectsOnTable());
    EXPECT_EQ(first.AspectsExtant(), second.AspectsExtant());
    EXPECT_EQ(first.AspectsOnTable()->AspectValue("lore"), 4);
}

TEST_F(FakeTabletopManagerTest, TableTotalsFollowQuantityAndRetirement) {
    auto tome = PutOnTable("tome", 1);
    EXPECT_EQ(OnTable("lore"), 2);
    // The change is added to the quantity: 1 + 2 = 3 cards at 2 lore each make 6. A card also
    // counts as an aspect of its own id, hence 3 for tome.
    tome->ModifyQuantity(2, Context(Context::ActionSource::Unknown));
    EXPECT_EQ(OnTable("lore"), 6);
    EXPECT_EQ(OnTable("tome"), 3);
    tome->Retire(CardVFX::CardBurn);
    EXPECT_EQ(OnTable("lore"), 0);
    EXPECT_EQ(Extant("lore"), 0);
}

TEST_F(FakeTabletopManagerTest, TableTotalsFollowMutations) {
    auto tome = PutOnTable("tome", 2);
    EXPECT_EQ(OnTable("lore"), 4);
    // An additive mutation raises each of the 2 cards from 2 to 3 lore, 6 in all. Setting 0
    // non-additively then clears the mutation rather than the aspect: the total returns to 4, not
    // 0.
    tome->SetMutation("lore", 1, true);
    EXPECT_EQ(OnTable("lore"), 6);
    tome->SetMutation("lore", 0, false);
    EXPECT_EQ(OnTable("lore"), 4);
}

TEST_F(FakeTabletopManagerTest, ExtantTotalsFollowCardsIntoAndOutOfSituations) {
    auto tome = PutOnTable("tome", 1);
    auto study = MakeStarted("read");
    EXPECT_EQ(Extant("lore"), 2);

    // Extant totals take in the table and the registered situations, so storing the card moves it
    // out of one total but not the other.
    study.controller->StoreStacks({tome});
    EXPECT_EQ(OnTable("lore"), 0);
    EXPECT_EQ(Extant("lore"), 2);

    // The card goes from storage to results and must be counted once: 2, not 4.
    study.window->SetOutput({tome});
    EXPECT_EQ(Extant("lore"), 2);

    // A retired situation leaves the catalogue with its cards still inside.
    study.controller->Retire();
    EXPECT_EQ(Extant("lore"), 0);
}

TEST_F(FakeTabletopManagerTest, ASituationJoiningWithCardsCounts) {
    auto study = MakeStarted("read");
    study.controller->StoreStacks({table->Table().ProvisionElementStack("tome", 1, Source::Fresh(), "")});
    EXPECT_EQ(Extant("lore"), 2);
    // The test's own pointer keeps the controller alive while deregistered, so registering it
    // again brings in a situation that already holds lore.
    situations->DeregisterSituation(study.controller.get());
    EXPECT_EQ(Extant("lore"), 0);
    situations->RegisterSituation(study.controller);
    EXPECT_EQ(Extant("lore"), 2);
}

} // namespace
} // namespace kestal::test
