/*
 * Checks how a scrolling tab of cards switches its fades and arrows and how held arrows scroll it.
 * The fixture wires ScrollRectSwitchExtensions to a view, a content column, four fades and four
 * arrows, and tests fill the column with AddCards. A test then changes the scroll position, the
 * cards or the pointer and runs frames, because the tab brings its fades and arrows up to date
 * during a frame. The cardsMoving flag decides, through a callback, whether the cards count as at
 * rest.
 */
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/RectMask.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneBuilding.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/widgets/HoldButton.h"
#include "viewkit/widgets/ScrollRectSwitchExtensions.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

// Stands for the table's card, known to the tab by its type name.
class ElementStackToken : public fw::Component {};

// A 100 px card and 10 px of spacing, split as 5 above and 5 below.
constexpr float Row = 110.0f;

// A tab of the table: a 300x400 view scrolling a column of 100 px cards,
// its four fades and four held arrows around it.
class ScrollTabSceneTest : public ::testing::Test {
protected:
    // Frames of 0.01 s let frame counts be read as hundredths of a second.
    ScrollTabSceneTest() : driver({.frameSeconds = 0.01}) {
        canvas = test::OverlayCanvas("Canvas");
        fw::GameObject* view =
            test::Panel("Tab", canvas, {0, 0}, {300, 400}, fw::Colour::FromBytes(30, 30, 40));
        view->AddComponent<fw::RectMask>();
        scroll = view->AddComponent<fw::ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = fw::MovementType::Clamped;
        content = test::Place(fw::GameObject::Create("Cards", view), {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 0});
        // Pivot and anchors are at the top, so the column grows downwards and a positive y scrolls
        // towards later cards.
        content->SetPivot({0.5f, 1});
        scroll->content = fw::Ref<fw::UiRect>(content);

        tab = view->AddComponent<ScrollRectSwitchExtensions>();
        tab->scrollRect = fw::Ref<fw::ScrollRect>(scroll);
        tab->tabletop = fw::Ref<fw::GameObject>(&content->Owner());
        tab->hold = true;
        // Reads the flag at each call, so a test can set all cards moving or at rest after the tab
        // is built.
        tab->isTokenAtRest = [this](const fw::GameObject&) { return !cardsMoving; };
        const char* fadeNames[] = {"FadeUp", "FadeDown", "FadeLeft", "FadeRight"};
        // Same order as the names above, since the loop pairs them by index.
        fw::Ref<fw::GameObject>* fades[] = {&tab->fadeUp, &tab->fadeDown, &tab->fadeLeft, &tab->fadeRight};
        for (int i = 0; i < 4; ++i) {
            *fades[i] = fw::Ref<fw::GameObject>(fw::GameObject::Create(fadeNames[i], canvas));
        }
        tab->arrowUp = Arrow("ArrowUp", {0, 260});
        tab->arrowDown = Arrow("ArrowDown", {0, -260});
        tab->arrowLeft = Arrow("ArrowLeft", {-220, 0});
        tab->arrowRight = Arrow("ArrowRight", {220, 0});
    }

    // Arrows lie outside the view: the upper one is centred at 260 and spans 220 to 300, while the
    // view ends at 200.
    fw::Ref<HoldButton> Arrow(const char* name, fw::Vec2 at) {
        fw::GameObject* arrow = test::Panel(name, canvas, at, {80, 80}, fw::Colour::White(), 12);
        return fw::Ref<HoldButton>(arrow->AddComponent<HoldButton>());
    }

    void AddCards(int count) {
        for (int i = 0; i < count; ++i) {
            // Counting from the existing children lets a second call carry on below the first; the
            // card with index 2 has its top at -5 - 220 = -225.
            const int index = static_cast<int>(content->Owner().ChildCount());
            fw::GameObject* card = test::Panel("Card" + std::to_string(index), &content->Owner(), {0, 0},
                                               {100, 100}, fw::Colour::FromBytes(200, 180, 120), 8);
            fw::UiRect* rect = card->Get<fw::UiRect>();
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetAnchoredPosition({0, -5 - Row * static_cast<float>(index)});
            card->AddComponent<ElementStackToken>();
        }
        // The height sets how far the view can scroll: six cards make 660 px, which leaves 260 px
        // beyond the 400 px view.
        content->SetSizeDelta({300, Row * static_cast<float>(content->Owner().ChildCount())});
    }

    bool Shown(const fw::Ref<fw::GameObject>& fade) const { return fade->IsActiveSelf(); }

    test::SceneDriver driver;
    fw::GameObject* canvas = nullptr;
    fw::ScrollRect* scroll = nullptr;
    fw::UiRect* content = nullptr;
    ScrollRectSwitchExtensions* tab = nullptr;
    bool cardsMoving = false;
};

