/*
 * Plays out pointer gestures on the slots of a situation window and checks where cards end up,
 * which glows light, what is reported to the player and what the slots say about their contents.
 * The fixture's content, table, driver, window and notifier are shared by each test's steps. Four
 * of the slots exist after a lantern lies in the primary slot, so tests that touch them light the
 * lantern first. A typical test places a card, drags or taps, runs some frames so that movement
 * settles, then reads slots, table and notifications. Some rules are checked by calling the
 * window, slot or its visual part directly, without a gesture.
 */
#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/gfx/Rect.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/RecipeSlotViz.h"
#include "situations/slots/StartingSlotsManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/situations/SlotsSceneTest.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/WorkshopContent.h"
#include "viewkit/GraphicFader.h"
#include "viewkit/UIStyle.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Pointer = test::SceneDriver::Pointer;

// The part after the dash is the slot's id. Renaming a slot in LanternContent means renaming it
// here too, or the lookup by name no longer finds it.
constexpr const char* Primary = "Fire - fire";
constexpr const char* Wick = "childslot of lantern - wick";
constexpr const char* Oil = "childslot of lantern - oil";
constexpr const char* Glass = "childslot of lantern - glass";
constexpr const char* Hook = "childslot of lantern - hook";
// Refused cards are compared with this exact point, so a card that merely lands somewhere on the
// table does not pass.
constexpr fw::Vec2 DragStart{-450, -100};

using test::SlotSpec;

// The workshop, whose fire takes nothing cold, and a lantern that opens
// four more slots in it: one for a warm card, one that burns fuel, a greedy
// one and a hook for anything.
std::shared_ptr<Compendium> LanternContent() {
    test::CompendiumBuilder content;
    auto wick = SlotSpec("wick", {{"heat", 1}});
    auto oil = SlotSpec("oil", {{"fuel", 1}});
    oil->Consumes = true;
    auto glass = SlotSpec("glass", {{"heat", 1}});
    glass->Greedy = true;
    // Ice has the heat the fire asks for, so this forbidden aspect is what keeps it out.
    test::AddWorkshop(content, {wick, oil, glass, SlotSpec("hook")}).Forbidden = {{"cold", 1}};
    for (const char* aspect : {"cold", "fuel"}) {
        content.AddAspect(aspect);
    }
    // With both heat and fuel, coal fits the fire, the wick and the oil. Tests use it where a
    // refusal must not come from a missing aspect.
    content.AddElement("coal", {{"heat", 1}, {"fuel", 1}});
    content.AddElement("ice", {{"heat", 1}, {"cold", 1}});
    content.AddElement("stone");
    content.AddElement("dropzone");
    return content.Build();
}

class RecipeSlotSceneTest : public test::SlotsSceneTest {
protected:
    RecipeSlotSceneTest() : SlotsSceneTest(LanternContent(), "work") {}

    // The lantern in the fire, its four slots laid out.
    void LightLantern() {
        PutInSlot("lantern", 1, Primary);
        // The new slots move to their places over game time. Half a second lets them settle before
        // a pointer aims at them.
        driver.AdvanceGameTime(0.5);
    }

    fw::Vec2 PositionOf(const std::string& slotName) const {
        return Slot(slotName)->Owner().Get<fw::UiRect>()->AnchoredPosition();
    }

    // Builds the text of a refusal as the notifier records it: title, bar, description. The title
    // comes from the string table, so a change of wording there does not break the tests.
    std::string CantPut(const std::string& description) const {
        return LanguageTable::GetOrEmpty("UI_CANTPUT") + "|" + description;
    }
};

// --- Drops --------------------------------------------------------------------

struct DropCase {
    const char* name;
    const char* element;
    int quantity;
    // A slot other than Primary makes the test light the lantern first.
    const char* into;
    // What the slot holds after the drop (none: empty).
    const char* inSlot;
    // Cards of the element back where the drag began.
    int backAtStart;
    // False for a stack that is split, even though one of its cards stays in the slot.
    bool putSound;
    int toasts;
};

