/*
 * Exercises a stacks manager that adds, reduces, moves and purges stacks of cards for one
 * container, and the catalogue it reports to. The fixture's table enforces uniqueness; storage
 * containers serve where that rule is off or a second owner is needed. A stack belongs to one
 * manager at a time, and retiring it takes it out of that manager's list. Managers join the
 * catalogue when constructed and leave it when destroyed, and the catalogue passes changes on to
 * its subscribers.
 */
#include "engine/ElementStacksManager.h"

#include "content/services/Registry.h"
#include "tests/support/RulesTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using test::ContainerKind;
using ::testing::ElementsAre;

const Context Effect(Context::ActionSource::SituationEffect);

class ElementStacksManagerTest : public test::RulesTest {
protected:
    // The elements differ in the trait each test needs: carrier has x only as an aspect, tome is
    // unique by itself, lamp and candle exclude each other through a shared group, and reason
    // decays into fatigue. They are added before BuildContent, and the table is made after it.
    void SetUp() override {
        content.AddElement("x");
        content.AddElement("carrier", {{"x", 1}});
        content.AddElement("tome", {{"text", 1}}).Unique = true;
        content.AddElement("lamp").UniquenessGroup = "light";
        content.AddElement("candle").UniquenessGroup = "light";
        Element& reason = content.AddElement("reason");
        reason.Lifetime = 10;
        reason.DecayTo = "fatigue";
        content.AddElement("fatigue");
        content.AddElement("ash").Lifetime = 5;
        BuildContent();
        table = MakeContainer(ContainerKind::Table);
    }

    ElementStacksManager& Manager() { return table->GetElementStacksManager(); }
    std::shared_ptr<IElementStack> Add(const std::string& id, int quantity) {
        return Manager().AddAndReturnStack(id, quantity, Source::Existing(), Effect);
    }

    std::unique_ptr<test::FakeTokenContainer> table;
};

TEST_F(ElementStacksManagerTest, ReduceTakesFirstStacksFirstAndReturnsTheCardsLeft) {
    auto first = Add("x", 3);
    auto second = Add("x", 4);
    // The result is the total plus the change: 3 + 4 - 5 = 2. The first stack gives all 3 of its
    // cards and the second gives the other 2.
    EXPECT_EQ(Manager().ReduceElement("x", -5, Effect), 2);
    EXPECT_TRUE(first->Defunct());
    EXPECT_EQ(second->Quantity(), 2);
    EXPECT_EQ(Manager().GetCurrentElementQuantity("x"), 2);
}

TEST_F(ElementStacksManagerTest, ReduceReportsTheShortfall) {
    Add("x", 2);
    // Too few cards is no error: 2 - 5 = -3, and the negative result tells the caller that 3 cards
    // could not be taken.
    EXPECT_EQ(Manager().ReduceElement("x", -5, Effect), -3);
    EXPECT_TRUE(Manager().GetStacks().empty());
}

TEST_F(ElementStacksManagerTest, AspectCarrierIsReducedButNotCountedAsTheElement) {
    auto carrier = Add("carrier", 1);
    EXPECT_EQ(Manager().GetCurrentElementQuantity("x"), 0);
    // Counting goes by element id, but reducing also accepts a card that merely carries x as an
    // aspect, so a count of 0 doesn't mean a reduction has nothing to take.
    Manager().ModifyElementQuantity("x", -1, Source::Existing(), Effect);
    EXPECT_TRUE(carrier->Defunct());
}

TEST_F(ElementStacksManagerTest, ZeroChangeDoesNothingWhileIncreaseAndReduceRefuseIt) {
    Add("x", 1);
    Manager().ModifyElementQuantity("x", 0, Source::Existing(), Effect);
    EXPECT_EQ(Manager().GetCurrentElementQuantity("x"), 1);
    try {
        Manager().IncreaseElement("x", 0, Source::Fresh(), Effect);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Tried to call IncreaseElement for x with a <=0 change (0)");
    }
    try {
        Manager().ReduceElement("x", 1, Effect);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Tried to call ReduceElement for x with a >=0 change (1)");
    }
}

