/*
 * Checks what containers do with cards: making new ones, making saved ones again, refusing a drop,
 * holding them in limbo and finding a place for those that have none. Making a card and taking it
 * in are two steps. Provisioning puts the object under the container, but its stack stays in
 * limbo's model until a stacks manager accepts it. The tests use the real table and limbo, and
 * beside them a bare container with little more than the base class's behaviour. Most results are
 * read straight after the call, as only the drop needs a gesture.
 */
#include "engine/ElementStackSpecification.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/AbstractTokenContainer.h"
#include "tabletop/containers/Limbo.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Ember has a lifetime of 30, which a card saved with a lifetime of 0 must get back. The drop zone
// has to be an element too, since it lies on the table as a card.
std::shared_ptr<Compendium> ContainerContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash");
    content.AddElement("ember").Lifetime = 30;
    content.AddElement("dropzone");
    return content.Build();
}

// A container with only the default rules, dragged from as a window's slot is.
class PlainContainer : public AbstractTokenContainer {
public:
    bool AllowDrag() const override { return true; }
    // The stacks manager is made here, so this has to run before anything asks the container for
    // it.
    void Initialise() override { CreateStacksManager(ElementStacksManager::SLOT); }
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return "plain"; }
};

// Puts the plain container on the table as a panel of its own, next to the containers the table
// brings along.
class TokenContainersSceneTest : public ::testing::Test {
protected:
    TokenContainersSceneTest() : table(ContainerContent()) {
        fw::GameObject* panel = test::Panel("Plain", &table.Table().Owner(), {0, -250}, {300, 200},
                                            fw::Colour::FromBytes(28, 67, 98), 12);
        // The panel is turned and lies away from the table's middle. A card placed by the table's
        // measures instead of the panel's own would therefore miss the zero position and rotation
        // that are expected of it.
        panel->Get<fw::UiRect>()->SetRotation(10);
        plain = panel->AddComponent<PlainContainer>();
        // Called by hand before the first frame, so the stacks manager is ready when a test
        // starts.
        plain->Initialise();
        driver.Frame();
    }

    test::SceneDriver driver;
    test::CardTable table;
    PlainContainer* plain = nullptr;
};

TEST_F(TokenContainersSceneTest, ACardMadeInAContainerSitsAtItsOriginUnturnedAndBelongsToIt) {
    // The stack is held through its interface; the cast to a reference throws if it is not a card
    // token, so a wrong kind fails the test at once.
    auto stack = plain->ProvisionElementStack("ash", 2, Source::Fresh(), "");
    auto& card = dynamic_cast<ElementStackToken&>(*stack);
    EXPECT_EQ(card.Owner().Parent(), &plain->Owner());
    EXPECT_EQ(card.RectTransform().LocalPosition(), (fw::Vec3{0, 0, 0}));
    EXPECT_EQ(card.RectTransform().RotationZ(), 0.0f);
    EXPECT_EQ(card.RectTransform().LocalScale(), (fw::Vec3{1, 1, 1}));
    EXPECT_EQ(card.TokenContainer(), plain);
    // The object's name is put together from Card_ and the element's id.
    EXPECT_EQ(card.Owner().Name(), "Card_ash");
    // Made, not yet taken in: it waits in limbo's stacks model.
    EXPECT_EQ(card.CurrentStacksManager(), &table.TheLimbo().GetElementStacksManager());
    // Although the card's parent is the panel, the panel's own manager does not list it yet.
    EXPECT_THAT(plain->GetElementStacksManager().GetStacks(), IsEmpty());
}

// A saved card comes back with its mutations, illuminations, mark and last
// table place; a saved lifetime of 0 gives back the element's whole life.
TEST_F(TokenContainersSceneTest, ASavedCardIsMadeAgainAsItWas) {
    // The place comes from the first two parts of the location text, 12.5 and -40. The last table
    // place is a value of its own, 30 and -40, and the different x shows that the two are not
    // mixed up.
    ElementStackSpecification saved("ember", 1, "12.5_-40_id", OrderedMap<int>{{"soot", 2}},
                                    OrderedMap<std::string>{{"journal", "A note"}}, 12.5f, true,
                                    TablePosition2{30, -40});
    auto stack = table.Table().ReprovisionExistingElementStack(saved, Source::Existing(), saved.LocationInfo);
    auto& card = dynamic_cast<ElementStackToken&>(*stack);
    EXPECT_EQ(card.RectTransform().LocalPosition(), (fw::Vec3{12.5f, -40, 0}));
    EXPECT_EQ(card.GetCurrentMutations(), (OrderedMap<int>{{"soot", 2}}));
    EXPECT_EQ(card.GetCurrentIlluminations(), (OrderedMap<std::string>{{"journal", "A note"}}));
    EXPECT_FLOAT_EQ(card.LifetimeRemaining(), 12.5f);
    EXPECT_TRUE(card.MarkedForConsumption());
    EXPECT_EQ(card.LastTablePos(), (TablePosition2{30, -40}));

    // A lifetime of 0 stands for none saved, so the ember starts again with its full 30. The table
    // place left at its default reads as 0, 0.
    ElementStackSpecification fresh("ember", 1, "0_0_id", {}, {}, 0.0f, false, TablePosition2{});
    auto again = table.Table().ReprovisionExistingElementStack(fresh, Source::Existing(), fresh.LocationInfo);
    EXPECT_FLOAT_EQ(again->LifetimeRemaining(), 30.0f);
    EXPECT_EQ(again->LastTablePos(), (TablePosition2{0, 0}));
}

