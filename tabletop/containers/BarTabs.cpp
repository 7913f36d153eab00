/*
 * Works a bar's tab buttons and switches the bar's children on or off. It keeps no state, so the
 * caller passes in the tabs or the bar each time, and the animations are left to SwitchTab. Tab
 * pointers are used without a null test, so a list must hold only live tabs.
 */
#include "tabletop/containers/BarTabs.h"

#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "tabletop/containers/SwitchTab.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"

namespace kestal {

void BarTabs::InitialiseTabs(const Tabs& tabs, TabletopTokenContainer& bar) {
    for (SwitchTab* tab : tabs)
        tab->Init(bar);
}

void BarTabs::EnableAllTabs(const Tabs& tabs) {
    for (SwitchTab* tab : tabs)
        if (fw::Button* button = tab->tabButton.Get())
            button->SetInteractable(true);
}

int BarTabs::FindTabIndex(const Tabs& tabs, tabsName name) {
    for (int index = 0; index < static_cast<int>(tabs.size()); ++index)
        if (tabs[static_cast<std::size_t>(index)]->tabName == name)
            return index;
    // The first tab also gives 0, so a caller cannot tell it from a name that was not found.
    return 0;
}

void BarTabs::HighlightTab(const Tabs& tabs, tabsName name, int tabIndex) {
    // Past this test the list has at least one tab, so the 0 that FindTabIndex falls back on is a
    // usable index below.
    if (tabIndex < 0 || tabIndex >= static_cast<int>(tabs.size()))
        return;
    SwitchTab& chosen = *tabs[static_cast<std::size_t>(tabIndex)];
    // With cards_Magic chosen and name cards_People, the cards_People tab gets the notification.
    // With cards_People or cards_All chosen, the chosen tab blinks instead.
    if (chosen.tabName != name && chosen.tabName != tabsName::cards_All)
        tabs[static_cast<std::size_t>(FindTabIndex(tabs, name))]->Notification();
    else
        chosen.Blink();
}

void BarTabs::RemoveAllNotification(const Tabs& tabs) {
    for (SwitchTab* tab : tabs)
        tab->RemoveNotification();
}

void BarTabs::EnableOrDisableAllChildren(TabletopTokenContainer& bar, bool enable) {
    for (const auto& child : bar.Owner().Children()) {
        if (auto* token = child->Get<DraggableToken>()) {
            // Deselecting happens when children are switched on as well as off.
            token->Deselect();
            token->disableByTabs = !enable;
        }
        child->SetActive(enable);
    }
}

void BarTabs::EnableOrDisableAllNotTokenChildren(TabletopTokenContainer& bar, bool enable,
                                                 std::string_view typeName) {
    for (const auto& child : bar.Owner().Children())
        if (child->GetByTypeName(typeName) == nullptr)
            child->SetActive(enable);
}

int BarTabs::GetChildEnabledCount(const TabletopTokenContainer& bar, std::string_view typeName) {
    int count = 0;
    for (const auto& child : bar.Owner().Children())
        if (child->IsActiveSelf() && child->GetByTypeName(typeName) != nullptr)
            ++count;
    return count;
}

} // namespace kestal