class RecipeSlotDropTest : public RecipeSlotSceneTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(RecipeSlotDropTest, ADropLeavesOneFittingCardAndSendsTheRestBack) {
    const DropCase& drop = GetParam();
    // Child slots need the lantern in the fire, while the cases for the fire itself need it empty.
    // The names are compared as strings because comparing two char pointers would compare
    // addresses.
    if (std::string(drop.into) != Primary) {
        LightLantern();
    }
    ElementStackToken& card = table.Place(drop.element, drop.quantity, DragStart);
    // Drops the sounds of the set-up, so that the count below covers the drag alone.
    table.sounds->played.clear();
    // With Shift held the whole stack comes along.
    driver.Drag(&card.Owner(), &Slot(drop.into)->Owner(), Pointer::LeftMouse().WithShift());
    // Gives a refused card or the rest of a stack time to travel back before its position is read.
    driver.Frames(30);

    const auto inSlot = Slot(drop.into)->GetElementStackInSlot();
    if (drop.inSlot == nullptr) {
        EXPECT_EQ(inSlot, nullptr);
    } else {
        ASSERT_NE(inSlot, nullptr);
        EXPECT_EQ(inSlot->EntityId(), drop.inSlot);
        EXPECT_EQ(inSlot->Quantity(), 1);
    }
    // For FittingStack, 3 ash go in the drag, 1 stays in the slot and 2 are counted here.
    EXPECT_EQ(OnTable(drop.element), drop.backAtStart);
    if (drop.backAtStart > 0) {
        // When a stack is split, the dragged token itself is the one that returns with the
        // remainder, so its position is still the one to check.
        EXPECT_EQ(card.RectTransform().AnchoredPosition(), DragStart);
    }
    // An exact count, so a sound played twice for one drop fails as well as a missing one.
    EXPECT_EQ(
        std::count(table.sounds->played.begin(), table.sounds->played.end(), RecipeSlot::PutInSlotSound),
        drop.putSound ? 1 : 0);
    EXPECT_THAT(notifier->notifications, SizeIs(drop.toasts));
    // The dragged item is static state of DraggableToken, not of this card, so it has to be
    // cleared whether the drop was taken or refused.
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
}

// Refusals come in two kinds here. The fire sends back ice and stone with one toast each, while
// the greedy glass returns ash without a toast, although ash has the heat that glass asks for.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeSlotDropTest,
    ::testing::Values(DropCase{"FittingStack", "ash", 3, Primary, "ash", 2, false, 0},
                      DropCase{"FittingCard", "ash", 1, Primary, "ash", 0, true, 0},
                      DropCase{"ForbiddenAspect", "ice", 1, Primary, nullptr, 1, false, 1},
                      DropCase{"RequiredAspectMissing", "stone", 1, Primary, nullptr, 1, false, 1},
                      DropCase{"ChildSlotTakesAnyCard", "stone", 1, Hook, "stone", 0, true, 0},
                      DropCase{"GreedySlotIgnoresIt", "ash", 1, Glass, nullptr, 1, false, 0}),
    [](const ::testing::TestParamInfo<DropCase>& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RecipeSlotSceneTest, ARefusalNamesWhatTheSlotWillNotTake) {
    ElementStackToken& ice = table.Place("ice", 1, DragStart);
    driver.Drag(&ice.Owner(), &Slot(Primary)->Owner(), Pointer::Finger());
    driver.Frames(30);
    // Ice fails on cold alone, so exactly one notification is expected, naming the aspect by its
    // label and not by its bare id.
    EXPECT_THAT(notifier->notifications,
                ElementsAre(CantPut(LanguageTable::GetOrEmpty("UI_ASPECTSFORBIDDEN") + "cold label.")));
}

