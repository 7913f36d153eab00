/*
 * Steps a real scene, with the shipped English content on its table, by frames and by game time,
 * and reads what the developer views have drawn or started. The placement overlay is attached to
 * the choreographer, which hands it the record of a search. The effect bench is given a list of
 * effects and a maker of cards, and reports each start through a signal. Views act as the driver
 * advances, so most checks follow a Frame or AdvanceGameTime call.
 */
#include "devtools/views/ChoreographerDebugView.h"
#include "devtools/views/FXTestController.h"
#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/World.h"
#include "framework/ui/UiRect.h"
#include "tabletop/Choreographer.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/effects/CardEffectCreate.h"
#include "tabletop/effects/CardEffectTemplates.h"
#include "tests/support/CardTable.h"
#include "tests/support/PhoneLooks.h"
#include "tests/support/SceneDriver.h"

#include <gmock/gmock.h>
#include <iostream>

namespace kestal {
namespace {

using testing::ElementsAre;

const Context ByHand{Context::ActionSource::PlayerDrag};

// The developer views over the shipped game's table.
class DebugViewsSceneTest : public ::testing::Test {
protected:
    test::SceneDriver driver;
    test::CardTable table{test::ShippedContentIn("en")};
};

TEST_F(DebugViewsSceneTest, TheOverlayDrawsTheSearchAfterABlockedPlacement) {
    // The cards at -45, 0 and 45 crowd the origin, so the later request for (0, 0) can't be met on
    // the spot and a search has to run.
    for (float x : {-45.0f, 0.0f, 45.0f})
        table.Place("health", 1, {x, 0});
    driver.Frame();
    // Attached before the placement, because the view is filled while the choreographer searches.
    ChoreographerDebugView* view = ChoreographerDebugView::Attach(table.choreographer, table.Table());
    ElementStackToken& card = table.Place("funds", 1, {0, 0});
    table.choreographer->ArrangeTokenOnTable(card, ByHand, fw::Vec2{0, 0}, false, true);
    ASSERT_TRUE(view->hasDebugData);
    EXPECT_TRUE(view->tokenOverlaps) << "three cards lie where it was wanted";
    EXPECT_FALSE(view->checkedRects.empty());
    EXPECT_EQ(view->checkedPoints.size(), view->checkedRects.size());
    EXPECT_EQ(view->finalRect.Center(), card.RectTransform().AnchoredPosition());
    // The search ends at the first place that is free, so the rectangle tried last is also where
    // the card ends up.
    EXPECT_EQ(view->finalRect.Center(), view->checkedRects.back().Center())
        << "the last place tried is taken";
    driver.Frame();
    std::cout << "picture: " << driver.SavePicture("placement-overlay") << "\n";
}

TEST_F(DebugViewsSceneTest, WithoutDebugDataOnlyTheTokensAreDrawnAndOnlyWhenAskedFor) {
    table.Place("health", 1, {0, 0});
    ChoreographerDebugView* view = ChoreographerDebugView::Attach(table.choreographer, table.Table());
    view->Redraw();
    driver.Frame();
    EXPECT_TRUE(view->Owner().Children().empty());
    // Setting the flag is enough: the next frame draws the outline without another call to Redraw.
    view->showCurrent = true;
    driver.Frame();
    EXPECT_EQ(view->Owner().Children().size(), 4u) << "one outline of four lines for the one card";
}

TEST_F(DebugViewsSceneTest, TheOverlayGoesWhenItsTimeIsUpAndTheChoreographerForgetsIt) {
    ChoreographerDebugView* view = ChoreographerDebugView::Attach(table.choreographer, table.Table());
    view->InitKill(2);
    // 1.9 seconds is just short of the limit of 2, and the 0.2 that follows takes the total to
    // 2.1.
    driver.AdvanceGameTime(1.9);
    EXPECT_NE(driver.Find(ChoreographerDebugView::ObjectName), nullptr);
    driver.AdvanceGameTime(0.2);
    EXPECT_EQ(driver.Find(ChoreographerDebugView::ObjectName), nullptr);
    ElementStackToken& card = table.Place("funds", 1, {0, 0});
    // Nothing is asserted here. The placement only has to get through with the view destroyed,
    // which a choreographer still holding the old pointer might not.
    table.choreographer->ArrangeTokenOnTable(card, ByHand, fw::Vec2{0, 0}, false, true);
}

// An effect that brings its card in, for the bench's timing.
constexpr const char* AppearEffect = "Test/Appear";

TEST_F(DebugViewsSceneTest, TheBenchPlaysEachEffectInTurnOnAFreshCard) {
    CardEffectTemplates::Register();
    fw::Blueprints::Register(
        AppearEffect, [](fw::GameObject& effect) { effect.AddComponent<CardEffectCreate>()->sfx = ""; });
    const std::string burn = CardEffectTemplates::RemoveCardPath(CardVFX::CardBurn);
    const std::string fade = CardEffectTemplates::RemoveCardPath(CardVFX::CardLight);
    std::vector<std::string> started;
    std::vector<fw::GameObject*> cards;
    FXTestController* bench = nullptr;
    fw::Connection heard;
    {
        fw::BuildScope scope;
        bench = fw::GameObject::Create("FXTest", &table.Table().Owner())->AddComponent<FXTestController>();
        // The list, the card maker and the listener are all set before the first frame, so the
        // very first start is already heard.
        bench->testEffects = {AppearEffect, burn, fade};
        bench->makeTargetToken = [&] {
            cards.push_back(&table.Place("health", 1, {0, 0}).Owner());
            return cards.back();
        };
        heard = bench->effectStarted.Connect([&](const std::string& name) { started.push_back(name); });
    }
    driver.Frame();
    EXPECT_THAT(started, ElementsAre(AppearEffect)) << "an effect that brings the card in starts at once";
    // The first effect's cycle has no start delay, so these two waits bring the bench to its
    // second effect. That one's card is made before its delay runs, hence two cards but still one
    // start.
    driver.AdvanceGameTime(bench->waitAfterFX + bench->pauseDuration);
    driver.Frame();
    EXPECT_EQ(cards.size(), 2u) << "a fresh card for the next effect";
    EXPECT_EQ(started.size(), 1u) << "a removing effect waits a second first";
    driver.AdvanceGameTime(FXTestController::StartDelay);
    EXPECT_THAT(started, ElementsAre(AppearEffect, burn));
    const double removingCycle = FXTestController::StartDelay + bench->waitAfterFX + bench->pauseDuration;
    // Burn has just started. Its wait and pause, then fade's delay, wait and pause, lead to the
    // first effect again, which starts without delay. That is one StartDelay less than two full
    // cycles, so the fourth start falls inside the time advanced.
    driver.AdvanceGameTime(2 * removingCycle);
    EXPECT_THAT(started, ElementsAre(AppearEffect, burn, fade, AppearEffect)) << "back to the first";
    EXPECT_EQ(cards.size(), 4u);
}

} // namespace
} // namespace kestal
