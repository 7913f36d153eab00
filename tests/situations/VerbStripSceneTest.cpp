/*
 * Puts nine verb tokens on a strip with room for six and checks how it pages, slides, filters by
 * tab and opens situation windows. The fixture wires the layout, tabs and minimum width into the
 * strip, initialises it and only then hands it the tokens, so each test starts with a filled strip
 * and no tab chosen yet. Tests call the strip directly, let frames or game time pass, and read the
 * result from its position and indexes, the tabs' state and the tokens' visibility. Slides take
 * game time and tab switches need frames, so checks come after the matching wait.
 */
#include "engine/SituationController.h"
#include "framework/GameObject.h"
#include "framework/anim/Animator.h"
#include "framework/ui/Button.h"
#include "framework/ui/GridLayoutGroup.h"
#include "framework/ui/UiRect.h"
#include "situations/token/SituationToken.h"
#include "situations/verbbar/TabletopTokenContainerVerbs.h"
#include "tabletop/containers/SwitchTab.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/situations/SituationsOnTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

// One step along the row is a cell and its spacing, 160, and a page of six is 960. The widths and
// positions expected below are built from these numbers.
constexpr int Verbs = 9;
constexpr float Cell = 150;
constexpr float Spacing = 10;

std::string VerbId(int index) {
    return "verb" + std::to_string(index);
}

std::shared_ptr<Compendium> StripContent() {
    test::CompendiumBuilder content;
    content.AddElement("dropzone");
    for (int i = 0; i < Verbs; ++i)
        content.AddVerb(VerbId(i));
    content.AddLegacy("start");
    return content.Build();
}

// A strip six cells wide with nine verb tokens (the last three main verbs)
// and the two tabs, main first, as a layout would make it.
class VerbStripSceneTest : public ::testing::Test {
protected:
    VerbStripSceneTest() {
        fw::GameObject* object = fw::GameObject::Create("VerbStrip", table.table.Table().Owner().Parent());
        // Counts a spacing for each cell, the last one included, so that 960 divided by 160 gives
        // exactly six verbs a page.
        object->AddComponent<fw::UiRect>()->SetSizeDelta({6 * (Cell + Spacing), Cell});
        object->Get<fw::UiRect>()->SetAnchoredPosition({0, -150});
        auto* grid = object->AddComponent<fw::GridLayoutGroup>();
        grid->cellSize = {Cell, Cell};
        grid->cellSpacing = {Spacing, 0};
        grid->columns = 0;
        fw::GameObject* tabs = fw::GameObject::Create("Tabs", table.table.Table().Owner().Parent());
        // The order here becomes the order of tabsVerbs: index 0 is the main tab and index 1 the
        // random one.
        for (const tabsName name : {tabsName::verbs_Main, tabsName::verbs_Random}) {
            fw::GameObject* button = fw::GameObject::Create("Tab", tabs);
            button->AddComponent<fw::UiRect>();
            button->AddComponent<fw::Button>();
            button->AddComponent<fw::Animator>();
            button->AddComponent<SwitchTab>()->tabName = name;
        }
        strip = object->AddComponent<TabletopTokenContainerVerbs>();
        strip->layout = grid;
        strip->TabsContainer = tabs;
        strip->minWidth = Cell;
        // Comes after the layout, tabs and minimum width are set, since the strip measures its
        // page and finds its tabs from them.
        strip->Initialise();
        for (int i = 0; i < Verbs; ++i) {
            test::SituationsOnTable::Situation& made = table.Add(VerbId(i), {0, 0});
            // Tokens 6, 7 and 8 are the main verbs. The flag is set before the token joins the
            // strip.
            made.token->IsMain = i >= 6;
            strip->DisplayHere(*made.token, Context(Context::ActionSource::Unknown), true);
            tokens.push_back(made.token);
        }
        driver.Frame();
    }

    float X() const { return strip->Get<fw::UiRect>()->AnchoredPosition().x; }
    bool Open(int index) const {
        return tokens[static_cast<std::size_t>(index)]->SituationController()->IsOpen;
    }
    static bool Shown(const SituationToken* token) { return token->Owner().IsActiveSelf(); }
    // A tab switch and its arranging frame.
    void Switch(tabsName name) {
        strip->SelectThisTab(name);
        driver.Frames(2);
    }

    // Members are constructed in this order and destroyed in reverse, so the driver is there
    // before the table and outlives it.
    test::SceneDriver driver;
    test::SituationsOnTable table{StripContent()};
    TabletopTokenContainerVerbs* strip = nullptr;
    std::vector<SituationToken*> tokens;
};

TEST_F(VerbStripSceneTest, ItMeasuresSixVerbsAPageAndFindsItsTabs) {
    EXPECT_EQ(strip->maxDisplayedVerbs, 6);
    ASSERT_EQ(strip->tabsVerbs.size(), 2u);
    EXPECT_EQ(strip->tabsVerbs[1]->container.Get(), strip);
    // One remembered index per tab, both starting at the first token.
    EXPECT_EQ(strip->lastVerbIndexes, (std::vector<int>{0, 0}));
    EXPECT_EQ(tokens[0]->TokenContainer(), strip);
}

