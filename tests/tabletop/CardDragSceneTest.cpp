/*
 * Drives cards on a real scene with simulated fingers and mouse buttons and checks where each card
 * ends up. The fixture lays out the cards and an overlay banner and records drag changes; a test
 * then moves a pointer through the driver and reads the result from the table, the recorded
 * sounds, the notifier and the static drag state in DraggableToken. Points on the table are turned
 * into screen points first, since the driver works on the screen. A test that makes several drags
 * clears the recordings where it needs to see only the later ones.
 */
#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/CardTemplate.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/AbstractTokenContainer.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace kestal {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Pointer = test::SceneDriver::Pointer;

// Ash has no lifetime, so equal ash cards can merge, while the lifetime of ember is what keeps two
// embers apart in the merging test.
std::shared_ptr<Compendium> DragContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash", {{"heat", 1}});
    content.AddElement("ember").Lifetime = 10;
    content.AddElement("dropzone");
    return content.Build();
}

// A place off the table that takes cards and lets them be dragged out, as a
// slot of a window does; a card dropped on a card here goes back.
class SlotLikeContainer : public AbstractTokenContainer {
public:
    bool AllowDrag() const override { return true; }
    // Must be called before the container is asked for its stacks manager, which is made here.
    void Initialise() override { CreateStacksManager(ElementStacksManager::STORAGE); }
    std::string GetSaveLocationInfoForDraggable(DraggableToken&) override { return "slot_storage"; }
};

// Three cards of ash on a stack at the left, one ember on the right, an
// overlay panel at the top that takes no drop, and the drag state recorded.
class CardDragSceneTest : public ::testing::Test {
protected:
    CardDragSceneTest() : table(DragContent()) {
        stack = &table.Place("ash", 3, {-300, 0});
        ember = &table.Place("ember", 1, {300, 0});
        fw::GameObject* hud = test::OverlayCanvas("Hud");
        // The higher order lifts this canvas over those of a lower one, so a release on the banner
        // meets the banner and not the table beneath it.
        hud->Get<fw::Canvas>()->sortOrder = 1;
        test::Panel("Banner", hud, {0, 320}, {1280, 80}, fw::Colour::FromBytes(20, 20, 24, 200));
        dragStates =
            DraggableToken::onChangeDragState().Connect([this](bool on) { dragStateChanges.push_back(on); });
        driver.Frame();
    }

    // The screen point of a point of the table.
    fw::Vec2 OnScreen(fw::Vec2 tablePoint) const {
        // Goes from the table's own space through world space to the screen, so a test can name a
        // target in the same units as the anchored position it checks afterwards.
        const fw::UiRect& rect = *table.Table().Get<fw::UiRect>();
        return rect.WorldToScreen(rect.LocalToWorld().TransformPoint(fw::Vec3(tablePoint)));
    }
    // Needs Hud/Banner to be in the scene and on screen, as both results are dereferenced
    // directly.
    fw::Vec2 Banner() const { return *driver.ScreenPoint(*driver.Find("Hud/Banner")); }
    fw::Vec2 Badge(const ElementStackToken& card) const {
        return *driver.ScreenPoint(*card.Owner().FindChild("Badge"));
    }
    // The sounds played, leaving out the hover of every card touched.
    std::vector<std::string> Played() const {
        std::vector<std::string> played;
        for (const std::string& sound : table.sounds->played)
            if (sound != "TokenHover")
                played.push_back(sound);
        return played;
    }
    // Keeps the order of CardsOnTable, so an expectation of 2, 1 also says which stack comes
    // first.
    std::vector<int> Quantities(const std::string& elementId) const {
        std::vector<int> quantities;
        for (const ElementStackToken* card : table.CardsOnTable(elementId))
            quantities.push_back(card->Quantity());
        return quantities;
    }

    // Declared before the table, so it is constructed first and destroyed after it.
    test::SceneDriver driver;
    test::CardTable table;
    ElementStackToken* stack = nullptr;
    ElementStackToken* ember = nullptr;
    std::vector<bool> dragStateChanges;
    // Declared last, so it is destroyed first, while the vector its handler writes to still
    // exists.
    fw::Connection dragStates;
};

