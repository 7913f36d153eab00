#pragma once

#include "framework/Ref.h"
#include "framework/Task.h"
#include "tabletop/containers/BarTabs.h"
#include "tabletop/containers/TabName.h"
#include "tabletop/containers/TabletopTokenContainer.h"

#include <vector>

namespace kestal {

namespace fw {
class GameObject;
class GridLayoutGroup;
} // namespace fw

class ScrollRectSwitchExtensions;
class SituationToken;

// A strip of verb tokens shown a page at a time, with tabs that switch
// between the main verbs and the others. The strip is a row of cells in a
// grid layout inside a scroll view; choosing a token opens its window and
// slides the strip to the page that shows it. Each tab remembers the token
// last chosen on it. A tab switch waits for a running slide or switch to end,
// so the strip never slides from a half-arranged row.
//
// Nothing in the game scene wires a strip: a layout that shows one makes it,
// sets its parts and calls Initialise; its tab buttons drive it.
class TabletopTokenContainerVerbs : public TabletopTokenContainer {
public:
    // The page slide.
    static constexpr float duration = 0.25f;

    // Set by the layout that makes the strip.
    fw::Ref<fw::GridLayoutGroup> layout;
    fw::Ref<fw::GameObject> TabsContainer;
    fw::Ref<ScrollRectSwitchExtensions> scrollRectExtensions;
    // The strip is never narrower than this.
    float minWidth = 0.0f;

    // Measured by Initialise.
    int currentIndex = 0;
    int maxDisplayedVerbs = 6;
    int lastIndexDisplayedVerbs = 1;
    int tabIndex = 0;
    std::vector<int> lastVerbIndexes;
    BarTabs::Tabs tabsVerbs;
    bool pendingAnimation = false;
    bool pendingRefresh = false;
    float initialPosX = 0.0f;
    float initialPosY = -150.0f;
    tabsName previousTabName = tabsName::verbs_Main;

    // The table's own set-up, then the strip's measures: the verbs a page
    // from the layout's width, the tab buttons under TabsContainer, every
    // tab's remembered token the first.
    void Initialise() override;
    void TabClick(int index) override;
    // Shown as the table shows a token, never updating the strip itself.
    void DisplayHere(DraggableToken& token, Context context, bool allowUpdate) override;
    using TabletopTokenContainer::DisplayHere;
    // A verb token that changed lights its tab: the chosen one blinks, the
    // other shows a notification.
    void HandleEvents(DraggableToken& token) override;

    void SelectThisTab(tabsName name);
    // Switches to the tab at index (-1: the next one, wrapping), or, with
    // update, rearranges the current tab without choosing a token.
    fw::Task SelectNextTab(bool update, int index);
    void RemoveAllVerbsNotification();
    // The token at index of the tab's row opens its window; with no token
    // there, index 0 closes every window (true) and any other does nothing
    // (false).
    bool SelectThisVerb(int index);
    // The token becomes the chosen one, on its own tab (switching to it when
    // it is hidden), with its selection glow.
    void SelectThisVerb(SituationToken& token);
    void SelectNextorPreviousVerb(bool next);
    static void HideAllSelectedGlow(const std::vector<SituationToken*>& tokens);
    // Slides the strip to the page that shows the chosen token.
    fw::Task AdjustPosX(std::vector<SituationToken*> tokens);
    float GetWidthForVerbCount(int childsDestroying) const;
    void AdjustWidth(int childsDestroying);
    // Orders the row by the tokens' own order; a token whose window is
    // open becomes the chosen one.
    void SortVerbs(std::vector<SituationToken*> tokens);

    // The verb tokens under the strip, switched off ones with shown false.
    std::vector<SituationToken*> VerbTokens(bool includeHidden) const;

private:
    int ShownVerbCount() const;
    void RememberCurrentIndex();
};

} // namespace kestal
