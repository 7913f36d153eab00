/*
 * Plays a whole card table in a driven scene and checks how it answers fingers: taps on bare
 * cloth, drags, drops, the cloth's picture and the text a place is saved as. Each scene test
 * follows one path: cards or verb tokens are placed, a frame is run so that the scene knows them,
 * the driver sends a gesture, and the state of tokens, windows or table manager is read back.
 * Where something moves or fades, game time or frames are let pass before the result is read. Some
 * tests also save a picture and print where it went.
 */
#include "content/model/Legacy.h"
#include "engine/SituationController.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopBackground.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/VerbSituations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>

namespace kestal {
namespace {

using ::testing::Contains;
using Pointer = test::SceneDriver::Pointer;

// Ash and stone are two kinds that do not merge with each other; both verbs exist so that two
// windows can be open at once. The legacy's id is the one the fixture hands to its situations.
std::shared_ptr<Compendium> TableContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash");
    content.AddElement("stone");
    content.AddElement("dropzone");
    content.AddVerb("work");
    content.AddVerb("dream");
    content.AddLegacy("start");
    return content.Build();
}

// The members are built before the constructor's body, so the first frame already runs with the
// table and its situations in place.
class TabletopContainerSceneTest : public ::testing::Test {
protected:
    TabletopContainerSceneTest() : table(TableContent()) { driver.Frame(); }

    static fw::Vec2 At(const DraggableToken& token) { return token.RectTransform().AnchoredPosition(); }
    // A point of the bare cloth, off every token.
    static constexpr fw::Vec2 BareTable{80, 80};

