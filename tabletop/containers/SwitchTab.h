#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "tabletop/containers/TabName.h"

namespace kestal {

namespace fw {
class Animator;
class Button;
} // namespace fw

class TabletopTokenContainer;

// A tab button of one of the table's bars. A tap switches its bar to this
// tab; the tab blinks when it is the one chosen, and shows a notification
// when something arrived on another tab than the one shown.
class SwitchTab : public fw::Component {
public:
    enum class status { Blinking = 0, Notification = 1, Normal = 2, Disabled = 3 };

    tabsName tabName = tabsName::cards_All;
    fw::Ref<fw::Button> tabButton;
    fw::Ref<fw::Animator> animator;
    fw::Ref<TabletopTokenContainer> container;
    status currentStatus = status::Normal;

    void Init(TabletopTokenContainer& bar) { container = &bar; }
    // The bar shows this tab (by its place among its siblings).
    void Click();
    void Blink();
    void Notification();
    void RemoveNotification();

protected:
    // Finds the button and animator on its object and listens to the button.
    void OnCreate() override;
    // A tab whose button cannot be pressed counts as disabled.
    void OnUpdate() override;

private:
    fw::Connection _clicked;
};

} // namespace kestal