// Follows one card through a whole cycle: three become two plus one in the air, then 2 and 1 on
// the table, then 3 again once the single card is dropped on the others.
TEST_F(CardDragSceneTest, ADragTakesOneCardOffAStackAndLaysItWhereItIsLetGoThenMergesBack) {
    driver.DragAndHold(&stack->Owner(), OnScreen({-50, -150}), Pointer::Finger());
    ElementStackToken* held = dynamic_cast<ElementStackToken*>(DraggableToken::itemBeingDragged.Get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Quantity(), 1);
    // The held card hangs on the drag layer and no longer counts as on the table, so the last ash
    // there is the stack of two it came from.
    EXPECT_EQ(held->originStack.Get(), table.CardsOnTable("ash").back());
    EXPECT_EQ(held->Owner().Parent(), &table.DragLayer());
    EXPECT_THAT(table.tabletopManager->nonSaveable, Contains(NonSaveableType::Drag));

    driver.Release(Pointer::Finger());
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    EXPECT_THAT(dragStateChanges, ElementsAre(true, false));
    EXPECT_THAT(table.tabletopManager->nonSaveable, IsEmpty());
    EXPECT_THAT(Played(), ElementsAre("CardPickup", "CardDrop"));
    // The dropped card joined the table anew, after the two left behind.
    EXPECT_THAT(Quantities("ash"), ElementsAre(2, 1));
    EXPECT_EQ(held->Owner().Parent(), &table.Table().Owner());
    // Allows one unit of error, as the target went to screen coordinates and back.
    EXPECT_NEAR((held->RectTransform().AnchoredPosition() - fw::Vec2{-50, -150}).Magnitude(), 0.0f, 1.0f);
    EXPECT_EQ(held->RectTransform().AnchoredPosition3D().z, 0.0f);
    EXPECT_TRUE(held->Get<fw::CanvasGroup>()->blocksRaycasts);

    // Forgets the first drag's sounds, so the expectation below sees only the merge.
    table.sounds->played.clear();
    // Looks the remaining stack up again instead of using the fixture's pointer, since after a
    // split it is the table that tells which card stayed behind.
    driver.Drag(&held->Owner(), &table.CardsOnTable("ash").front()->Owner());
    EXPECT_THAT(Quantities("ash"), ElementsAre(3));
    EXPECT_THAT(Played(), ElementsAre("CardPickup", "CardPutOnStack"));
}

// The total staying at a single stack of 3 shows that nothing was split off; a plain drag would
// have left 2 and 1. The position then shows that the stack really moved.
TEST_F(CardDragSceneTest, TheBadgeOrShiftTakesTheWholeStackAndTheRightButtonNothing) {
    // A finger on the badge: the only way to take a stack on a phone.
    driver.Drag(Badge(*stack), OnScreen({-300, -250}), Pointer::Finger());
    EXPECT_THAT(Quantities("ash"), ElementsAre(3));
    // The card keeps the grip: the badge, not the card's middle, lies under the finger.
    const fw::Vec2 gripped = fw::Vec2{-300, -250} - CardTemplate::BadgeCentre;
    EXPECT_NEAR((stack->RectTransform().AnchoredPosition() - gripped).Magnitude(), 0.0f, 1.0f);

    driver.Drag(&stack->Owner(), OnScreen({0, 250}), Pointer::LeftMouse().WithShift());
    EXPECT_THAT(Quantities("ash"), ElementsAre(3));
    EXPECT_NEAR((stack->RectTransform().AnchoredPosition() - fw::Vec2{0, 250}).Magnitude(), 0.0f, 1.0f);

    // The two drags above recorded their own changes, which would hide whether the right button
    // starts one.
    dragStateChanges.clear();
    const fw::Vec2 before = stack->RectTransform().AnchoredPosition();
    driver.Drag(&stack->Owner(), OnScreen({200, -250}), Pointer::RightMouse());
    EXPECT_THAT(dragStateChanges, IsEmpty());
    EXPECT_EQ(stack->RectTransform().AnchoredPosition(), before);
    EXPECT_THAT(Quantities("ash"), ElementsAre(3));
}