// The ash is refused by the ember and the panel has no room beside it, so the card must end under
// its old parent at the exact place it was dragged from.
TEST_F(TokenContainersSceneTest, ACardDroppedOnACardInAContainerThatCannotMakeRoomGoesBack) {
    // This call makes the ember and takes it in at once, unlike provisioning, so the panel's
    // manager counts one stack from here on.
    plain->GetElementStacksManager().AddAndReturnStack("ember", 1, Source::Existing(),
                                                       Context(Context::ActionSource::Loading));
    ElementStackToken& ash = table.Place("ash", 1, {-300, 100});
    driver.Frame();
    driver.Drag(&ash.Owner(), driver.Card("ember"));
    EXPECT_EQ(ash.Owner().Parent(), &table.Table().Owner());
    EXPECT_EQ(ash.RectTransform().AnchoredPosition(), (fw::Vec2{-300, 100}));
    // Still one stack: the ash was not taken in for a moment and left behind in the model.
    EXPECT_THAT(plain->GetElementStacksManager().GetStacks().size(), 1u);
}

TEST_F(TokenContainersSceneTest, LimboHoldsCardsThatBelongNowhereAndLetsNothingBeDraggedOrMerged) {
    Limbo& limbo = table.TheLimbo();
    EXPECT_FALSE(limbo.AllowDrag());
    EXPECT_FALSE(limbo.AllowStackMerge());
    EXPECT_EQ(limbo.GetElementStacksManager().Name(), "Limbo");
    auto stack = limbo.ProvisionElementStack("ash", 1, Source::Fresh(), "");
    // Accepting the stack makes limbo its home in the model. The location text is compared by its
    // first six characters only, as more follows them.
    limbo.GetElementStacksManager().AcceptStack(stack, Context(Context::ActionSource::Unknown));
    EXPECT_EQ(stack->SaveLocationInfo().substr(0, 6), "limbo_");
    EXPECT_FALSE(dynamic_cast<ElementStackToken&>(*stack).AllowsInteraction());
}

// A card that never lay on the table lands on the drop zone, which is made
// where the table's middle is when there is none yet; the next lands right
// of it.
TEST_F(TokenContainersSceneTest, HomelessCardsGatherAtTheDropZoneAndToItsRight) {
    // The card is made in limbo and never accepted by the table, so it has no earlier table place
    // to go back to.
    auto stack = table.TheLimbo().ProvisionElementStack("ash", 1, Source::Fresh(), "");
    auto& card = dynamic_cast<ElementStackToken&>(*stack);
    card.ReturnToTabletop(Context(Context::ActionSource::Unknown));
    // Stops the test when there is no drop zone, because taking the front of an empty list is
    // undefined.
    ASSERT_EQ(table.CardsOnTable("dropzone").size(), 1u);
    ElementStackToken& zone = *table.CardsOnTable("dropzone").front();
    EXPECT_EQ(zone.RectTransform().AnchoredPosition(), (fw::Vec2{0, 0}));
    // The zone is a card made to look and act differently: larger by 1.4 in x and y, exempt from
    // pushing, and with its card face switched off.
    EXPECT_EQ(zone.RectTransform().LocalScale(), (fw::Vec3{1.4f, 1.4f, 1}));
    EXPECT_TRUE(zone.NoPush);
    EXPECT_FALSE(zone.Owner().FindChild("Card")->IsActiveSelf());
    EXPECT_EQ(card.Owner().Parent(), &table.Table().Owner());
    // The first card lies exactly on the zone, at the same 0, 0, and neither moves the other away.
    EXPECT_EQ(card.RectTransform().AnchoredPosition(), (fw::Vec2{0, 0}));

    auto next = table.TheLimbo().ProvisionElementStack("ember", 1, Source::Fresh(), "");
    dynamic_cast<ElementStackToken&>(*next).ReturnToTabletop(Context(Context::ActionSource::Unknown));
    // The zone made for the first card is used again, so there is still just one.
    EXPECT_EQ(table.CardsOnTable("dropzone").size(), 1u);
    const fw::Vec2 nextPlace = dynamic_cast<ElementStackToken&>(*next).RectTransform().AnchoredPosition();
    // Only the direction is fixed: further right in the same row. The exact distance is left open.
    EXPECT_GT(nextPlace.x, 0.0f);
    EXPECT_EQ(nextPlace.y, 0.0f);
}

} // namespace
} // namespace kestal