    // The order of these three matters: they are built from top to bottom, and the situations are
    // given the table, so the table has to stand before them.
    test::SceneDriver driver;
    test::CardTable table;
    test::VerbSituations situations{table, "start"};
};

TEST_F(TabletopContainerSceneTest, ATapOnTheBareTableClosesTheWindowsThenTheDetails) {
    auto& work = situations.AddUnstarted("work", {-300, 200});
    auto& dream = situations.AddUnstarted("dream", {300, 200});
    work.controller->OpenWindow();
    dream.controller->OpenWindow();
    driver.Frame();

    // One tap closes both windows but leaves the details alone. Only the second tap, which finds
    // no window open, is passed on to them, so the count goes from 0 to 1.
    driver.Tap(BareTable, Pointer::Finger());
    EXPECT_FALSE(work.controller->IsOpen);
    EXPECT_FALSE(dream.controller->IsOpen);
    EXPECT_EQ(table.tabletopManager->detailsWindowsClosed, 0);
    driver.Tap(BareTable, Pointer::Finger());
    EXPECT_EQ(table.tabletopManager->detailsWindowsClosed, 1);
}

TEST_F(TabletopContainerSceneTest, ATapDuringADragDoesNothing) {
    auto& work = situations.AddUnstarted("work", {-300, 200});
    work.controller->OpenWindow();
    ElementStackToken& ash = table.Place("ash", 1, {0, 0});
    driver.Frame();
    // Finger 0 keeps the card in the air while finger 1 taps. With the same pointer for both, the
    // tap could not fall within the drag.
    driver.DragAndHold(&ash.Owner(), fw::Vec2{700, 300}, Pointer::Finger(0));
    driver.Tap(BareTable, Pointer::Finger(1));
    EXPECT_TRUE(work.controller->IsOpen);
    EXPECT_EQ(table.tabletopManager->detailsWindowsClosed, 0);
    // The drag is ended here so that the test does not finish with a card still held.
    driver.Release(Pointer::Finger(0));
}

TEST_F(TabletopContainerSceneTest, ADraggedCardLightsItsMergeableTwinsUntilItIsLetGo) {
    ElementStackToken& held = table.Place("ash", 3, {-300, 0});
    ElementStackToken& twin = table.Place("ash", 1, {300, 0});
    ElementStackToken& mutated = table.Place("ash", 1, {300, -250});
    mutated.SetMutation("soot", 1, false);
    ElementStackToken& other = table.Place("stone", 1, {0, 250});
    driver.Frame();

    driver.DragAndHold(&held.Owner(), fw::Vec2{640, 560}, Pointer::Finger());
    // The two left behind and the like card glow; a card with other
    // mutations or of another element does not.
    const auto left = table.CardsOnTable("ash");
    // Dragging takes one card off the stack of three, so the three ash stacks placed become four:
    // the held card, the two left behind as one stack, the twin and the mutated one.
    ASSERT_EQ(left.size(), 4u);
    EXPECT_TRUE(twin.IsGlowing());
    EXPECT_FALSE(mutated.IsGlowing());
    EXPECT_FALSE(other.IsGlowing());
    std::cout << "picture: " << driver.SavePicture("table-drag-lights-twins") << "\n";
    driver.Release(Pointer::Finger());
    // The glow is read 30 frames after the release, so the test does not demand that it go out at
    // once.
    driver.Frames(30);
    EXPECT_FALSE(twin.IsGlowing());
}

TEST_F(TabletopContainerSceneTest, ACardDroppedOnTheBareTableLiesThereAndPushesWhatItCovers) {
    ElementStackToken& under = table.Place("stone", 1, {0, 0});
    ElementStackToken& ash = table.Place("ash", 1, {-400, -200});
    driver.Frame();
    // Let go on the cloth just off the stone's upper right corner: the
    // card's lower left part covers the stone.
    const fw::Rect stoneOnScreen = *driver.ScreenRect(under.Owner());
    // Turns table units into screen pixels, as the drop point is given on the screen. If a stone
    // 110 units wide were drawn 55 pixels wide, the factor would be 0.5 and the offset of 60, 90
    // units would become 30, 45 pixels.
    const float pixelsPerUnit = stoneOnScreen.width / under.RectTransform().Size().x;
    driver.Drag(&ash.Owner(), stoneOnScreen.Center() + fw::Vec2{60, 90} * pixelsPerUnit, Pointer::Finger());
    EXPECT_THAT(table.sounds->played, Contains("CardDrop"));
    EXPECT_TRUE(under.IsBeingAnimated);
    // The push is an animation: right after the drop the stone is only marked as moving, and its
    // place is compared once time has passed. Where it ends is left open; it just must not be the
    // old place.
    driver.AdvanceGameTime(0.3);
    EXPECT_NE(At(under), (fw::Vec2{0, 0}));
    EXPECT_EQ(ash.TokenContainer(), &table.Table());
}

// A card dropped on a card it cannot merge with lies where it was let go and
// pushes that card aside.
TEST_F(TabletopContainerSceneTest, ACardDroppedOnAnotherKindOfCardMovesItAside) {
    // This stone is hemmed in by six more, at x -130, 0 and 130 in one row at y 200 and one at y
    // -200. Count 4, for instance, gives 4 % 3 = 1 and so the place 0, -200.
    ElementStackToken& stone = table.Place("stone", 1, {0, 0});
    ElementStackToken& ash = table.Place("ash", 1, {-400, -200});
    for (int count = 0; count < 6; ++count)
        table.Place("stone", 1,
                    {-130.0f + 130 * static_cast<float>(count % 3), count < 3 ? 200.0f : -200.0f});
    driver.Frame();
    driver.Drag(&ash.Owner(), &stone.Owner(), Pointer::Finger());
    EXPECT_TRUE(stone.IsBeingAnimated);
    // The 0.3 seconds are split in two so that the picture shows the stone while it is being
    // pushed.
    driver.AdvanceGameTime(0.1);
    std::cout << "picture: " << driver.SavePicture("table-crowded-push") << "\n";
    driver.AdvanceGameTime(0.2);
    EXPECT_NE(At(stone), (fw::Vec2{0, 0}));
    EXPECT_FALSE(ash.Defunct());
    driver.Resize(test::SceneDriver::Phone20x9);
    driver.Frame();
    std::cout << "picture: " << driver.SavePicture("table-crowded-after-push") << "\n";
    EXPECT_EQ(ash.TokenContainer(), &table.Table());
}

TEST_F(TabletopContainerSceneTest, OneLegacyPlaysOnLeather) {
    auto* background = table.Table().Owner().GetInChildren<TabletopBackground>();
    ASSERT_NE(background, nullptr);
    // The sprite shown before either call is the measure for both: the start legacy must leave it
    // as it is, the other one must change it.
    const auto cloth = background->Cover->GetSprite();
    background->ShowTabletopFor(Legacy("start", "", "", "", "", "", false, {}, {}, ""));
    EXPECT_EQ(background->Cover->GetSprite(), cloth);
    background->ShowTabletopFor(Legacy("Orlund", "", "", "", "", "", false, {}, {}, ""));
    EXPECT_NE(background->Cover->GetSprite(), cloth);
}

// Both numbers are written in their shortest form with an underscore between them, so -40 has no
// decimals while 12.5 keeps its one.
TEST_F(TabletopContainerSceneTest, ATokenSavesItsPlaceAsItsLocalPosition) {
    ElementStackToken& ash = table.Place("ash", 1, {12.5f, -40});
    EXPECT_EQ(table.Table().GetSaveLocationInfoForDraggable(ash), "12.5_-40");
}

} // namespace
} // namespace kestal
