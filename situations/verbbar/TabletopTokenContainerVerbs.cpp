/*
 * Runs the verb bar: it shows the tokens of the chosen tab, keeps them sorted and slides the row
 * by pages to the current verb. A tab change goes through SelectNextTab, which switches the
 * children, waits a frame, then sizes, sorts and selects. Sorting puts the shown tokens first
 * among the siblings, so currentIndex works both as a place in the row and as a child index. A tab
 * change waits for pendingRefresh and pendingAnimation, a slide only for the latter.
 * lastVerbIndexes keeps the current verb of each tab for when it is shown again.
 */
#include "situations/verbbar/TabletopTokenContainerVerbs.h"

#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "framework/GameObject.h"
#include "framework/Time.h"
#include "framework/ui/Button.h"
#include "framework/ui/GridLayoutGroup.h"
#include "framework/ui/UiRect.h"
#include "situations/token/SituationToken.h"
#include "tabletop/containers/SwitchTab.h"
#include "tabletop/containers/VerbBarPaging.h"
#include "viewkit/widgets/ScrollRectSwitchExtensions.h"

#include <algorithm>

namespace kestal {
namespace {

tabsName TabOf(const SituationToken& token) {
    return token.IsMain ? tabsName::verbs_Main : tabsName::verbs_Random;
}

bool IsShown(const fw::GameObject& child) {
    return child.IsActiveSelf();
}

} // namespace

void TabletopTokenContainerVerbs::Initialise() {
    TabletopTokenContainer::Initialise();
    fw::UiRect& rect = *Get<fw::UiRect>();
    // The height set by the scene is kept, and a slide ends by restoring it; only x starts over at
    // 0.
    initialPosY = rect.AnchoredPosition().y;
    initialPosX = 0.0f;
    rect.SetAnchoredPosition({initialPosX, initialPosY});
    // Pages count from 1, so this is the row's starting position.
    lastIndexDisplayedVerbs = 1;
    if (const fw::GridLayoutGroup* grid = layout.Get())
        maxDisplayedVerbs = VerbBarPaging::MaxDisplayedVerbs(grid->Get<fw::UiRect>()->GetRect().width,
                                                             grid->cellSize.x, grid->cellSpacing.x);
    tabsVerbs.clear();
    if (const fw::GameObject* tabs = TabsContainer.Get())
        for (const auto& child : tabs->Children())
            if (auto* tab = child->Get<SwitchTab>())
                tabsVerbs.push_back(tab);
    // One entry for each tab, in the same order, so this must follow the filling of tabsVerbs.
    // tabIndex addresses both lists.
    lastVerbIndexes.assign(tabsVerbs.size(), 0);
    BarTabs::InitialiseTabs(tabsVerbs, *this);
    pendingRefresh = false;
    pendingAnimation = false;
    previousTabName = tabsName::verbs_Main;
}

void TabletopTokenContainerVerbs::DisplayHere(DraggableToken& token, Context context, bool) {
    // The caller's last argument is ignored and the base gets false.
    TabletopTokenContainer::DisplayHere(token, context, false);
}

void TabletopTokenContainerVerbs::HandleEvents(DraggableToken& token) {
    if (const auto* verbToken = dynamic_cast<SituationToken*>(&token))
        BarTabs::HighlightTab(tabsVerbs, TabOf(*verbToken), tabIndex);
}

void TabletopTokenContainerVerbs::SelectThisTab(tabsName name) {
    TabClick(BarTabs::FindTabIndex(tabsVerbs, name));
}

void TabletopTokenContainerVerbs::TabClick(int index) {
    Run(SelectNextTab(false, index));
}

void TabletopTokenContainerVerbs::RemoveAllVerbsNotification() {
    BarTabs::RemoveAllNotification(tabsVerbs);
}

std::vector<SituationToken*> TabletopTokenContainerVerbs::VerbTokens(bool includeHidden) const {
    // A token waiting to be destroyed is still among the children, so it is skipped here;
    // otherwise it would be counted, sorted and selected. The result keeps the order of the
    // children.
    std::vector<SituationToken*> tokens;
    for (const auto& child : Owner().Children())
        if (auto* token = child->IsPendingDestroy() ? nullptr : child->Get<SituationToken>())
            if (includeHidden || IsShown(*child))
                tokens.push_back(token);
    return tokens;
}

// With update true the tab is kept unless index is 0 or more, and the current verb, glows and
// windows are left alone. With update false, index picks the tab and -1 steps to the next one,
// wrapping round: with 3 tabs, tab 2 leads to (2 + 1) % 3 = 0.
fw::Task TabletopTokenContainerVerbs::SelectNextTab(bool update, int index) {
    const auto busy = [this] { return pendingRefresh || pendingAnimation; };
    co_await fw::While(busy);
    // Nothing suspends between the end of the wait and this line, so of several waiting calls one
    // gets through and the others go on waiting.
    pendingRefresh = true;
    const std::vector<SituationToken*> tokens = VerbTokens(true);
    BarTabs::EnableAllTabs(tabsVerbs);

    const int tabCount = static_cast<int>(tabsVerbs.size());
    if (update || index != -1) {
        if (index >= 0)
            tabIndex = index;
    } else {
        tabIndex = tabCount > 0 ? (tabIndex + 1) % tabCount : 0;
    }
    const SwitchTab* chosen =
        tabIndex >= 0 && tabIndex < tabCount ? tabsVerbs[static_cast<std::size_t>(tabIndex)] : nullptr;
    // The chosen tab's button stops responding while its tab is shown; the next change enables all
    // tabs again first.
    if (chosen != nullptr)
        if (fw::Button* button = chosen->tabButton.Get())
            button->SetInteractable(false);

    // Without a valid tab the bar falls back to showing every child.
    const tabsName shownTab = chosen ? chosen->tabName : tabsName::cards_All;
    if (shownTab == tabsName::verbs_Main || shownTab == tabsName::verbs_Random) {
        const bool showMain = shownTab == tabsName::verbs_Main;
        for (const auto& child : Owner().Children()) {
            auto* token = child->Get<SituationToken>();
            // A child that is no situation token is hidden on both verb tabs. disableByTabs tells
            // the token that its tab, and nothing else, hid it.
            child->SetActive(token != nullptr && token->IsMain == showMain);
            if (token)
                token->disableByTabs = token->IsMain != showMain;
        }
    } else {
        BarTabs::EnableOrDisableAllChildren(*this, true);
    }

    // The row is arranged once the switched children have left the layout.
    co_await fw::NextFrame();
    AdjustWidth(0);
    std::vector<SituationToken*> shown = VerbTokens(false);
    // SortVerbs works on a copy and reorders the children, so shown keeps its old order. That does
    // no harm, since AdjustPosX uses only its size.
    SortVerbs(shown);
    if (!update) {
        HideAllSelectedGlow(tokens);
        const std::size_t tab = static_cast<std::size_t>(std::max(tabIndex, 0));
        // The remembered place may no longer hold a shown token, for instance when the last of 4
        // verbs has gone. The selection then falls back to the first.
        if (SelectThisVerb(tab < lastVerbIndexes.size() ? lastVerbIndexes[tab] : 0))
            Run(AdjustPosX(shown));
        else
            SelectThisVerb(0);
        if (ScrollRectSwitchExtensions* fades = scrollRectExtensions.Get())
            fades->HideAllFade();
    }
    pendingRefresh = false;
}

void TabletopTokenContainerVerbs::SortVerbs(std::vector<SituationToken*> tokens) {
    // Tokens that compare equal keep their present order, so they don't swap places at each
    // refresh.
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const SituationToken* a, const SituationToken* b) { return a->CompareTo(*b) < 0; });
    for (std::size_t position = 0; position < tokens.size(); ++position) {
        SituationToken& token = *tokens[position];
        const SituationController* situation = token.SituationController();
        // The current index follows the open situation to its new place; if several are open, the
        // last in the row wins.
        if (situation && situation->IsOpen) {
            currentIndex = static_cast<int>(position);
            RememberCurrentIndex();
        }
        // Positions are given out from 0 upwards, which moves the hidden children behind the shown
        // ones. Selecting by child index relies on this.
        token.Owner().SetSiblingIndex(static_cast<int>(position));
    }
}