// Two reasons not to merge, told apart by the notifier: a differing mutation is silent, while a
// card with a lifetime dropped on its twin explains itself.
TEST_F(CardDragSceneTest, CardsWithOtherMutationsOrALifetimeDoNotMergeAndAFadingTwinSaysWhy) {
    ElementStackToken& marked = table.Place("ash", 1, {0, 200});
    marked.SetMutation("soot", 1, false);
    driver.Drag(&marked.Owner(), &stack->Owner());
    EXPECT_THAT(Quantities("ash"), ElementsAre(3, 1));
    // The card that did not merge takes the place of the one it was dropped on, so it lies where
    // the stack was.
    EXPECT_NEAR((marked.RectTransform().AnchoredPosition() - fw::Vec2{-300, 0}).Magnitude(), 0.0f, 1.0f);
    EXPECT_THAT(table.notifier->notifications, IsEmpty());

    ElementStackToken& other = table.Place("ember", 1, {300, 250});
    driver.Drag(&other.Owner(), &ember->Owner());
    EXPECT_THAT(Quantities("ember"), ElementsAre(1, 1));
    EXPECT_THAT(table.notifier->notifications,
                ElementsAre("These Will Not Stack|A fading card cannot be stacked with a fresh one."));
}

// Covers both ways back. A card split off a stack merges into it again, so the count returns to 3,
// and a card that was alone has no stack to join and returns to its position.
TEST_F(CardDragSceneTest, ACardLetGoWhereNothingTakesItGoesBackIntoItsStackOrToItsPlace) {
    driver.Drag(&stack->Owner(), Banner());
    EXPECT_THAT(Quantities("ash"), ElementsAre(3));
    EXPECT_THAT(Played(), ElementsAre("CardPickup", "CardDragFail"));

    driver.Drag(&ember->Owner(), Banner(), Pointer::Finger());
    EXPECT_EQ(ember->Owner().Parent(), &table.Table().Owner());
    // Compared exactly, unlike a drop: the old position is restored, not worked out from the
    // pointer.
    EXPECT_EQ(ember->RectTransform().AnchoredPosition(), (fw::Vec2{300, 0}));
    EXPECT_FALSE(ember->IsInAir);
}

// The container is a child of the table but manages its own stacks, so a failed drag must restore
// the parent, the sibling index, the local position and the container together.
TEST_F(CardDragSceneTest, ACardFromASlotGoesBackToItsExactParentPlaceAndOrder) {
    fw::GameObject* slot = test::Panel("Slot", &table.Table().Owner(), {0, -200}, {300, 200},
                                       fw::Colour::FromBytes(28, 67, 98), 12);
    auto* container = slot->AddComponent<SlotLikeContainer>();
    container->Initialise();
    for (const char* id : {"ash", "ember"})
        container->GetElementStacksManager().AddAndReturnStack(id, 1, Source::Existing(),
                                                               Context(Context::ActionSource::Loading));
    // Ash was added first, so child 1 is the ember.
    auto* slotted = slot->Child(1)->Get<ElementStackToken>();
    ASSERT_NE(slotted, nullptr);
    // A position of its own choosing, so that a return to a default place would show.
    slotted->RectTransform().SetLocalPosition({60, 10, 0});
    driver.Frame();

    driver.Drag(&slotted->Owner(), Banner(), Pointer::Finger());
    EXPECT_EQ(slotted->Owner().Parent(), slot);
    EXPECT_EQ(slotted->Owner().SiblingIndex(), 1);
    EXPECT_EQ(slotted->RectTransform().LocalPosition(), (fw::Vec3{60, 10, 0}));
    EXPECT_EQ(slotted->TokenContainer(), container);
}

// Loses the touch in two ways, by a cancel and by the app going to the background; each must end
// the drag as a failed drop does, with no later release to rely on.
TEST_F(CardDragSceneTest, ATouchLostMidDragEndsTheDragWithTheCardBackWhereItBelongs) {
    driver.DragAndHold(&stack->Owner(), OnScreen({0, -200}), Pointer::Finger());
    driver.Cancel(Pointer::Finger());
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    EXPECT_THAT(Quantities("ash"), ElementsAre(3));
    EXPECT_THAT(table.tabletopManager->nonSaveable, IsEmpty());

    driver.DragAndHold(&ember->Owner(), OnScreen({0, 200}), Pointer::Finger());
    driver.SendToBackground();
    driver.BringToForeground();
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    EXPECT_EQ(ember->RectTransform().AnchoredPosition(), (fw::Vec2{300, 0}));
    // One pair for each drag: every start has its end, so listeners are not left believing a card
    // is still held.
    EXPECT_THAT(dragStateChanges, ElementsAre(true, false, true, false));
    // Nothing stays held: the next drag starts.
    driver.Drag(&ember->Owner(), OnScreen({0, 200}), Pointer::Finger());
    EXPECT_NEAR((ember->RectTransform().AnchoredPosition() - fw::Vec2{0, 200}).Magnitude(), 0.0f, 1.0f);
}

