/*
 * Checks the two helpers behind the verb bar: the sums that page a strip of tokens, and the tabs
 * that show news. The paging part is plain arithmetic on numbers passed in and needs no scene. The
 * tab part builds a small bar with two tabs, changes them through the static helpers, which are
 * given the list on each call, and reads each tab's status and animator triggers.
 */
#include "framework/GameObject.h"
#include "framework/anim/Animator.h"
#include "framework/ui/Button.h"
#include "framework/ui/UiRect.h"
#include "tabletop/containers/BarTabs.h"
#include "tabletop/containers/SwitchTab.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/containers/VerbBarPaging.h"
#include "tests/support/SceneDriver.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kestal {
namespace {

// --- Paging -----------------------------------------------------------------

TEST(VerbBarPagingTest, PagesFollowTheSelectedToken) {
    // Tokens are counted from 0 and pages from 1. The page shown before the choice matters as
    // well, because a token that is already visible must not make the strip turn.
    struct Case {
        int index, tokens, perPage, lastPage, page;
    };
    for (const Case c : {
             Case{7, 9, 6, 1, 2}, // the eighth of nine, six a page: page 2
             Case{5, 9, 6, 1, 1}, // the sixth stays on page 1
             Case{0, 9, 6, 2, 1}, // from page 2 back to the first
             // Page 2 shows the last six of nine (three spare), so the fourth
             // token is already on it.
             Case{3, 9, 6, 2, 2}, Case{2, 9, 6, 2, 1}, Case{11, 12, 6, 1, 2}, // a full second page
             Case{0, 0, 6, 1, 1},                                             // an empty strip
             Case{4, 9, 0, 1, 5}, // a strip too narrow for a cell shows one a page
         })
        EXPECT_EQ(VerbBarPaging::PageOf(c.index, c.tokens, c.perPage, c.lastPage), c.page)
            << "token " << c.index << " of " << c.tokens << ", " << c.perPage << " a page, from page "
            << c.lastPage;
}

TEST(VerbBarPagingTest, TheStripsMeasures) {
    // Six cells of 150 with five gaps of 10 need 950 of the 960; a seventh would need 1110. A
    // strip of 100 cannot hold even one cell and still counts as one, so a page is never empty.
    EXPECT_EQ(VerbBarPaging::MaxDisplayedVerbs(960, 150, 10), 6);
    EXPECT_EQ(VerbBarPaging::MaxDisplayedVerbs(100, 150, 10), 1);
    EXPECT_FLOAT_EQ(VerbBarPaging::PageX(1, 6, 150, 10), 0.0f);
    // A page is as wide as its cells with their gaps, 6 * 160 = 960. The strip moves left to show
    // a later page, hence the minus sign.
    EXPECT_FLOAT_EQ(VerbBarPaging::PageX(2, 6, 150, 10), -960.0f);
    // Nine cells of 160 make 1440, with a gap counted after the last one too.
    EXPECT_FLOAT_EQ(VerbBarPaging::WidthForVerbCount(9, 0, 150, 10, 300), 1440.0f);
    EXPECT_FLOAT_EQ(VerbBarPaging::WidthForVerbCount(2, 1, 150, 10, 300), 300.0f);
}

TEST(VerbBarPagingTest, TheNextAndPreviousTokenWrapAtTheEnds) {
    EXPECT_EQ(VerbBarPaging::NextOrPrevious(0, 9, false), 8);
    EXPECT_EQ(VerbBarPaging::NextOrPrevious(8, 9, true), 0);
    EXPECT_EQ(VerbBarPaging::NextOrPrevious(3, 9, true), 4);
    // With no tokens there is nothing to choose, and -1 says so; a caller must check for it before
    // using it as an index.
    EXPECT_EQ(VerbBarPaging::NextOrPrevious(0, 0, true), -1);
}

// Right: out of a circle, fast first; left: into one, slow first; a quarter
// of a second either way.
TEST(VerbBarPagingTest, ASlideEasesByItsDirectionOverAQuarterSecond) {
    // Half of the quarter second is gone in both cases, and both stand at about 86.6. Going right
    // that is most of the way; going left, from 100, it is only the first 13.4.
    EXPECT_NEAR(VerbBarPaging::SlideX(0, 100, 0.125f), 100 * std::sqrt(0.75f), 1e-3f);
    EXPECT_NEAR(VerbBarPaging::SlideX(100, 0, 0.125f), 100 - 100 * (1 - std::sqrt(0.75f)), 1e-3f);
    EXPECT_FLOAT_EQ(VerbBarPaging::SlideX(0, -960, 0.25f), -960.0f);
    // Time past the end keeps the strip on its target instead of carrying it further.
    EXPECT_FLOAT_EQ(VerbBarPaging::SlideX(0, -960, 1.0f), -960.0f);
}

// --- Tabs -------------------------------------------------------------------

class BarTabsTest : public ::testing::Test {
protected:
    // Builds a bar with two tabs, main at index 0 and random at index 1. Each button gets its
    // parts and its name first, and the whole list is set up together at the end.
    BarTabsTest() {
        fw::GameObject* object = fw::GameObject::Create("Bar");
        object->AddComponent<fw::UiRect>();
        bar = object->AddComponent<TabletopTokenContainer>();
        for (const tabsName name : {tabsName::verbs_Main, tabsName::verbs_Random}) {
            fw::GameObject* button = fw::GameObject::Create("Tab", object);
            button->AddComponent<fw::UiRect>();
            button->AddComponent<fw::Button>();
            button->AddComponent<fw::Animator>();
            auto* tab = button->AddComponent<SwitchTab>();
            tab->tabName = name;
            tabs.push_back(tab);
        }
        BarTabs::InitialiseTabs(tabs, *bar);
    }