void TabletopTokenContainerVerbs::RememberCurrentIndex() {
    if (tabIndex >= 0 && tabIndex < static_cast<int>(lastVerbIndexes.size()))
        lastVerbIndexes[static_cast<std::size_t>(tabIndex)] = currentIndex;
}

// Returns false when there is no shown token at a place other than 0. Place 0 always succeeds: on
// an empty tab it closes the window of every registered situation instead of opening one.
bool TabletopTokenContainerVerbs::SelectThisVerb(int index) {
    currentIndex = index;
    RememberCurrentIndex();
    lastIndexDisplayedVerbs = 1;
    const auto& children = Owner().Children();
    const fw::GameObject* child = index >= 0 && index < static_cast<int>(children.size())
                                      ? children[static_cast<std::size_t>(index)].get()
                                      : nullptr;
    if (auto* token = child && IsShown(*child) ? child->Get<SituationToken>() : nullptr) {
        token->ActiveSituationToken();
        return true;
    }
    if (index != 0)
        return false;
    if (auto situations = Registry().TryRetrieve<SituationsCatalogue>())
        for (const auto& situation : situations->GetRegisteredSituations())
            situation->CloseWindow(false);
    return true;
}

// A token on the tab in view only needs the row to slide to it; a token hidden by its tab needs
// that tab opened first.
void TabletopTokenContainerVerbs::SelectThisVerb(SituationToken& token) {
    HideAllSelectedGlow(VerbTokens(true));
    if (IsShown(token.Owner())) {
        currentIndex = token.Owner().SiblingIndex();
        RememberCurrentIndex();
        Run(AdjustPosX(VerbTokens(false)));
    } else {
        TabClick(BarTabs::FindTabIndex(tabsVerbs, TabOf(token)));
    }
    token.ShowSwitchSelectedGlow(true, false);
}

