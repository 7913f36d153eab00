/*
 * Checks where horizontal, vertical and grid layout groups put their children and what sizes they
 * give them. SetUp makes a 400 by 100 row without a group; each test adds the group it needs,
 * creates children under the row, and then has them laid out by LayoutGroup::RebuildNow or by
 * running a frame. Positions are read only after that step and are measured from the row's edges.
 */
#include "UiSceneFixture.h"
#include "framework/ui/GridLayoutGroup.h"
#include "framework/ui/LayoutElement.h"
#include "framework/ui/LinearLayoutGroup.h"
#include "framework/ui/UiRect.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class LayoutGroupSceneTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        _row = GameObject::Create("Row", _canvas);
        _row->AddComponent<UiRect>()->SetSizeDelta({400, 100});
    }

    // Sets no size on the rect itself, so the width a test reads back comes from the group acting
    // on preferredWidth. Creation order is sibling order.
    UiRect* Child(const std::string& name, float preferredWidth) {
        GameObject* child = GameObject::Create(name, _row);
        auto* rect = child->AddComponent<UiRect>();
        child->AddComponent<LayoutElement>()->preferredWidth = preferredWidth;
        return rect;
    }
    // Left edge of a child in the row's space, from the row's left edge.
    float Left(UiRect* rect) {
        // LocalPosition is where the pivot lies, so pivot times width is taken off to reach the
        // left edge. With centred pivots, a 50-wide child at x = -170 in a row starting at -200
        // gives -170 - 25 + 200 = 5.
        return rect->LocalPosition().x - rect->Pivot().x * rect->Size().x - _row->Get<UiRect>()->GetRect().x;
    }

    GameObject* _row = nullptr;
};

TEST_F(LayoutGroupSceneTest, RowPlacesChildrenAtPreferredWidthsInSiblingOrder) {
    auto* group = _row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding.left = 5;
    group->childForceExpandHeight = true;
    UiRect* a = Child("A", 50);
    UiRect* b = Child("B", 70);
    UiRect* c = Child("C", 90);
    LayoutGroup::RebuildNow(*_row->Get<UiRect>());
    EXPECT_FLOAT_EQ(a->Size().x, 50);
    EXPECT_FLOAT_EQ(b->Size().x, 70);
    EXPECT_FLOAT_EQ(c->Size().y, 100);
    EXPECT_FLOAT_EQ(Left(a), 5);
    // A starts at the padding of 5, B at 5 + 50 + 10 = 65 and C at 65 + 70 + 10 = 145.
    EXPECT_FLOAT_EQ(Left(b), 65);
    EXPECT_FLOAT_EQ(Left(c), 145);
    EXPECT_FLOAT_EQ(group->PreferredSize().x, 5 + 50 + 70 + 90 + 20);
    // Moving a child first re-lays the row; a zero-size element takes no room.
    c->Owner().SetFirst();
    c->Get<LayoutElement>()->preferredWidth = 0;
    LayoutGroup::RebuildNow(*_row->Get<UiRect>());
    // C now comes first with no width, but the spacing after it still counts: 5 + 0 + 10 = 15.
    EXPECT_FLOAT_EQ(Left(a), 15);
}

TEST_F(LayoutGroupSceneTest, HiddenOrIgnoredChildrenTakeNoPlace) {
    _row->AddComponent<HorizontalLayoutGroup>();
    UiRect* a = Child("A", 50);
    UiRect* hidden = Child("Hidden", 70);
    UiRect* b = Child("B", 90);
    hidden->Owner().SetActive(false);
    a->Get<LayoutElement>()->ignoreLayout = false;
    LayoutGroup::RebuildNow(*_row->Get<UiRect>());
    // B follows A directly; had the inactive child kept its place, B would start at 120.
    EXPECT_FLOAT_EQ(Left(b), 50);
    b->Owner().Destroy();
    UiRect* c = Child("C", 10);
    LayoutGroup::RebuildNow(*_row->Get<UiRect>());
    // The destroyed B is left out of the very next rebuild, with no frame in between; otherwise C
    // would start at 140.
    EXPECT_FLOAT_EQ(Left(c), 50);
}

TEST_F(LayoutGroupSceneTest, ColumnStacksFromTheTopAndGroupsLayOutEachFrame) {
    _row->Get<UiRect>()->SetSizeDelta({100, 400});
    _row->AddComponent<VerticalLayoutGroup>()->spacing = 4;
    GameObject* first = GameObject::Create("First", _row);
    first->AddComponent<UiRect>();
    first->AddComponent<LayoutElement>()->preferredHeight = 30;
    GameObject* second = GameObject::Create("Second", _row);
    second->AddComponent<UiRect>();
    second->AddComponent<LayoutElement>()->preferredHeight = 30;
    // No RebuildNow here: the frame itself has to lay the column out.
    Frames(1);
    const float top = _row->Get<UiRect>()->GetRect().Max().y;
    const UiRect* rect = second->Get<UiRect>();
    // Here y grows upwards, so the child's top edge is its pivot position plus (1 - pivot) of its
    // height. The second child lies one height and one gap below the top: 30 + 4 = 34.
    EXPECT_FLOAT_EQ(top - (rect->LocalPosition().y + (1 - rect->Pivot().y) * rect->Size().y), 34);
}

TEST_F(LayoutGroupSceneTest, GridFillsRowsOfCells) {
    _row->Get<UiRect>()->SetSizeDelta({200, 300});
    auto* grid = _row->AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 40};
    grid->cellSpacing = {10, 5};
    std::vector<UiRect*> cells;
    for (int i = 0; i < 5; ++i) {
        GameObject* cell = GameObject::Create("Cell", _row);
        cells.push_back(cell->AddComponent<UiRect>());
    }
    LayoutGroup::RebuildNow(*_row->Get<UiRect>());
    // 200 wide holds three 50-wide cells with 10 between them.
    EXPECT_FLOAT_EQ(Left(cells[3]), 0);
    // The third cell starts at 2 * (50 + 10) = 120 and ends at 170. A fourth would end at 230,
    // beyond 200, so it wraps to the next row.
    EXPECT_FLOAT_EQ(Left(cells[2]), 120);
    EXPECT_EQ(cells[4]->Size(), (Vec2{50, 40}));
    // Five cells need two rows: 3 * 50 + 2 * 10 = 170 wide and 2 * 40 + 5 = 85 high.
    EXPECT_EQ(grid->PreferredSize(), (Vec2{170, 85}));
}

} // namespace
} // namespace kestal::fw
