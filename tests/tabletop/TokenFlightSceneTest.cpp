/*
 * Follows cards through the air: how place and size change during a flight, how long a flight
 * takes, and what happens when the card, its slot or its target token goes away before the end.
 * The first half adds the animation to a card by hand and compares it with formulas. The second
 * half lets double taps or the choreographer start flights to the slots of two verb tokens. Game
 * time is moved on in steps to look at a flight midway, and after its end two more frames are run
 * so that the arrival is dealt with before the results are read.
 */
#include "engine/SituationController.h"
#include "framework/GameObject.h"
#include "framework/ui/UiRect.h"
#include "tabletop/Choreographer.h"
#include "tabletop/animation/TokenAnimation.h"
#include "tabletop/animation/TokenAnimationToSlot.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/VerbSituations.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace kestal {
namespace {

using Pointer = test::SceneDriver::Pointer;

// Ash carries the heat that both verbs' slots require, so it can be sent into them by a double
// tap. Stone has none and is used where the flight is started directly.
std::shared_ptr<Compendium> FlightContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash", {{"heat", 1}});
    content.AddElement("stone");
    content.AddElement("dropzone");
    for (const char* verbId : {"work", "dream"}) {
        // The slot is made anew for each verb, so the two do not share one specification.
        auto slot = std::make_shared<SlotSpecification>("fire");
        slot->Required = {{"heat", 1}};
        content.AddVerb(verbId).SetPrimarySlotSpecification(slot);
    }
    content.AddLegacy("start");
    return content.Build();
}

// Holds the table and situations for all flight tests, the curve and slot fixtures below included.
class TokenFlightSceneTest : public ::testing::Test {
protected:
    TokenFlightSceneTest() : table(FlightContent()) { driver.Frame(); }

    // A flight of the card from where it lies, as the choreographer sets one up.
    TokenAnimation& Fly(DraggableToken& token, fw::Vec3 to, float duration, float scaleStart,
                        float scaleEnd) {
        // Places and scales are set before the start, as the flight runs on them. The component
        // removes itself when the flight is over, so the returned reference is good only until
        // then.
        auto* flight = token.Owner().AddComponent<TokenAnimation>();
        flight->SetPositions(token.RectTransform().AnchoredPosition3D(), to, 0);
        flight->SetScaling(scaleStart, scaleEnd, 1);
        flight->StartAnim(duration);
        return *flight;
    }
    static fw::Vec2 At(const DraggableToken& token) { return token.RectTransform().AnchoredPosition(); }
    // Reads x alone, which is enough here because the flights scale a card evenly.
    static float Scale(const DraggableToken& token) { return token.RectTransform().LocalScale().x; }

    test::SceneDriver driver;
    test::CardTable table;
    test::VerbSituations situations{table, "start"};
};

// --- The curves -----------------------------------------------------------------

struct CurveCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    float scaleStart, scaleEnd;
    // The scale at a share of the flight.
    float (*expected)(float t);
};

// Joins the table fixture with the case, so each curve is flown on a fresh table.
class TokenAnimationCurveTest : public TokenFlightSceneTest,
                                public ::testing::WithParamInterface<CurveCase> {};

