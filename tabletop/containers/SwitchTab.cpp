/*
 * Turns presses of a tab button into a tab change on its bar, and drives the button's animator by
 * triggers. currentStatus holds the last state set, so that Blink and Notification do not start an
 * animation already under way. A press does nothing until Init has given the tab its bar.
 */
#include "tabletop/containers/SwitchTab.h"

#include "framework/GameObject.h"
#include "framework/anim/Animator.h"
#include "framework/ui/Button.h"
#include "tabletop/containers/TabletopTokenContainer.h"

namespace kestal {

void SwitchTab::OnCreate() {
    tabButton = Get<fw::Button>();
    animator = Get<fw::Animator>();
    if (fw::Button* button = tabButton.Get())
        _clicked = button->onClick.Connect([this] { Click(); });
}

void SwitchTab::OnUpdate() {
    const fw::Button* button = tabButton.Get();
    // This also overwrites Blinking and Notification, so the next Blink on a tab that cannot be
    // pressed sets its trigger again.
    if (button && !button->Interactable())
        currentStatus = status::Disabled;
}

void SwitchTab::Click() {
    TabletopTokenContainer* bar = container.Get();
    if (bar == nullptr)
        return;
    // The tab is known to the bar by its place among its siblings, so reordering the buttons
    // changes the number sent.
    bar->TabClick(Owner().SiblingIndex());
    currentStatus = status::Disabled;
}

void SwitchTab::Blink() {
    fw::Animator* tabAnimator = animator.Get();
    if (tabAnimator == nullptr || currentStatus == status::Blinking)
        return;
    tabAnimator->ResetTrigger("Blinking");
    tabAnimator->SetTrigger("Blinking");
    currentStatus = status::Blinking;
}

void SwitchTab::Notification() {
    fw::Animator* tabAnimator = animator.Get();
    if (tabAnimator == nullptr || currentStatus == status::Notification)
        return;
    tabAnimator->ResetTrigger("Notification");
    tabAnimator->SetTrigger("Notification");
    currentStatus = status::Notification;
}

void SwitchTab::RemoveNotification() {
    fw::Animator* tabAnimator = animator.Get();
    if (tabAnimator == nullptr)
        return;
    const fw::Button* button = tabButton.Get();
    // A pressable tab is sent back to Normal; otherwise only a waiting Blinking trigger is cleared
    // and no new one is set.
    if (button && button->Interactable()) {
        tabAnimator->ResetTrigger("Notification");
        tabAnimator->SetTrigger("Normal");
        currentStatus = status::Normal;
    } else {
        tabAnimator->ResetTrigger("Blinking");
        currentStatus = status::Disabled;
    }
}

} // namespace kestal
