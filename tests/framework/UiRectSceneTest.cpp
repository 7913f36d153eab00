/*
 * Checks the sums behind UiRect: sizes from anchors and offsets, resize reports, and changes
 * between local, world and screen space. The tests build small trees under the fixture's canvas,
 * which covers an 800 x 600 screen, and compare them with figures worked out by hand. Two small
 * components take part in the resize reports: one counts them, the other answers by changing its
 * own size.
 */
#include "UiSceneFixture.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

// Counts the size changes its object's rectangle reports.
class ResizeCounter : public Component {
public:
    int resized = 0;
    void OnRectResized() override { ++resized; }
};

// Keeps its rectangle 40 units narrower than its parent's, as a layout
// that answers a resize by resizing again would.
class NarrowerThanParent : public Component {
public:
    void OnRectResized() override {
        auto* rect = Get<UiRect>();
        // Needs a parent with a rectangle. For a parent 500 wide this gives 460.
        const float wanted = rect->ParentRect()->Size().x - 40;
        // Setting the width can itself report a resize and lead back here; by then the width
        // matches and nothing more is written.
        if (rect->Size().x != wanted)
            rect->SetSizeWithCurrentAnchors(UiRect::Axis::Horizontal, wanted);
    }
};

class UiRectSceneTest : public UiSceneFixture {
protected:
    UiRect* Make(const std::string& name, GameObject* parent) {
        return GameObject::Create(name, parent)->AddComponent<UiRect>();
    }
};

TEST_F(UiRectSceneTest, StretchedAnchorsFollowTheParentAndOffsetsMoveEdges) {
    UiRect* panel = Make("Panel", _canvas);
    panel->SetSizeDelta({400, 200});
    UiRect* strip = Make("Strip", &panel->Owner());
    strip->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size: 400 - 20 = 380 and 200
    // - 20 = 180, which leaves 10 on every side.
    strip->SetSizeDelta({-20, -20});
    EXPECT_EQ(strip->Size(), (Vec2{380, 180}));
    // Moves only the right edge, 100 in from the parent's: 400 - 10 - 100 = 290. The old y is
    // passed back so that the top edge stays.
    strip->SetOffsetMax({-100, strip->OffsetMax().y});
    EXPECT_EQ(strip->Size(), (Vec2{290, 180}));
    EXPECT_EQ(strip->OffsetMin(), (Vec2{10, 10}));
    // Reaches 150 through the offsets alone; the anchors remain stretched, as the last check
    // confirms.
    strip->SetSizeWithCurrentAnchors(UiRect::Axis::Horizontal, 150);
    EXPECT_FLOAT_EQ(strip->Size().x, 150);
    EXPECT_EQ(strip->AnchorMax(), (Vec2{1, 1}));
}

TEST_F(UiRectSceneTest, ResizeIsReportedDownTheTreeOnlyWhenTheSizeChanges) {
    UiRect* panel = Make("Panel", _canvas);
    UiRect* child = Make("Child", &panel->Owner());
    child->SetAnchors({0, 0}, {1, 1});
    // Added after the anchors are set, so the count starts with the panel's resize and not with
    // the set-up.
    auto* childCounter = child->Owner().AddComponent<ResizeCounter>();
    auto* panelCounter = panel->Owner().AddComponent<ResizeCounter>();
    panel->SetSizeDelta({300, 300});
    EXPECT_EQ(panelCounter->resized, 1);
    EXPECT_EQ(childCounter->resized, 1);
    // Neither a move nor setting the same size again counts as a resize.
    panel->SetAnchoredPosition({50, 50});
    panel->SetSizeDelta({300, 300});
    EXPECT_EQ(panelCounter->resized, 1);
}

TEST_F(UiRectSceneTest, AResizeReachesEveryLevelBelowAtTheSizeItsParentEndsWith) {
    UiRect* panel = Make("Panel", _canvas);
    panel->SetSizeDelta({300, 200});
    UiRect* column = Make("Column", &panel->Owner());
    // A single anchor column in x and a stretch in y: the height follows the panel, while the
    // width is left to NarrowerThanParent.
    column->SetAnchors({0, 0}, {0, 1});
    column->SetSizeDelta({});
    column->Owner().AddComponent<NarrowerThanParent>();
    UiRect* half = Make("Half", &column->Owner());
    half->SetAnchors({0, 0}, {0.5f, 1});
    half->SetSizeDelta({});
    auto* halfCounter = half->Owner().AddComponent<ResizeCounter>();

    // The stretch makes the column 300 high, and its component then answers with a width of 500 -
    // 40 = 460. Half of that is 230.
    panel->SetSizeDelta({500, 300});
    EXPECT_EQ(column->Size(), (Vec2{460, 300}));
    EXPECT_EQ(half->Size(), (Vec2{230, 300}));
    // One report and not two: Half hears only of the final 230 x 300, not of a step at 0 x 300
    // before the column had widened.
    EXPECT_EQ(halfCounter->resized, 1);
}

TEST_F(UiRectSceneTest, AnchoredAndLocalPositionsAgreeForCentredAnchors) {
    UiRect* table = Make("Table", _canvas);
    table->SetSizeDelta({600, 400});
    UiRect* token = Make("Token", &table->Owner());
    // With the anchors and pivots in the middle, the anchor point is the parent's origin, so both
    // positions hold the same numbers and z passes straight through.
    token->SetAnchoredPosition3D({120, -35, -8});
    EXPECT_EQ(token->LocalPosition(), (Vec3{120, -35, -8}));
    token->SetLocalPosition({10, 20, 0});
    EXPECT_EQ(token->AnchoredPosition(), (Vec2{10, 20}));
}

TEST_F(UiRectSceneTest, ReparentingKeepsTheWorldPlaceWhenAsked) {
    UiRect* left = Make("Left", _canvas);
    left->SetAnchoredPosition({-200, 0});
    UiRect* right = Make("Right", _canvas);
    right->SetAnchoredPosition({200, 100});
    right->SetLocalScale({2, 2, 1});
    UiRect* token = Make("Token", &left->Owner());
    token->SetAnchoredPosition({30, 40});
    const Vec3 before = token->WorldPosition();
    // Measured from the canvas centre the token is at (-170, 40) and Right at (200, 100) with
    // scale 2, so keeping its place takes a local position of (-185, -30).
    token->Owner().SetParent(&right->Owner(), true);
    EXPECT_NEAR(token->WorldPosition().x, before.x, 1e-3f);
    EXPECT_NEAR(token->WorldPosition().y, before.y, 1e-3f);
    // Without keeping the world place, the token takes its position from the new parent, and at
    // zero it sits on Left itself.
    token->Owner().SetParent(&left->Owner(), false);
    token->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(token->WorldPosition().x, left->WorldPosition().x, 1e-3f);
}

TEST_F(UiRectSceneTest, ScreenToLocalFindsPointsOnTurnedRectangles) {
    UiRect* card = Make("Card", _canvas);
    card->SetSizeDelta({100, 150});
    card->SetRotation(90);
    const Vec3 world = card->LocalToWorld().TransformPoint({40, 0, 0});
    // On this overlay canvas world and screen coordinates agree, so the world point can be used as
    // a screen point. The way back must undo the turn and return (40, 0).
    const auto local = card->ScreenToLocal(world.XY());
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 40, 1e-3f);
    EXPECT_NEAR(local->y, 0, 1e-3f);
    // A quarter turn about z puts local x along screen y.
    EXPECT_NEAR(world.x, 400, 1e-3f);
    EXPECT_NEAR(world.y, 340, 1e-3f);
}

} // namespace
} // namespace kestal::fw