TEST_F(RecipeSlotSceneTest, ACardDroppedOnTheSlotsCardTakesItsPlace) {
    ElementStackToken& ash = PutInSlot("ash", 1, Primary);
    ElementStackToken& coal = table.Place("coal", 1, DragStart);
    // The target is the card lying in the slot, not the slot, so this goes through the card's own
    // handling of a drop.
    driver.Drag(&coal.Owner(), &ash.Owner(), Pointer::Finger());
    driver.Frames(30);
    // Compares identity, not element: the slot must hold the very token that was dragged.
    EXPECT_EQ(Slot(Primary)->GetElementStackInSlot().get(), static_cast<IElementStack*>(&coal));
    EXPECT_EQ(OnTable("ash"), 1);
    EXPECT_EQ(OnTable("coal"), 0);
    // A card casts its shadow on the table, not in a slot.
    EXPECT_FALSE(coal.shadow->IsActiveSelf());
    EXPECT_TRUE(ash.shadow->IsActiveSelf());
}

// A card let go over the slot beside the card already in it (here on the
// slot's consumes mark, above the card) never makes a slot of two cards.
TEST_F(RecipeSlotSceneTest, ACardDroppedOnAnOccupiedSlotItselfGoesBack) {
    LightLantern();
    // Coal has the fuel this slot asks for, so the second coal is turned away because the slot is
    // full and not because of its aspects.
    ElementStackToken& inOil = PutInSlot("coal", 1, Oil);
    ElementStackToken& coal = table.Place("coal", 1, DragStart);
    test::CapturedLog log;
    driver.Drag(&coal.Owner(), Slot(Oil)->ConsumingIcon.Get(), Pointer::Finger());
    driver.Frames(30);
    EXPECT_EQ(Slot(Oil)->GetElementStackInSlot().get(), static_cast<IElementStack*>(&inOil));
    EXPECT_EQ(OnTable("coal"), 1);
    EXPECT_EQ(coal.RectTransform().AnchoredPosition(), DragStart);
    EXPECT_TRUE(log.HasError("There's still a card in the slot"));
}

// --- Glows --------------------------------------------------------------------

TEST_F(RecipeSlotSceneTest, WhileACardIsDraggedOnlyTheEmptyNonGreedySlotsItFitsGlow) {
    LightLantern();
    ElementStackToken& ash = table.Place("ash", 1, DragStart);
    // The finger stays down over a spot away from the slots, so the glows can be read in the
    // middle of the drag.
    driver.DragAndHold(&ash.Owner(), fw::Vec2{300, 300}, Pointer::Finger());
    EXPECT_FALSE(Slot(Primary)->LastGlowState()) << "holds the lantern";
    EXPECT_TRUE(Slot(Wick)->LastGlowState());
    EXPECT_FALSE(Slot(Oil)->LastGlowState()) << "needs fuel";
    EXPECT_FALSE(Slot(Glass)->LastGlowState()) << "greedy";
    EXPECT_TRUE(Slot(Hook)->LastGlowState());
    // Over a lit slot its glow turns to the hover colour, and back as the
    // card leaves it, still lit.
    driver.MoveTo(&Slot(Wick)->Owner(), Pointer::Finger());
    EXPECT_EQ(Slot(Wick)->slotGlow->currentColor, UIStyle::GetGlowColor(TokenGlowColor::OnHover));
    driver.MoveTo(fw::Vec2{300, 300}, Pointer::Finger());
    EXPECT_EQ(Slot(Wick)->slotGlow->currentColor, UIStyle::GetGlowColor(TokenGlowColor::Default));
    EXPECT_TRUE(Slot(Wick)->slotGlow->Owner().IsActiveSelf());
    driver.Release(Pointer::Finger());
    driver.Frames(30);
    EXPECT_FALSE(Slot(Wick)->LastGlowState());
    EXPECT_FALSE(Slot(Hook)->LastGlowState());

    ElementStackToken& dropzone = table.Place("dropzone", 1, {-450, 100});
    // Stone has no aspects either and the hook accepts it, so the hook staying dark here is due to
    // the element being the dropzone, not to a failed match.
    window->ShowDestinationsForStack(dropzone, true);
    for (const auto& slot : window->Starting().GetRecipeSlots()) {
        EXPECT_FALSE(slot->LastGlowState()) << slot->Owner().Name();
    }
}