TEST_F(ElementStacksManagerTest, UniqueCardRetiresTheOlderCopy) {
    auto older = Add("tome", 1);
    auto newer = Add("tome", 1);
    EXPECT_EQ(std::dynamic_pointer_cast<test::FakeElementStack>(older)->RetiredWith(), CardVFX::CardHide);
    EXPECT_FALSE(newer->Defunct());
    EXPECT_THAT(Manager().GetStacks(), ElementsAre(newer));
}

TEST_F(ElementStacksManagerTest, UniquenessGroupRetiresEveryOtherMember) {
    // Neither element is marked Unique; the shared group alone makes the newcomer push out the
    // other.
    auto lamp = Add("lamp", 1);
    auto candle = Add("candle", 1);
    EXPECT_TRUE(lamp->Defunct());
    EXPECT_THAT(Manager().GetStacks(), ElementsAre(candle));
}

TEST_F(ElementStacksManagerTest, ManagersThatDoNotEnforceKeepDuplicates) {
    auto storage = MakeContainer(ContainerKind::Storage);
    auto& manager = storage->GetElementStacksManager();
    manager.AddAndReturnStack("tome", 1, Source::Existing(), Effect);
    manager.AddAndReturnStack("tome", 1, Source::Existing(), Effect);
    EXPECT_EQ(manager.GetStacks().size(), 2u);
}

TEST_F(ElementStacksManagerTest, DecayingStackArrivesAsSingleCards) {
    Add("reason", 3);
    const auto stacks = Manager().GetStacks();
    ASSERT_EQ(stacks.size(), 3u);
    for (const auto& stack : stacks)
        EXPECT_EQ(stack->Quantity(), 1);
    EXPECT_EQ(Manager().GetCurrentElementQuantity("reason"), 3);
}

TEST_F(ElementStacksManagerTest, MovingAStackLeavesTheOldManager) {
    auto stack = Add("x", 2);
    auto storage = MakeContainer(ContainerKind::Storage);
    // AcceptStack does the whole move: the caller doesn't remove the stack from the table first.
    storage->GetElementStacksManager().AcceptStack(stack, Effect);
    EXPECT_TRUE(Manager().GetStacks().empty());
    EXPECT_THAT(storage->GetElementStacksManager().GetStacks(), ElementsAre(stack));
    EXPECT_FALSE(stack->IsFront());
}

TEST_F(ElementStacksManagerTest, PurgeWithoutDecayTargetRemovesUpToTheLimit) {
    Add("x", 2);
    Add("x", 2);
    // The limit counts cards, not stacks: of 2 + 2 it takes 3 and leaves 1. The result is not the
    // number left, since the zero limit below returns 0 with one card still there.
    EXPECT_EQ(Manager().PurgeElement(*compendium->GetElementById("x"), 3), 1);
    EXPECT_EQ(Manager().GetCurrentElementQuantity("x"), 1);
    EXPECT_EQ(Manager().PurgeElement(*compendium->GetElementById("x"), 0), 0);
    EXPECT_EQ(Manager().GetCurrentElementQuantity("x"), 1);
}

TEST_F(ElementStacksManagerTest, PurgeRetiresWithTheLightEffect) {
    auto stack = Add("x", 1);
    Manager().PurgeElement(*compendium->GetElementById("x"), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<test::FakeElementStack>(stack)->RetiredWith(), CardVFX::CardLight);
}

TEST_F(ElementStacksManagerTest, PurgeWithDecayTargetTurnsCardsIntoIt) {
    Add("reason", 3);
    // With a decay target, purged cards are replaced one for one: 2 of the 3 become fatigue, and
    // the limit leaves the third as it was.
    EXPECT_EQ(Manager().PurgeElement(*compendium->GetElementById("reason"), 2), 0);
    EXPECT_EQ(Manager().GetCurrentElementQuantity("reason"), 1);
    EXPECT_EQ(Manager().GetCurrentElementQuantity("fatigue"), 2);
}