// The empty list of drag changes shows that a tap does not start a drag even for a moment, which
// the quantities alone could not tell.
TEST_F(CardDragSceneTest, ATapShowsTheCardAndPicksNothingUp) {
    driver.Tap(&stack->Owner(), Pointer::Finger());
    EXPECT_THAT(table.notifier->detailsShown, ElementsAre("ash"));
    EXPECT_THAT(dragStateChanges, IsEmpty());
    EXPECT_THAT(Quantities("ash"), ElementsAre(3));
    // A second tap soon after is a double tap: the details close.
    driver.DoubleTap(&ember->Owner(), Pointer::Finger());
    EXPECT_EQ(table.notifier->detailsHidden, 1);
}

// The card tilts with the speed of the hand; a slow hand leaves it upright.
TEST_F(CardDragSceneTest, AFastHandWobblesTheCardAndASlowOneDoesNot) {
    driver.Press(&ember->Owner(), Pointer::Finger());
    // The arrow reaches into the optional point and operator+ shifts it 30 to the right; spread
    // over 25 steps that is about one pixel a step.
    driver.MoveTo(driver.ScreenPoint(ember->Owner())->operator+(fw::Vec2{30, 0}), Pointer::Finger(), 25);
    EXPECT_EQ(ember->RectTransform().RotationZ(), 0.0f);
    // Crosses several hundred units in 3 steps, fast enough to tilt the card.
    driver.MoveTo(OnScreen({0, -250}), Pointer::Finger(), 3);
    EXPECT_NE(ember->RectTransform().RotationZ(), 0.0f);
    // The tilt may go to either side, so only its size is bounded.
    EXPECT_LE(std::abs(ember->RectTransform().RotationZ()), 10.0f);
    driver.Release(Pointer::Finger());
    EXPECT_EQ(ember->RectTransform().RotationZ(), 0.0f);
}

// With the mode on, a mouse click starts a drag that outlives the button, the card follows the
// pointer, and the next click drops it. A finger keeps its usual meaning and shows the details.
TEST_F(CardDragSceneTest, InStickyModeAMouseClickPicksACardUpAndTheNextPutsItDownButATapNever) {
    DraggableToken::stickyDragMode = true;
    driver.Tap(&ember->Owner(), Pointer::Finger());
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    EXPECT_THAT(table.notifier->detailsShown, ElementsAre("ember"));

    driver.Frames(30); // past a double click
    driver.Tap(&ember->Owner());
    EXPECT_EQ(DraggableToken::itemBeingDragged.Get(), ember);
    driver.MoveTo(OnScreen({100, -200}), Pointer::LeftMouse(), 4);
    // While held, the card hangs on the drag layer, so its world position is checked; its anchored
    // position is meaningful for the table again only after it is put down.
    EXPECT_NEAR((ember->RectTransform().WorldPosition().XY() - fw::Vec2{100, -200}).Magnitude(), 0.0f, 1.0f);
    driver.Tap(OnScreen({100, -200}));
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    EXPECT_EQ(ember->Owner().Parent(), &table.Table().Owner());
    EXPECT_NEAR((ember->RectTransform().AnchoredPosition() - fw::Vec2{100, -200}).Magnitude(), 0.0f, 1.0f);

    // Put down on a twin, it merges.
    ElementStackToken& single = table.Place("ash", 1, {300, 250});
    driver.Frame();
    driver.Tap(&single.Owner());
    driver.MoveTo(&stack->Owner(), Pointer::LeftMouse(), 4);
    driver.Tap(&stack->Owner());
    EXPECT_THAT(Quantities("ash"), ElementsAre(4));
}

} // namespace
} // namespace kestal
