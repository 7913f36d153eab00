/*
 * Drives the slot side of a situation window through a scene and checks what the player would see.
 * Most tests drop the lantern into the fire's slot, let time pass, then check the child slots,
 * their grid and where the cards end up. Others start a recipe, or hand one straight to the
 * ongoing slot manager, and check its slot, countdown, stored cards and decks. The last test
 * checks the countdown's fill as plain arithmetic. Time matters throughout: a single frame shows
 * slots still hiding, while half a second lets them finish.
 */
#include "content/language/TimeStrings.h"
#include "content/model/Recipe.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/aspects/ElementFrame.h"
#include "situations/slots/DeckEffectView.h"
#include "situations/slots/OngoingSlotManager.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/SlotGridManager.h"
#include "situations/slots/StartingSlotsManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/situations/SlotsSceneTest.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/WorkshopContent.h"
#include "viewkit/UIStyle.h"

#include <cmath>
#include <gmock/gmock.h>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Pointer = test::SceneDriver::Pointer;

constexpr const char* Primary = "Fire - fire";
constexpr fw::Vec2 OnTheTable{-450, -100};

using test::SlotSpec;

// The workshop, with a lantern that opens four slots in its fire.
std::shared_ptr<Compendium> WorkshopContent() {
    test::CompendiumBuilder content;
    test::AddWorkshop(content, {SlotSpec("wick"), SlotSpec("oil"), SlotSpec("glass"), SlotSpec("hook")});
    content.AddElement("coal", {{"heat", 1}});
    return content.Build();
}

class SlotManagersSceneTest : public test::SlotsSceneTest {
protected:
    SlotManagersSceneTest() : SlotsSceneTest(WorkshopContent(), "work") {}

    // Keeps the order of GetRecipeSlots, so tests that compare with ElementsAre check the order of
    // the slots as well as their names. A slot that is still hiding is already missing from this
    // list, though Slot can still find it.
    std::vector<std::string> StartingSlotNames() const {
        std::vector<std::string> names;
        for (const auto& slot : window->Starting().GetRecipeSlots()) {
            names.push_back(slot->Owner().Name());
        }
        return names;
    }
    fw::Vec2 PositionOf(const RecipeSlot& slot) const {
        return slot.Owner().Get<fw::UiRect>()->AnchoredPosition();
    }
    SlotGridManager& Grid() const { return *window->Starting().gridManager; }
    // The lantern from the table into the fire, and its slots settled.
    ElementStackToken& DropLantern() {
        ElementStackToken& lantern = table.Place("lantern", 1, OnTheTable);
        driver.Drag(&lantern.Owner(), &Slot(Primary)->Owner(), Pointer::Finger());
        driver.AdvanceGameTime(0.5);
        return lantern;
    }
};

// --- The starting slots and their grid ---------------------------------------

TEST_F(SlotManagersSceneTest, ALoneSlotStandsJustRightOfTheGridsMiddle) {
    EXPECT_THAT(StartingSlotNames(), ElementsAre(Primary));
    EXPECT_EQ(Grid().Width(), test::SlotsWindowDouble::SlotsWidth);
    // With one row the grid is 244 high and the slot's y is half of that, -122.
    EXPECT_EQ(PositionOf(*Slot(Primary)), (fw::Vec2{325, -122}));
    EXPECT_EQ(Grid().Height(), 244.0f);
}

