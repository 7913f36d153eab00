#include "framework/GameObject.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/widgets/AutoScrollExtension.h"
#include "viewkit/widgets/AutoScrollParent.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kestal {
namespace {

constexpr float Row = 110.0f;
constexpr int Rows = 6;

// A 300x400 view over a column of six 100 px rows (one row is 110), each
// row scrolling itself into view when selected.
class AutoScrollSceneTest : public ::testing::Test {
protected:
    AutoScrollSceneTest() : driver({.frameSeconds = 0.01}) {
        canvas = test::OverlayCanvas("Canvas");
        fw::GameObject* view =
            test::Panel("View", canvas, {0, 0}, {300, 400}, fw::Colour::FromBytes(30, 30, 40));
        view->AddComponent<fw::RectMask>();
        auto* scroll = view->AddComponent<fw::ScrollRect>();
        scroll->movementType = fw::MovementType::Unrestricted;
        content = test::Place(fw::GameObject::Create("Rows", view), {0.5f, 1}, {0.5f, 1}, {0, 0},
                              {300, Row * Rows});
        content->SetPivot({0.5f, 1});
        scroll->content = fw::Ref<fw::UiRect>(content);
        parent = content->Owner().AddComponent<AutoScrollParent>();
        parent->cellSizeY = Row;
        for (int i = 0; i < Rows; ++i) {
            rows.push_back(
                AddRow("Row" + std::to_string(i), &content->Owner(), -5 - Row * static_cast<float>(i)));
        }
        driver.Frame();
    }

    AutoScrollExtension* AddRow(const std::string& name, fw::GameObject* under, float y, float width = 280) {
        fw::GameObject* row =
            test::Panel(name, under, {0, 0}, {width, 100}, fw::Colour::FromBytes(200, 180, 120), 8);
        fw::UiRect* rect = row->Get<fw::UiRect>();
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, y});
        return row->AddComponent<AutoScrollExtension>();
    }

    float ContentY() const { return content->AnchoredPosition().y; }
    void MoveContentTo(float y) { content->SetAnchoredPosition({0, y}); }

    test::SceneDriver driver;
    fw::GameObject* canvas = nullptr;
    fw::UiRect* content = nullptr;
    AutoScrollParent* parent = nullptr;
    std::vector<AutoScrollExtension*> rows;
};

// Each case: where the content starts, which row is selected, where the
// content ends 0.15 s later.
TEST_F(AutoScrollSceneTest, ASelectedRowComesIntoViewByItsCorners) {
    struct Case {
        const char* what;
        float startY;
        int row;
        float endY;
    };
    // Row 5 out of sight below: straight to it, by the row's own place
    // (its top 555 down, content 660 high): 660 / (660 / 455).
    const Case cases[] = {
        {"in view", 0, 1, 0},
        {"cut off at the bottom", 0, 3, Row},
        {"cut off at the top", 165, 1, 165 - Row},
        {"out of sight below", 0, 5, 455},
    };
    for (const Case& testCase : cases) {
        MoveContentTo(testCase.startY);
        driver.Frame();
        rows[static_cast<std::size_t>(testCase.row)]->OnSelect();
        driver.Frames(8);
        EXPECT_NEAR(ContentY(), (testCase.startY + testCase.endY) / 2,
                    std::abs(testCase.endY - testCase.startY) / 2 + 0.01f)
            << testCase.what << ": on its way";
        driver.Frames(10);
        EXPECT_FLOAT_EQ(ContentY(), testCase.endY) << testCase.what;
        EXPECT_FALSE(rows[static_cast<std::size_t>(testCase.row)]->pendingAnimation) << testCase.what;
    }
}

TEST_F(AutoScrollSceneTest, TheMoveTakesAFifteenthOfASecondAndTheRowIsSelectedAFrameLater) {
    rows[5]->OnSelect();
    EXPECT_TRUE(rows[5]->pendingAnimation) << "the scroll starts at once";
    driver.Frames(7);
    EXPECT_GT(ContentY(), 0.0f);
    EXPECT_LT(ContentY(), 455.0f);
    driver.Frames(8);
    EXPECT_FLOAT_EQ(ContentY(), 455.0f);
    EXPECT_NE(fw::EventSystem::Selected(), &rows[5]->Owner());
    driver.Frames(2);
    EXPECT_EQ(fw::EventSystem::Selected(), &rows[5]->Owner());
    EXPECT_FALSE(rows[5]->pendingAnimation);
}

// Selecting again while a scroll runs starts no second one; a selection
// that cannot be brought into view by a row returns at once. Either way
// the frame goes on.
TEST_F(AutoScrollSceneTest, SelectingNeverHoldsUpTheFrame) {
    rows[5]->OnSelect();
    rows[5]->OnSelect();
    driver.Frames(20);
    EXPECT_FLOAT_EQ(ContentY(), 455.0f) << "only the first scroll ran";

    // Wider than the view and off to the right: its left corners are in,
    // its right ones never.
    AutoScrollExtension* wide = AddRow("Wide", &content->Owner(), -Row * Rows, 400);
    wide->Get<fw::UiRect>()->SetAnchoredPosition({60, -Row * Rows});
    content->SetSizeDelta({300, Row * (Rows + 1)});
    MoveContentTo(Row * Rows - 200);
    driver.Frame();
    wide->OnSelect();
    EXPECT_FALSE(wide->pendingAnimation);
    driver.Frames(20);
    EXPECT_FLOAT_EQ(ContentY(), Row * Rows - 200);
}

// A row whose base sits exactly on the content's top, or a content with no
// height, gives no place to scroll to, never a division by nothing.
TEST_F(AutoScrollSceneTest, ARowThatGivesNoPlaceToScrollToStaysWhereItIs) {
    AutoScrollExtension* onTop = AddRow("OnTop", &content->Owner(), 0);
    onTop->Get<fw::UiRect>()->SetPivot({0.5f, 0});
    MoveContentTo(-600);
    driver.Frame();
    onTop->OnSelect();
    driver.Frames(20);
    EXPECT_FLOAT_EQ(ContentY(), -600.0f);

    content->SetSizeDelta({300, 0});
    MoveContentTo(-900);
    driver.Frame();
    rows[0]->OnSelect();
    driver.Frames(20);
    EXPECT_FALSE(std::isnan(ContentY()));
    EXPECT_FLOAT_EQ(ContentY(), -900.0f);
}

// A card in a slot hands its scrolling to the slot's extension: the slot
// comes into view and is selected, not the card. A card in a plain slot
// has no scroll view of its own and leaves everything where it is.
TEST_F(AutoScrollSceneTest, ACardInASlotScrollsTheSlotIntoView) {
    rows[3]->slot = true;
    AutoScrollExtension* card = AddRow("Card", &rows[3]->Owner(), -10, 80);
    card->Get<fw::UiRect>()->SetSizeDelta({80, 60});
    driver.Frame();
    card->OnSelect();
    driver.Frames(20);
    EXPECT_FLOAT_EQ(ContentY(), Row) << "the slot's rule: its bottom was cut off";
    EXPECT_EQ(fw::EventSystem::Selected(), &rows[3]->Owner());
    EXPECT_FALSE(card->pendingAnimation);

    AutoScrollExtension* loose = AddRow("Loose", &rows[4]->Owner(), -10, 80);
    MoveContentTo(0);
    driver.Frame();
    loose->OnSelect();
    driver.Frames(20);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
}

} // namespace
} // namespace kestal