TEST_F(RecipeSlotSceneTest, ADragWhileTheWindowIsClosedSetsTheGlowsWithoutAFade) {
    LightLantern();
    RecipeSlot* wick = Slot(Wick);
    window->Panel().SetActive(false);
    test::CapturedLog log;
    ElementStackToken& ash = table.Place("ash", 1, DragStart);
    driver.DragAndHold(&ash.Owner(), fw::Vec2{300, 300}, Pointer::Finger());
    EXPECT_EQ(log.Warnings(), 0);
    EXPECT_TRUE(wick->LastGlowState());
    // Asks for the glow's own active flag. Under the closed panel it cannot be active in the
    // hierarchy, whatever its own flag says.
    EXPECT_TRUE(wick->slotGlow->Owner().IsActiveSelf()) << "lit for the window's reopening";
    // Full alpha at this point shows the value was set outright, where a fade could still be on
    // its way up.
    EXPECT_FLOAT_EQ(wick->slotGlow->graphic()->Tint().a, 1.0f);
    driver.Release(Pointer::Finger());
    driver.Frames(5);
    // The same capture covers the whole drag, so putting the glow out must be as quiet as lighting
    // it.
    EXPECT_EQ(log.Warnings(), 0);
    EXPECT_FALSE(wick->slotGlow->Owner().IsActiveSelf());
}

// --- Taps ---------------------------------------------------------------------

TEST_F(RecipeSlotSceneTest, ATapOnAnySlotShowsItsDetailsAndSaysWhichMarkItHit) {
    LightLantern();
    driver.Tap(&Slot(Glass)->Owner(), Pointer::Finger());
    driver.Tap(Slot(Glass)->GreedyIcon.Get(), Pointer::Finger());
    driver.Tap(Slot(Oil)->ConsumingIcon.Get(), Pointer::Finger());
    ASSERT_THAT(notifier->slotDetails, SizeIs(3));
    EXPECT_EQ(notifier->slotDetails[0].slotId, "glass");
    // The flag tells whether the greedy mark was hit, not whether the slot is greedy: glass is
    // greedy, yet a tap on its body reports false and a tap on the mark reports true.
    EXPECT_FALSE(notifier->slotDetails[0].greedy);
    EXPECT_TRUE(notifier->slotDetails[1].greedy);
    EXPECT_EQ(notifier->slotDetails[2].slotId, "oil");
    EXPECT_TRUE(notifier->slotDetails[2].consumes);
}

TEST_F(RecipeSlotSceneTest, ASlotsMarkLightsUpUnderThePointer) {
    LightLantern();
    fw::GameObject* greedy = Slot(Glass)->GreedyIcon.Get();
    auto* disc = greedy->Get<fw::Image>();
    driver.MoveTo(greedy);
    EXPECT_EQ(disc->GetColour(), UIStyle::hoverWhite);
    driver.MoveTo(fw::Vec2{20, 20});
    EXPECT_EQ(disc->GetColour(), UIStyle::slotDefault);
}

// On the densest phone screens the slot is drawn narrower than a finger;
// its touch area is not.
class RecipeSlotOnAPhoneSceneTest : public test::SlotsSceneTest {
protected:
    static constexpr float PhoneDpi = 560.0f;
    RecipeSlotOnAPhoneSceneTest() : SlotsSceneTest(LanternContent(), "work", "en", {.dpi = PhoneDpi}) {}
};

TEST_F(RecipeSlotOnAPhoneSceneTest, AFingerJustBesideASlotStillReachesIt) {
    RecipeSlot& slot = *Slot(Primary);
    const fw::Rect drawn = *driver.ScreenRect(*slot.Owner().FindChild("Well"));
    const fw::Rect touch = *driver.ScreenRect(*slot.Owner().FindChild("TouchArea"));
    // A fingertip is taken as 48 units at 160 dpi, which at 560 dpi makes 48 * 560 / 160 = 168
    // pixels.
    const float finger = 48.0f * PhoneDpi / 160.0f;
    // If the slot were drawn as wide as a finger, the checks below would prove nothing about the
    // separate touch area.
    ASSERT_LT(drawn.width, finger);
    EXPECT_GE(touch.width, finger - 0.5f);
    // Ten pixels to the right of the drawn well at half its height, so the tap depends on the
    // wider touch area.
    driver.Tap(fw::Vec2{drawn.x + drawn.width + 10, drawn.y + drawn.height / 2}, Pointer::Finger());
    ASSERT_THAT(notifier->slotDetails, SizeIs(1));
    EXPECT_EQ(notifier->slotDetails[0].slotId, "fire");
}