// A 640 wide grid of 140 wide slots takes four a row at a pitch of 155.
TEST_F(SlotManagersSceneTest, ACardsChildSlotsJoinTheGridInRowsAndWidenTheWindow) {
    DropLantern();
    // An assertion rather than an expectation, because the loop below indexes the five places by
    // slot number and must not run with another count.
    ASSERT_THAT(StartingSlotNames(),
                ElementsAre(Primary, "childslot of lantern - wick", "childslot of lantern - oil",
                            "childslot of lantern - glass", "childslot of lantern - hook"));
    EXPECT_EQ(Grid().numPerRow, 4);
    EXPECT_EQ(Grid().slotSpacing, 155.0f);
    // Four slots step right by the pitch: 90, 245, 400, 555. A fifth would need x 710, past the
    // width of 640, so it wraps to 90 and drops by 236, from -122 to -358. The same 236 takes the
    // height from 244 to 480.
    const std::vector<fw::Vec2> places{{90, -122}, {245, -122}, {400, -122}, {555, -122}, {90, -358}};
    const auto slots = window->Starting().GetRecipeSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(PositionOf(*slots[i]), places[i]) << slots[i]->Owner().Name();
    }
    EXPECT_EQ(Grid().Height(), 480.0f);
    EXPECT_TRUE(window->wide);
    // Two rows are taller than the view, so the grid scrolls.
    EXPECT_TRUE(Grid().scrollRect->vertical);
}

TEST_F(SlotManagersSceneTest, TakingTheCardOutByHandRetiresItsChildSlotsAfterTheirHideClip) {
    ElementStackToken& lantern = DropLantern();
    // A card in a child slot shows what happens to the contents when the slot itself goes away.
    ElementStackToken& ash = PutInSlot("ash", 1, "childslot of lantern - wick");
    driver.Drag(&lantern.Owner(), fw::Vec2{200, 500}, Pointer::Finger());
    // One frame is enough to handle the drop but too short for the hide clip, so the next checks
    // see the slot between the two.
    driver.Frame();

    RecipeSlot* wick = Slot("childslot of lantern - wick");
    ASSERT_NE(wick, nullptr) << "still hiding";
    // Defunct slots leave the list at once, while the object stays until its clip ends.
    EXPECT_TRUE(wick->Defunct());
    EXPECT_THAT(StartingSlotNames(), ElementsAre(Primary));
    // The ash is back on the table before its slot is gone. The cast makes both sides the same
    // base pointer type for the comparison.
    EXPECT_EQ(ash.TokenContainer(), static_cast<ITokenContainer*>(&table.Table()));
    driver.AdvanceGameTime(0.5);
    EXPECT_EQ(Slot("childslot of lantern - wick"), nullptr);
    EXPECT_EQ(OnTable("ash"), 1);
    EXPECT_TRUE(ash.shadow->IsActiveSelf()) << "a card back on the table lies on it again";
    EXPECT_EQ(OnTable("lantern"), 1);
    // With the children gone the layout returns to its single row, so the position, height and
    // scrolling are those of a lone slot again.
    EXPECT_EQ(PositionOf(*Slot(Primary)), (fw::Vec2{325, -122}));
    EXPECT_EQ(Grid().Height(), 244.0f);
    EXPECT_FALSE(Grid().scrollRect->vertical);
}

// A window closed while its slots hide leaves no half-hidden slot behind.
TEST_F(SlotManagersSceneTest, ASlotSwitchedOffWhileItHidesIsRetired) {
    ElementStackToken& lantern = DropLantern();
    driver.Drag(&lantern.Owner(), fw::Vec2{200, 500}, Pointer::Finger());
    // Hiding the window comes before the clip can finish, and only one frame follows. The slot's
    // removal therefore can't depend on the clip reaching its end.
    window->Hide(true);
    driver.Frame();
    EXPECT_EQ(Slot("childslot of lantern - wick"), nullptr);
    EXPECT_NE(Slot(Primary), nullptr);
}

// A card a greedy slot takes is not the player's doing: its slots stay
// until the player empties the slot.
TEST_F(SlotManagersSceneTest, ACardTakenByTheGameLeavesItsChildSlots) {
    ElementStackToken& lantern = DropLantern();
    // Moves the stack through the table's manager with a greedy source instead of dragging it,
    // since the source in the context is what tells this move from one by hand.
    table.Table().GetElementStacksManager().AcceptStack(lantern.SharedStack(),
                                                        Context(Context::ActionSource::GreedySlot));
    driver.AdvanceGameTime(0.5);
    // Five are the primary slot and the lantern's four children.
    EXPECT_THAT(StartingSlotNames(), SizeIs(5));
}

