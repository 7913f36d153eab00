#pragma once

#include "tabletop/containers/TabName.h"

#include <string_view>
#include <vector>

namespace kestal {

class SwitchTab;
class TabletopTokenContainer;

// What the table's tabbed bars (the verb strip, the cards bar) do with their
// tab buttons and their children.
class BarTabs {
public:
    using Tabs = std::vector<SwitchTab*>;

    // Every tab switches this bar.
    static void InitialiseTabs(const Tabs& tabs, TabletopTokenContainer& bar);
    static void EnableAllTabs(const Tabs& tabs);
    // The first tab of that name; 0 when none has it.
    static int FindTabIndex(const Tabs& tabs, tabsName name);
    // Something arrived for the named tab: that tab shows a notification
    // when another tab (not "all cards") is chosen, else the chosen one blinks.
    static void HighlightTab(const Tabs& tabs, tabsName name, int tabIndex);
    static void RemoveAllNotification(const Tabs& tabs);

    // The bar's children on or off; its tokens are deselected and marked
    // as hidden by the tabs when off.
    static void EnableOrDisableAllChildren(TabletopTokenContainer& bar, bool enable);
    // On or off every child that carries no component of that type.
    static void EnableOrDisableAllNotTokenChildren(TabletopTokenContainer& bar, bool enable,
                                                   std::string_view typeName);
    // The switched-on children that carry a component of that type.
    static int GetChildEnabledCount(const TabletopTokenContainer& bar, std::string_view typeName);
};

} // namespace kestal