TEST_F(ElementStacksManagerTest, QueriesSeeDefunctStacksButGetStacksDoesNot) {
    auto gone = Add("x", 2);
    Add("carrier", 1);
    gone->Retire(CardVFX::None);
    // A retired stack has left its manager, so hold one that stays listed.
    EXPECT_EQ(Manager().GetStacks().size(), 1u);
    // This 1 is the carrier's aspect; the two retired x cards add nothing.
    EXPECT_EQ(Manager().GetTotalAspects(true).AspectValue("x"), 1);
    EXPECT_EQ(Manager().GetCurrentElementTotals(), (OrderedMap<int>{{"carrier", 1}}));
}

TEST_F(ElementStacksManagerTest, StacksLeavingInARowKeepTheOthersInOrderAndOneTakenBackComesLast) {
    std::vector<std::shared_ptr<IElementStack>> stacks;
    for (int i = 0; i < 5; ++i)
        stacks.push_back(Add("x", 1));
    stacks[1]->Retire(CardVFX::None);
    stacks[3]->Retire(CardVFX::None);
    // This stack already left on retiring, so removing it again must change nothing. The vector
    // still owns it, which keeps the raw pointer valid.
    Manager().RemoveStack(stacks[3].get());
    EXPECT_EQ(Manager().GetCurrentElementQuantity("x"), 3);
    EXPECT_THAT(Manager().GetStacks(), ElementsAre(stacks[0], stacks[2], stacks[4]));

    // Accepting a stack the manager already holds moves it to the end, and a second call doesn't
    // list it twice.
    Manager().AcceptStack(stacks[2], Effect);
    Manager().AcceptStack(stacks[2], Effect);
    EXPECT_THAT(Manager().GetStacks(), ElementsAre(stacks[0], stacks[4], stacks[2]));
}

class CountingSubscriber : public IStacksChangeSubscriber {
public:
    void NotifyStacksChanged() override { ++count; }
    int count = 0;
};

TEST_F(ElementStacksManagerTest, SubscriberTwiceIsNotifiedOncePerChange) {
    CountingSubscriber subscriber;
    catalogue->Subscribe(&subscriber);
    catalogue->Subscribe(&subscriber);
    catalogue->NotifyStacksChanged();
    EXPECT_EQ(subscriber.count, 1);
}

TEST_F(ElementStacksManagerTest, ManagersRegisterAndLeaveTheCatalogue) {
    // Counted relative to this value because the fixture's table is registered too. Leaving the
    // inner scope destroys the storage container, and its manager goes with it.
    const auto before = catalogue->GetRegisteredStackManagers().size();
    {
        auto storage = MakeContainer(ContainerKind::Storage);
        EXPECT_EQ(catalogue->GetRegisteredStackManagers().size(), before + 1);
    }
    EXPECT_EQ(catalogue->GetRegisteredStackManagers().size(), before);
}

TEST_F(ElementStacksManagerTest, NotifyingWithoutACatalogueThrows) {
    // A null entry still lets a manager be constructed; the failure comes only when it tries to
    // notify. With the registry reset, as in the next test, construction itself throws.
    Registry().Register<StackManagersCatalogue>(nullptr);
    auto orphan = MakeContainer(ContainerKind::Storage);
    try {
        orphan->GetElementStacksManager().NotifyStacksChanged();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "StacksManager is trying to notify the catalogue, but there's no catalogue! - for "
                     "stacksmanager storage");
    }
}

TEST_F(ElementStacksManagerTest, ConstructingWithoutACatalogueFails) {
    Registry::ResetForTests();
    EXPECT_THROW(MakeContainer(ContainerKind::Storage), RegistryException);
}

} // namespace
} // namespace kestal