    test::SceneDriver driver;
    TabletopTokenContainer* bar = nullptr;
    BarTabs::Tabs tabs;
};

TEST_F(BarTabsTest, NewsForAnotherTabNotifiesItAndNewsForTheChosenOneBlinksIt) {
    EXPECT_EQ(BarTabs::FindTabIndex(tabs, tabsName::verbs_Random), 1);
    // A name that no tab has gives 0, the same as the first tab, so the answer alone does not tell
    // whether the tab was found.
    EXPECT_EQ(BarTabs::FindTabIndex(tabs, tabsName::cards_Magic), 0);

    // The last argument is the index of the chosen tab. The news is for index 1 while 0 is chosen,
    // so that tab gets a lasting notification; news for index 0 only makes it blink.
    BarTabs::HighlightTab(tabs, tabsName::verbs_Random, 0);
    EXPECT_EQ(tabs[1]->currentStatus, SwitchTab::status::Notification);
    EXPECT_TRUE(tabs[1]->animator->IsTriggerSet("Notification"));
    EXPECT_EQ(tabs[0]->currentStatus, SwitchTab::status::Normal);

    BarTabs::HighlightTab(tabs, tabsName::verbs_Main, 0);
    EXPECT_EQ(tabs[0]->currentStatus, SwitchTab::status::Blinking);

    BarTabs::RemoveAllNotification(tabs);
    EXPECT_EQ(tabs[1]->currentStatus, SwitchTab::status::Normal);
    EXPECT_TRUE(tabs[1]->animator->IsTriggerSet("Normal"));
}

TEST_F(BarTabsTest, ATabWhoseButtonCannotBePressedIsDisabled) {
    tabs[0]->tabButton->SetInteractable(false);
    // The status follows the button in the next frame, not at the moment the button is switched
    // off.
    driver.Frame();
    EXPECT_EQ(tabs[0]->currentStatus, SwitchTab::status::Disabled);
    BarTabs::EnableAllTabs(tabs);
    EXPECT_TRUE(tabs[0]->tabButton->Interactable());
}

TEST_F(BarTabsTest, ChildrenAreSwitchedAndCountedByTheirKind) {
    // Children are told apart by the name of a component they carry, given as text, so renaming
    // the class would need the texts changed too.
    EXPECT_EQ(BarTabs::GetChildEnabledCount(*bar, "SwitchTab"), 2);
    fw::GameObject* label = fw::GameObject::Create("Label", &bar->Owner());
    label->AddComponent<fw::UiRect>();
    // Tabs are spared because of the name passed in, and the label goes. The call further down
    // makes no exception, so the count falls from 2 to 0.
    BarTabs::EnableOrDisableAllNotTokenChildren(*bar, false, "SwitchTab");
    EXPECT_FALSE(label->IsActiveSelf());
    EXPECT_EQ(BarTabs::GetChildEnabledCount(*bar, "SwitchTab"), 2);
    BarTabs::EnableOrDisableAllChildren(*bar, false);
    EXPECT_EQ(BarTabs::GetChildEnabledCount(*bar, "SwitchTab"), 0);
}

} // namespace
} // namespace kestal