TEST_F(VerbStripSceneTest, ChoosingTheEighthOfNineSlidesToPageTwoInAQuarterSecond) {
    strip->SelectThisVerb(*tokens[7]);
    EXPECT_EQ(strip->currentIndex, 7);
    EXPECT_TRUE(strip->pendingAnimation);
    // Half of the quarter second. An even slide would be at -480, half of 960, so a value above
    // that shows the slow start.
    driver.AdvanceGameTime(0.125);
    EXPECT_GT(X(), -480.0f); // easing into a circle: slow first...
    EXPECT_LT(X(), 0.0f);
    // 0.275 seconds in total, just past the end. Index 7 lies one full page of six in, so the row
    // rests 960 to the left.
    driver.AdvanceGameTime(0.15);
    EXPECT_FLOAT_EQ(X(), -6 * (Cell + Spacing)); // ...there after a quarter of a second
    EXPECT_FALSE(strip->pendingAnimation);
    EXPECT_EQ(strip->lastIndexDisplayedVerbs, 2);

    // The token at an index of the row opens its window.
    EXPECT_TRUE(strip->SelectThisVerb(2));
    EXPECT_TRUE(Open(2));
}

// The flag picks the direction: false steps back and true steps on. From 0 back gives 8, and from
// 8 on gives 0 again. No tab is chosen, so all nine tokens take part.
TEST_F(VerbStripSceneTest, TheTokenBeforeTheFirstIsTheLast) {
    strip->currentIndex = 0;
    strip->SelectNextorPreviousVerb(false);
    EXPECT_EQ(strip->currentIndex, Verbs - 1);
    EXPECT_TRUE(Open(Verbs - 1));
    strip->SelectNextorPreviousVerb(true);
    EXPECT_EQ(strip->currentIndex, 0);
    EXPECT_TRUE(Open(0));
}

// Each tab shows only its verbs, sorted by their order, and chooses the
// token it last chose; the hidden ones are marked as hidden by the tabs.
TEST_F(VerbStripSceneTest, ATabShowsItsOwnVerbsAndChoosesItsLastToken) {
    Switch(tabsName::verbs_Main);
    for (const SituationToken* token : tokens) {
        EXPECT_EQ(Shown(token), token->IsMain) << token->EntityId();
        EXPECT_EQ(token->disableByTabs, !token->IsMain) << token->EntityId();
    }
    EXPECT_EQ(strip->tabIndex, 0);
    // The chosen tab cannot be pressed again, while the other one can.
    EXPECT_FALSE(strip->tabsVerbs[0]->tabButton->Interactable());
    EXPECT_TRUE(strip->tabsVerbs[1]->tabButton->Interactable());
    EXPECT_TRUE(Open(6)); // the first main verb, now first in the row
    EXPECT_EQ(tokens[6]->Owner().SiblingIndex(), 0);
    // The row shrinks to the shown tokens: three steps of 160 make 480.
    EXPECT_FLOAT_EQ(strip->Get<fw::UiRect>()->SizeDelta().x, 3 * (Cell + Spacing));

    Switch(tabsName::verbs_Random);
    EXPECT_TRUE(Shown(tokens[0]));
    EXPECT_FALSE(Shown(tokens[6]));
    EXPECT_EQ(strip->tabIndex, 1);
}

TEST_F(VerbStripSceneTest, AnEmptyTabClosesEveryWindow) {
    for (SituationToken* token : tokens)
        token->IsMain = false;
    tokens[4]->OpenSituation();
    // Makes sure the window really is open first, or finding it closed after the switch would
    // prove nothing.
    ASSERT_TRUE(Open(4));
    Switch(tabsName::verbs_Main);
    EXPECT_FALSE(Open(4));
    EXPECT_FALSE(Shown(tokens[4]));
    EXPECT_FLOAT_EQ(strip->Get<fw::UiRect>()->SizeDelta().x, Cell); // never narrower than a cell
}

TEST_F(VerbStripSceneTest, AHiddenTokenChosenSwitchesToItsTab) {
    Switch(tabsName::verbs_Random);
    ASSERT_FALSE(Shown(tokens[7]));
    // Token 7 is a main verb, so the random tab hides it. Choosing it must bring up the main tab,
    // which in turn hides token 0.
    strip->SelectThisVerb(*tokens[7]);
    driver.Frames(2);
    EXPECT_EQ(strip->tabIndex, 0);
    EXPECT_TRUE(Shown(tokens[7]));
    EXPECT_FALSE(Shown(tokens[0]));
}

TEST_F(VerbStripSceneTest, ATabTappedDuringASlideWaitsForItsEnd) {
    strip->SelectThisVerb(*tokens[7]);
    driver.AdvanceGameTime(0.1);
    // The slide is 0.1 seconds into its 0.25. The click is remembered, not dropped, and token 0
    // stays visible until the row has come to rest.
    strip->TabClick(0);
    driver.Frames(2);
    EXPECT_TRUE(Shown(tokens[0])) << "switched before the slide ended";
    // Brings the slide past 0.3 seconds. The two frames that follow let the waiting switch happen
    // and the row be arranged.
    driver.AdvanceGameTime(0.2);
    driver.Frames(2);
    EXPECT_FALSE(Shown(tokens[0]));
    EXPECT_TRUE(Shown(tokens[7]));
}

// A token that changed lights its tab: the shown tab blinks, another shows a
// notification.
TEST_F(VerbStripSceneTest, AChangedTokenLightsItsTab) {
    Switch(tabsName::verbs_Random);
    strip->HandleEvents(*tokens[0]);
    EXPECT_EQ(strip->tabsVerbs[1]->currentStatus, SwitchTab::status::Blinking);
    // Token 7 belongs to the main tab, which is not the shown one, so it gets the lasting notice
    // and not the blink.
    strip->HandleEvents(*tokens[7]);
    EXPECT_EQ(strip->tabsVerbs[0]->currentStatus, SwitchTab::status::Notification);
}

} // namespace
} // namespace kestal
