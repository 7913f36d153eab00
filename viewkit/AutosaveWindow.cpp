/*
 * Fades the autosave notice in and out through Play, whose isBusy flag makes Hide do nothing
 * during a fade. Show switches the object on first; the end of a fade-out switches it off.
 */
#include "viewkit/AutosaveWindow.h"

#include "framework/GameObject.h"
#include "framework/anim/ClipPlayer.h"
#include "viewkit/InterfaceClips.h"

namespace kestal {

namespace {

constexpr const char* HideTimer = "Hide";

std::string ClipFor(AutosaveWindow::AnimType type) {
    switch (type) {
    case AutosaveWindow::AnimType::FadeIn:
        return InterfaceClips::AutosaveShow;
    case AutosaveWindow::AnimType::FadeOut:
        return InterfaceClips::AutosaveHide;
    default:
        return {};
    }
}

} // namespace

void AutosaveWindow::Show() {
    Owner().SetActive(true);
    Run(Play(AnimType::FadeIn));
}

void AutosaveWindow::SetDuration(float seconds) {
    // The time has to outlast the fade-in, because a Hide that comes while isBusy is set is
    // dropped.
    Schedule(HideTimer, seconds, [this] { Hide(); });
}

void AutosaveWindow::Hide() {
    if (Owner().IsActiveInHierarchy() && !isBusy) {
        Run(Play(AnimType::FadeOut));
    }
}

fw::Task AutosaveWindow::Play(AnimType type) {
    isBusy = true;
    co_await InterfaceClips::PlayToEnd(anim, ClipFor(type), {});
    // Cleared before the tasks are stopped and the object is switched off, so that ending this
    // task there cannot leave Hide blocked.
    isBusy = false;
    if (type == AnimType::FadeOut) {
        StopAllTasks();
        Owner().SetActive(false);
    }
}

} // namespace kestal