TEST_F(SlotManagersSceneTest, StartingARecipeStoresTheCardsOfEverySlotAndDropsTheChildSlots) {
    ElementStackToken& lantern = DropLantern();
    ElementStackToken& ash = PutInSlot("ash", 1, "childslot of lantern - wick");
    situation->AttemptActivateRecipe();
    driver.AdvanceGameTime(0.5);

    // Both the lantern and the ash from its child slot are stored, so they share one container
    // that isn't the table.
    EXPECT_THAT(window->GetStoredStacks(), SizeIs(2));
    EXPECT_EQ(lantern.TokenContainer(), ash.TokenContainer());
    EXPECT_NE(ash.TokenContainer(), static_cast<ITokenContainer*>(&table.Table()));
    EXPECT_EQ(OnTable("ash"), 0);
    EXPECT_EQ(Slot("childslot of lantern - wick"), nullptr);
    EXPECT_THAT(StartingSlotNames(), ElementsAre(Primary));
}

// --- The running recipe ------------------------------------------------------

TEST_F(SlotManagersSceneTest, ARunningRecipeShowsItsSlotCountdownStoredCardsAndDecks) {
    PutInSlot("ash", 1, Primary);
    situation->AttemptActivateRecipe();
    // Fifteen seconds leave another fifteen to run, which gives the half-filled bar and the text
    // for 15 checked below.
    heart->AdvanceTime(15);
    driver.Frame();

    OngoingSlotManager& ongoing = window->Ongoing();
    ASSERT_THAT(ongoing.GetAllSlots(), SizeIs(1));
    EXPECT_EQ(ongoing.OngoingSlot()->GoverningSlotSpecification()->Id, "tend");
    EXPECT_NEAR(ongoing.countdownBar->FillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(ongoing.countdownText->GetText(), TimeStrings::MakeTimeString(15));
    EXPECT_THAT(ongoing.storedCardsLayout->GetAllInChildren<ElementFrame>(), SizeIs(1));

    fw::GameObject* embers = driver.Find("DeckEffectView - embers - 1");
    fw::GameObject* smoke = driver.Find("DeckEffectView - smoke - 2");
    ASSERT_NE(embers, nullptr);
    ASSERT_NE(smoke, nullptr);
    // A single draw hides the number, so embers shows none while smoke, drawn twice, shows 2.
    EXPECT_FALSE(embers->Get<DeckEffectView>()->deckQuantity->Owner().IsActiveSelf());
    EXPECT_TRUE(smoke->Get<DeckEffectView>()->deckQuantity->Owner().IsActiveSelf());
    EXPECT_EQ(smoke->Get<DeckEffectView>()->deckQuantity->GetText(), "2");
    // The manager holds more deck views than this recipe uses, and the spare last one stays
    // hidden.
    EXPECT_FALSE(ongoing.deckEffectViews.back()->Owner().IsActiveSelf());
    driver.MoveTo(smoke);
    EXPECT_EQ(smoke->Get<DeckEffectView>()->deckBack->GetColour(), UIStyle::aspectHover);
    // Moving the pointer off the view must undo the hover colour.
    driver.MoveTo(fw::Vec2{20, 20});
    EXPECT_EQ(smoke->Get<DeckEffectView>()->deckBack->GetColour(), fw::Colour::White());
    driver.Tap(smoke, Pointer::Finger());
    EXPECT_THAT(notifier->deckDetails, ElementsAre("smoke 2"));
}

TEST_F(SlotManagersSceneTest, TheStoredRowShowsEveryCardOfAStackAndNoHiddenOne) {
    OngoingSlotManager& ongoing = window->Ongoing();
    // No recipe runs here, so the panel is switched on by hand. The search for frames skips
    // inactive objects unless told otherwise, and would find none under a hidden parent.
    ongoing.Owner().SetActive(true);
    ElementStackToken& coal = table.Place("coal", 3, OnTheTable);
    ElementStackToken& secret = table.Place("secret", 1, OnTheTable);
    ongoing.ShowStoredAspects({coal.SharedStack(), secret.SharedStack()});
    // Three coal give three frames and the hidden secret gives none.
    EXPECT_THAT(ongoing.storedCardsLayout->GetAllInChildren<ElementFrame>(), SizeIs(3));
    // The frames are kept for the next, shorter showing.
    ongoing.ShowStoredAspects({secret.SharedStack()});
    EXPECT_THAT(ongoing.storedCardsLayout->GetAllInChildren<ElementFrame>(), IsEmpty());
    // Passing true counts inactive frames too, which shows that the three were switched off and
    // not destroyed.
    EXPECT_THAT(ongoing.storedCardsLayout->GetAllInChildren<ElementFrame>(true), SizeIs(3));
}

TEST_F(SlotManagersSceneTest, TheOngoingSlotCountsOnlyWhileARecipeWithASlotRuns) {
    OngoingSlotManager& ongoing = window->Ongoing();
    EXPECT_THAT(ongoing.GetAllSlots(), IsEmpty());
    Recipe greedy;
    auto pocket = SlotSpec("pocket", {{"heat", 1}});
    // GetUnfilledGreedySlot can return this slot only because it is greedy and still empty.
    pocket->Greedy = true;
    greedy.SlotSpecifications = {pocket};
    ongoing.SetupSlot(greedy);
    ASSERT_THAT(ongoing.GetAllSlots(), SizeIs(1));
    EXPECT_EQ(ongoing.GetUnfilledGreedySlot().get(), static_cast<IRecipeSlot*>(ongoing.OngoingSlot()));
    // After the reset the manager must report no slot in either query, although the window keeps
    // its one slot for the next recipe.
    ongoing.DoReset();
    EXPECT_THAT(ongoing.GetAllSlots(), IsEmpty());
    EXPECT_EQ(ongoing.GetUnfilledGreedySlot(), nullptr);
}

// A window has one running slot; a recipe asking for more runs with its first.
TEST_F(SlotManagersSceneTest, ARecipeWithTwoOngoingSlotsShowsTheFirstAndIsLogged) {
    Recipe twoSlots;
    twoSlots.Id = "juggle";
    twoSlots.SlotSpecifications = {SlotSpec("left"), SlotSpec("right")};
    // Has to exist before SetupSlot runs, or the warning would not be captured.
    test::CapturedLog log;
    window->Ongoing().SetupSlot(twoSlots);
    ASSERT_THAT(window->Ongoing().GetAllSlots(), SizeIs(1));
    EXPECT_EQ(window->Ongoing().OngoingSlot()->GoverningSlotSpecification()->Id, "left");
    // The warning must name the recipe, and the extra slot must not count as an error.
    EXPECT_TRUE(log.HasWarning("juggle"));
    EXPECT_EQ(log.Errors(), 0);
}

// --- The countdown's ring ------------------------------------------------------

struct FillCase {
    float duration;
    float remaining;
    float fill;
};

// The expected fill runs from 0.055 to 0.945, not from 0 to 1. At 15 of 30 remaining, half the
// span of 0.89 is added to 0.055, giving 0.5. Remaining times outside the duration are held at the
// ends: -2 gives 0.945 and 40 gives 0.055.
TEST(OngoingCountdownTest, TheRingFillsAsTheTimeRunsOutAndIsFullForARecipeWithNoTime) {
    for (const FillCase& check :
         {FillCase{30, 30, 0.055f}, FillCase{30, 15, 0.5f}, FillCase{30, 0, 0.945f}, FillCase{30, -2, 0.945f},
          FillCase{30, 40, 0.055f}, FillCase{0, 0, 0.945f}}) {
        const float fill = OngoingSlotManager::CountdownFill(check.duration, check.remaining);
        // A duration of zero would make the ratio 0/0, which is NaN in floating point; the last
        // case expects a full ring instead.
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_NEAR(fill, check.fill, 1e-5f) << check.duration << " " << check.remaining;
    }
}

} // namespace
} // namespace kestal