TEST_F(ScrollTabSceneTest, AFadeAndItsArrowShowWhileTheCardAtThatEndIsNotWhollyInView) {
    AddCards(6);
    driver.Frame();
    // At the top, the first card spans 5 to 105 and is wholly in view, while the last spans 555 to
    // 655, below the view's end at 400. The left fade goes with the upper one and the right with
    // the lower.
    EXPECT_FALSE(Shown(tab->fadeUp));
    EXPECT_FALSE(Shown(tab->fadeLeft));
    EXPECT_FALSE(tab->arrowUp->Interactable());
    EXPECT_TRUE(Shown(tab->fadeDown));
    EXPECT_TRUE(Shown(tab->fadeRight));
    EXPECT_TRUE(tab->arrowDown->Interactable());

    // The first card half above the view.
    scroll->SetContentAnchoredPosition({0, 55});
    // The view now starts at 55, which hides 50 of the first card's 100 px.
    driver.Frame();
    driver.SavePicture("scroll-tab-first-card-half-hidden");
    EXPECT_TRUE(Shown(tab->fadeUp));
    EXPECT_TRUE(Shown(tab->fadeLeft));
    EXPECT_TRUE(tab->arrowUp->Interactable());

    // Zero is the bottom and one the top. Here the view covers 260 to 660, so the last card is
    // whole and the first is gone.
    scroll->SetNormalizedPosition({0, 0});
    driver.Frame();
    EXPECT_TRUE(Shown(tab->fadeUp));
    EXPECT_FALSE(Shown(tab->fadeDown));
    EXPECT_FALSE(Shown(tab->fadeRight));
    EXPECT_FALSE(tab->arrowDown->Interactable());

    scroll->SetNormalizedPosition({0, 1});
    driver.Frame();
    EXPECT_FALSE(Shown(tab->fadeUp));
    EXPECT_FALSE(tab->arrowUp->Interactable());
}

// With nothing to judge by, what was shown stays shown and what was hidden
// stays hidden.
TEST_F(ScrollTabSceneTest, WithoutCardsAtRestTheFadesAndArrowsKeepTheirState) {
    // One fade on and one off, so a tab that set both to the same value would be caught.
    tab->fadeUp->SetActive(true);
    tab->fadeDown->SetActive(false);
    driver.Frames(3);
    EXPECT_TRUE(Shown(tab->fadeUp));
    EXPECT_FALSE(Shown(tab->fadeDown));
    EXPECT_TRUE(tab->arrowUp->Interactable());
    EXPECT_FALSE(tab->arrowDown->Interactable());

    // At rest, these cards would turn the upper fade off and the lower one on, the reverse of the
    // present state, so a wrong update would show.
    AddCards(6);
    cardsMoving = true;
    driver.Frames(3);
    EXPECT_TRUE(Shown(tab->fadeUp)) << "every card is on the move";
    EXPECT_FALSE(Shown(tab->fadeDown));

    tab->AllowFadeChange(false);
    cardsMoving = false;
    driver.Frames(2);
    EXPECT_TRUE(Shown(tab->fadeUp)) << "fade changes are held back";
    // Once changes are allowed again, a single frame brings the fades into line with the cards.
    tab->AllowFadeChange(true);
    driver.Frame();
    EXPECT_FALSE(Shown(tab->fadeUp));
    EXPECT_TRUE(Shown(tab->fadeDown));
}

// Held, an arrow moves the view two lengths a second, and stops at the end
// of a clamped view.
TEST_F(ScrollTabSceneTest, AHeldArrowScrollsForAsLongAsItIsHeld) {
    AddCards(8);
    driver.Frame();
    ASSERT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
    driver.Press("ArrowDown", test::SceneDriver::Pointer::Finger());
    // Each frame moves the normalized position by 2 * 0.01 = 0.02, so 24 or 25 moving frames leave
    // 0.52 or 0.50. The tolerance of 0.021 covers one step.
    driver.Frames(24);
    EXPECT_TRUE(tab->downDown);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 0.021f) << "a quarter of a second held";
    // Another 50 frames would go a full length further, past the end, so the position has to be
    // held at exactly 0.
    driver.Frames(50);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.0f);
    driver.Release(test::SceneDriver::Pointer::Finger());
    EXPECT_FALSE(tab->downDown);

    driver.Press("ArrowUp");
    driver.Frames(9);
    driver.Release();
    // Read after the release; ten more frames would add about 0.2 if the arrow were still taken as
    // held.
    const float stopped = scroll->NormalizedPosition().y;
    EXPECT_NEAR(stopped, 0.2f, 0.021f);
    driver.Frames(10);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, stopped) << "let go, the arrow stops";
}

TEST_F(ScrollTabSceneTest, TheSideArrowsWorkOnceTheTabHoldsMoreThanOneCard) {
    AddCards(1);
    driver.Frame();
    EXPECT_FALSE(tab->arrowLeft->Interactable());
    EXPECT_FALSE(tab->arrowRight->Interactable());
    AddCards(1);
    driver.Frame();
    // Two cards take 220 px and fit in the view, so it is their number and not a hidden card that
    // enables the side arrows.
    EXPECT_TRUE(tab->arrowLeft->Interactable());
    EXPECT_TRUE(tab->arrowRight->Interactable());
    content->Owner().Child(1)->SetActive(false);
    driver.Frame();
    EXPECT_FALSE(tab->arrowRight->Interactable()) << "a card switched off does not count";
}

TEST_F(ScrollTabSceneTest, HidingAllFadesHidesEachOfThem) {
    for (const auto* fade : {&tab->fadeUp, &tab->fadeDown, &tab->fadeLeft, &tab->fadeRight}) {
        (*fade)->SetActive(true);
    }
    // All four were switched on just before and no frame runs in between, so only this call can
    // have hidden them.
    tab->HideAllFade();
    for (const auto* fade : {&tab->fadeUp, &tab->fadeDown, &tab->fadeLeft, &tab->fadeRight}) {
        EXPECT_FALSE(Shown(*fade)) << (*fade)->Name();
    }
}

} // namespace
} // namespace kestal