// --- The slot's rules -----------------------------------------------------------

TEST_F(RecipeSlotSceneTest, AChildSlotSavesUnderItsParentAndAPurgeReportsTheQuantityBefore) {
    LightLantern();
    // The path joins the parent slot's id and the slot's own with an underscore. The next check
    // goes the other way, from path to slot, as loading a save needs.
    EXPECT_EQ(Slot(Wick)->SaveLocationInfoPath(), "fire_wick");
    EXPECT_EQ(window->GetStartingSlotBySaveLocationInfoPath("fire_wick").get(),
              static_cast<IRecipeSlot*>(Slot(Wick)));
    // PutInSlot leaves all 4 cards in the slot, where a player's drop would leave one.
    ElementStackToken& ash = PutInSlot("ash", 4, Hook);
    // The result is not the number removed: purging 1 of 4 returns 4 and leaves 3. A card without
    // the aspect gives 0.
    EXPECT_EQ(Slot(Hook)->TryPurgeElement(*table.compendium->GetElementById("heat"), 1), 4);
    EXPECT_EQ(ash.Quantity(), 3);
    EXPECT_EQ(Slot(Hook)->TryPurgeElement(*table.compendium->GetElementById("cold"), 1), 0);
}

// Only a broken save could put two cards in one slot; the first is reported.
TEST_F(RecipeSlotSceneTest, ASlotHoldingTwoStacksReportsTheFirstAndSaysSo) {
    ElementStackToken& ash = PutInSlot("ash", 1, Primary);
    PutInSlot("coal", 1, Primary);
    // Opened once both cards are in, so the warning comes from the lookup below and not from the
    // set-up.
    test::CapturedLog log;
    EXPECT_EQ(Slot(Primary)->GetElementStackInSlot().get(), static_cast<IElementStack*>(&ash));
    EXPECT_TRUE(log.HasWarning("Something weird in slot fire"));
}

TEST_F(RecipeSlotSceneTest, AConsumingSlotMarksItsCardWhenTheRecipeStarts) {
    LightLantern();
    ElementStackToken& coal = PutInSlot("coal", 1, Oil);
    ElementStackToken& ash = PutInSlot("ash", 1, Wick);
    // Called directly in place of starting a recipe. The ash in the wick, which does not consume,
    // shows that the marking goes slot by slot.
    window->SetSlotConsumptions();
    EXPECT_TRUE(coal.MarkedForConsumption());
    EXPECT_FALSE(ash.MarkedForConsumption());
}

// A grid laid out again while its slots move sends each on from where it
// has got to, never back to where its move began.
TEST_F(RecipeSlotSceneTest, ASlotRetargetedMidMoveGoesOnFromWhereItIs) {
    RecipeSlotViz& viz = *Slot(Primary)->viz;
    viz.SetPosition({0, 0});
    viz.MoveToPosition({100, 0}, 0.2f);
    driver.AdvanceGameTime(0.1);
    const fw::Vec2 halfway = viz.rectTrans->AnchoredPosition();
    // Makes sure the slot has left its starting point. Otherwise the comparison after the retarget
    // would hold even for a move restarted from zero.
    ASSERT_GT(halfway.x, 20.0f);
    // The target keeps x at 100 and changes y, so x must not drop. A move restarted from (0, 0)
    // would show as a smaller x one frame later.
    viz.MoveToPosition({100, -100}, 0.2f);
    driver.Frame();
    EXPECT_GE(viz.rectTrans->AnchoredPosition().x, halfway.x);
    // Longer than the 0.2 seconds of the move, so the slot must have arrived exactly and stopped.
    driver.AdvanceGameTime(0.25);
    EXPECT_EQ(viz.rectTrans->AnchoredPosition(), (fw::Vec2{100, -100}));
    EXPECT_FALSE(viz.IsMoving());
}

} // namespace
} // namespace kestal