TEST_P(TokenAnimationCurveTest, TheScaleFollowsItsCurveAndThePositionEasesOut) {
    const CurveCase& c = GetParam();
    ElementStackToken& card = table.Place("stone", 1, {0, 0});
    // The flight lasts one second, so the seconds gone by are also the share t of the flight.
    Fly(card, {400, 0, 0}, 1.0f, c.scaleStart, c.scaleEnd);
    EXPECT_TRUE(card.IsBeingAnimated);
    // The token is disabled while it flies and enabled again at the end, which is checked below.
    EXPECT_FALSE(card.Enabled());
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        // Time is moved on before each comparison, so the first one is made at 0.25 and not at 0.
        driver.AdvanceGameTime(0.25);
        // At t 0.5 the slot curve gives 0.35 + 0.65 * 0.75 = 0.8375, and at 0.25 the growing one
        // gives 1 - 0.75^4, about 0.684.
        EXPECT_NEAR(Scale(card), c.expected(t), 2e-3f) << "at " << t;
        // The x runs along a quarter circle, fast first: at t 0.25 it is 400 * sqrt(0.4375), about
        // 265 of the 400 units, and at 0.5 about 346.
        EXPECT_NEAR(At(card).x, 400 * std::sqrt(1 - (t - 1) * (t - 1)), 0.5f) << "at " << t;
    }
    driver.AdvanceGameTime(0.25);
    // The last quarter ends the flight; the two frames give it time to hand the token back and
    // take its component off.
    driver.Frames(2);
    EXPECT_EQ(At(card), (fw::Vec2{400, 0}));
    EXPECT_FLOAT_EQ(Scale(card), c.scaleEnd);
    EXPECT_FALSE(card.IsBeingAnimated);
    EXPECT_TRUE(card.Enabled());
    EXPECT_EQ(card.Owner().Get<TokenAnimation>(), nullptr);
}