// Steps along the shown tokens alone, and does nothing on an empty tab, where there would be no
// token to index.
void TabletopTokenContainerVerbs::SelectNextorPreviousVerb(bool next) {
    const std::vector<SituationToken*> shown = VerbTokens(false);
    if (shown.empty())
        return;
    currentIndex = VerbBarPaging::NextOrPrevious(currentIndex, static_cast<int>(shown.size()), next);
    shown[static_cast<std::size_t>(currentIndex)]->ActiveSituationToken();
    RememberCurrentIndex();
}

void TabletopTokenContainerVerbs::HideAllSelectedGlow(const std::vector<SituationToken*>& tokens) {
    for (SituationToken* token : tokens)
        token->ShowSwitchSelectedGlow(false, false);
}

fw::Task TabletopTokenContainerVerbs::AdjustPosX(std::vector<SituationToken*> tokens) {
    const auto sliding = [this] { return pendingAnimation; };
    co_await fw::While(sliding);
    // Worked out after the wait, because a slide that was still running changes
    // lastIndexDisplayedVerbs when it ends.
    const int page = VerbBarPaging::PageOf(currentIndex, static_cast<int>(tokens.size()), maxDisplayedVerbs,
                                           lastIndexDisplayedVerbs);
    if (page == lastIndexDisplayedVerbs)
        co_return;
    pendingAnimation = true;
    fw::UiRect& rect = *Get<fw::UiRect>();
    const fw::Vec2 start = rect.AnchoredPosition();
    const fw::GridLayoutGroup* grid = layout.Get();
    const float targetX =
        grid ? VerbBarPaging::PageX(page, maxDisplayedVerbs, grid->cellSize.x, grid->cellSpacing.x) : start.x;
    // Time starts at one frame's worth, so the row moves at once. The loop stops short of the full
    // duration, and the line after it puts the row exactly on the target.
    for (float elapsed = fw::Time::Delta(); elapsed < duration; elapsed += fw::Time::Delta()) {
        rect.SetAnchoredPosition({VerbBarPaging::SlideX(start.x, targetX, elapsed), start.y});
        co_await fw::NextFrame();
    }
    rect.SetAnchoredPosition({targetX, initialPosY});
    pendingAnimation = false;
    // No suspension lies between clearing the flag and this line, so a waiting slide sees the new
    // page when it resumes.
    lastIndexDisplayedVerbs = page;
}

int TabletopTokenContainerVerbs::ShownVerbCount() const {
    return static_cast<int>(VerbTokens(false).size());
}

float TabletopTokenContainerVerbs::GetWidthForVerbCount(int childsDestroying) const {
    const fw::GridLayoutGroup* grid = layout.Get();
    // Without a grid there is no cell size to multiply, so the bar takes its minimum width.
    if (grid == nullptr)
        return minWidth;
    return VerbBarPaging::WidthForVerbCount(ShownVerbCount(), childsDestroying, grid->cellSize.x,
                                            grid->cellSpacing.x, minWidth);
}

void TabletopTokenContainerVerbs::AdjustWidth(int childsDestroying) {
    Get<fw::UiRect>()->SetSizeWithCurrentAnchors(fw::UiRect::Axis::Horizontal,
                                                 GetWidthForVerbCount(childsDestroying));
}

} // namespace kestal