// Each case is a start and end scale with its formula. The lambdas capture nothing, which is what
// lets them be stored as plain function pointers.
INSTANTIATE_TEST_SUITE_P(
    Flights, TokenAnimationCurveTest,
    ::testing::Values(CurveCase{"MoveOnly", 1, 1, [](float) { return 1.0f; }},
                      // A quartic ease-out over the whole flight.
                      CurveCase{"Grow", 0, 1, [](float share) { return 1 - std::pow(share - 1, 4.0f); }},
                      // Into a slot: 0.35 + 0.65 (1 - t^2).
                      CurveCase{"IntoSlot", 1, 0.35f,
                                [](float share) { return 0.35f + 0.65f * (1 - share * share); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// No frame passes between switching off and the checks: the flight, about 0.3 of the way along,
// must jump to its final place and scale within the call. Otherwise the card would be left hanging
// half way, since an inactive object is no longer updated.
TEST_F(TokenFlightSceneTest, ATokenSwitchedOffMidFlightArrivesAtOnce) {
    ElementStackToken& card = table.Place("stone", 1, {0, 0});
    Fly(card, {300, 100, 0}, 1.0f, 1, 0.35f);
    driver.AdvanceGameTime(0.3);
    card.Owner().SetActive(false);
    EXPECT_EQ(At(card), (fw::Vec2{300, 100}));
    EXPECT_FLOAT_EQ(Scale(card), 0.35f);
    EXPECT_FALSE(card.IsBeingAnimated);
}

TEST_F(TokenFlightSceneTest, SlotFlightsTakeTheirOwnTimeOrAThousandthOfASecondPerUnit) {
    struct Case {
        float distance, durationOverride, seconds;
    };
    // A positive override is taken as it is, even 0.2, which is below the usual least time.
    // Without one, 1000 units take 1 second, while 100 units would take 0.1 and are raised to 0.3.
    // An override of 0 over no distance gives 0.3 too.
    for (const Case c : {Case{1000, 0.2f, 0.2f}, Case{100, -1, 0.3f}, Case{1000, -1, 1.0f}, Case{0, 0, 0.3f}})
        EXPECT_FLOAT_EQ(Choreographer::SlotFlightSeconds({0, 0, 0}, {c.distance, 0, 0}, c.durationOverride),
                        c.seconds)
            << c.distance << " units, override " << c.durationOverride;
}

// --- Into slots -------------------------------------------------------------------

class SlotFlightTest : public TokenFlightSceneTest {
protected:
    // Near and far are meant as seen from where the tests put their cards. From 0, 0 the tokens
    // are 300 and about 985 units away; from -200, -50 they are about 502 and 832 away.
    SlotFlightTest() {
        near = &situations.AddUnstarted("work", {300, 0});
        far = &situations.AddUnstarted("dream", {-900, 400});
        driver.Frame();
    }
    test::VerbSituations::Made* near = nullptr;
    test::VerbSituations::Made* far = nullptr;
};

// An open window comes before distance: the far token's slot gets the card although the near one
// is empty and could take it.
TEST_F(SlotFlightTest, ADoubleTapSendsOneCardIntoTheOpenWindowsSlotEvenWhenAnotherTokenIsNearer) {
    far->controller->OpenWindow();
    ElementStackToken& ash = table.Place("ash", 4, {0, 0});
    driver.DoubleTap(&ash.Owner(), Pointer::Finger());

    // The tapped card flies with one; the three others stay where they were.
    ElementStackToken& flying = ash;
    EXPECT_EQ(flying.Quantity(), 1);
    // The stack of four has become two, and the choice of the other card below relies on there
    // being exactly two.
    ASSERT_EQ(table.CardsOnTable("ash").size(), 2u);
    const auto cards = table.CardsOnTable("ash");
    ElementStackToken& rest = cards.front() == &ash ? *cards.back() : *cards.front();
    EXPECT_EQ(rest.Quantity(), 3);
    EXPECT_EQ(At(rest), (fw::Vec2{0, 0}));
    // The slot is marked from the start of the flight until the arrival, so it is known to be
    // spoken for while still empty.
    EXPECT_TRUE(far->window->PrimarySlot()->IsBeingAnimatedInto());
    // The flight takes 0.2 seconds in all. At half of that the card has to be between full size
    // and slot size.
    driver.AdvanceGameTime(0.1);
    EXPECT_LT(Scale(flying), 1.0f);
    EXPECT_GT(Scale(flying), 0.35f);
    driver.AdvanceGameTime(0.1);
    driver.Frames(2);

    EXPECT_EQ(far->window->GetStartingStacks().size(), 1u);
    // The very card that was tapped ends up in the slot, not a copy made on arrival.
    EXPECT_EQ(far->window->GetStartingStacks().front().get(), static_cast<IElementStack*>(&flying));
    EXPECT_FLOAT_EQ(Scale(flying), 0.35f);
    EXPECT_FALSE(far->window->PrimarySlot()->IsBeingAnimatedInto());
    EXPECT_TRUE(near->window->GetStartingStacks().empty());
    EXPECT_TRUE(far->controller->IsOpen);
}

TEST_F(SlotFlightTest, WithNoWindowOpenTheNearestTokensSlotTakesTheCardAndItsWindowOpens) {
    ElementStackToken& ash = table.Place("ash", 2, {-200, -50});
    driver.DoubleTap(&ash.Owner(), Pointer::Finger());
    driver.AdvanceGameTime(0.08);
    std::cout << "picture: " << driver.SavePicture("table-card-flying-to-slot") << "\n";
    // Together with the 0.08 seconds before the picture this makes up the 0.2 of the flight.
    driver.AdvanceGameTime(0.12);
    driver.Frames(2);
    EXPECT_EQ(near->window->GetStartingStacks().size(), 1u);
    // The window was closed when the card set out; the arrival has opened it.
    EXPECT_TRUE(near->controller->IsOpen);
    EXPECT_FALSE(far->controller->IsOpen);
}

// The table is hidden while the map of doors is open: a double tap there
// sends nothing.
TEST_F(SlotFlightTest, ADoubleTapDuringTheMapVisitSendsNothing) {
    table.tabletopManager->inVoderu = true;
    ElementStackToken& ash = table.Place("ash", 4, {0, 0});
    driver.DoubleTap(&ash.Owner(), Pointer::Finger());
    // Longer than the 0.2 seconds such a flight takes, so one started by mistake would have
    // arrived and would show in the slot.
    driver.AdvanceGameTime(0.3);
    EXPECT_EQ(ash.Quantity(), 4);
    EXPECT_FALSE(ash.IsBeingAnimated);
    EXPECT_FALSE(near->window->PrimarySlot()->IsBeingAnimatedInto());
    EXPECT_TRUE(near->window->GetStartingStacks().empty());
    EXPECT_FALSE(near->controller->IsOpen);
}

TEST_F(SlotFlightTest, ACardWhoseSlotGoesMidFlightComesBackToTheTable) {
    ElementStackToken& ash = table.Place("ash", 4, {0, 0});
    driver.DoubleTap(&ash.Owner(), Pointer::Finger());
    driver.AdvanceGameTime(0.1);
    // The slot goes halfway through the flight, so this has to be noticed on arrival. The one card
    // then joins the three left behind and makes four again.
    near->window->PrimarySlot()->SetDefunct(true);
    driver.AdvanceGameTime(0.1);
    driver.Frames(2);
    EXPECT_TRUE(near->window->GetStartingStacks().empty());
    // Back into the stack it was taken from.
    ASSERT_EQ(table.CardsOnTable("ash").size(), 1u);
    EXPECT_EQ(table.CardsOnTable("ash").front()->Quantity(), 4);
}

// A card flying to a verb token follows it, and stops where it is once the
// token is gone; its completion still comes.
TEST_F(SlotFlightTest, AFlightFollowsItsTokenAndStopsWhereItIsWhenTheTokenGoes) {
    ElementStackToken& stone = table.Place("stone", 1, {0, 0});
    const TokenAndSlot pair{near->token->Shared(), near->window->PrimarySlot()};
    // Counts the calls made at the end of a flight. The callbacks hold it by reference, so both
    // flights must be over before the test returns.
    int arrivals = 0;
    table.choreographer->MoveElementToSituationSlot(
        stone, pair, [&](ElementStackToken&, const TokenAndSlot&) { ++arrivals; }, 0.5f);
    driver.AdvanceGameTime(0.25);
    // Half of the 0.5 seconds are gone when the token moves 300 units up. The card must still end
    // on the token and not at the place it set out for.
    near->token->RectTransform().SetAnchoredPosition({300, 300});
    driver.AdvanceGameTime(0.25);
    driver.Frames(2);
    EXPECT_EQ(At(stone), (fw::Vec2{300, 300}));
    EXPECT_EQ(arrivals, 1);

    ElementStackToken& ash = table.Place("ash", 1, {-300, 0});
    table.choreographer->MoveElementToSituationSlot(
        ash, {far->token->Shared(), far->window->PrimarySlot()},
        [&](ElementStackToken&, const TokenAndSlot&) { ++arrivals; }, 0.5f);
    driver.AdvanceGameTime(0.25);
    // Noted before the token goes, as this is where the card has to stay for the rest of its time.
    const fw::Vec2 stoppedAt = At(ash);
    // The token goes with its situation, as in play.
    far->controller->Retire();
    driver.AdvanceGameTime(0.25);
    driver.Frames(2);
    EXPECT_EQ(At(ash), stoppedAt);
    // The second flight lost its target and still reported its end, so whoever waits for the
    // callback is not left waiting.
    EXPECT_EQ(arrivals, 2);
}

// A greedy flight takes a card by the verb's own doing. When its slot goes before the arrival, the
// card must not be lost or stay shrunk, and the verb must stop counting the flight as running.
TEST_F(SlotFlightTest, AGreedyCardWhoseSlotIsGoneComesBackToTheTableAtFullSize) {
    ElementStackToken& stone = table.Place("stone", 1, {0, 0});
    // Comes before the move, as it readies the card for a flight to this token.
    table.choreographer->PrepareElementForGreedyAnim(stone, *near->token);
    const TokenAndSlot pair{near->token->Shared(), near->window->PrimarySlot()};
    table.choreographer->MoveElementToSituationSlot(
        stone, pair,
        [this](ElementStackToken& card, const TokenAndSlot& to) {
            // The flight itself only reports its end; this call decides what becomes of the card,
            // whether it goes into the slot or back to the table.
            table.choreographer->ElementGreedyAnimDone(card, to);
        },
        -1);
    EXPECT_TRUE(near->controller->GreedyAnimIsActive());
    // Done after the flight has begun, so the start still saw a good slot.
    pair.RecipeSlot->SetDefunct(true);
    driver.AdvanceGameTime(0.3);
    driver.Frames(2);
    EXPECT_FALSE(stone.Defunct());
    EXPECT_EQ(stone.Owner().Parent(), &table.Table().Owner());
    EXPECT_EQ(stone.RectTransform().LocalScale(), (fw::Vec3{1, 1, 1}));
    EXPECT_FALSE(near->controller->GreedyAnimIsActive());
}

} // namespace
} // namespace kestal
