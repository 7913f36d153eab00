/*
 * Fills a row with aspect frames, either all at once or, in paged mode, a page at a time.
 * DisplayAspects splits the dictionary into lastAspects once, and page turns then only move pos,
 * clear the row and draw from those stored pages. The arrows and zones are connected when the
 * component is enabled, and work or not according to pos and the page count.
 */
#include "situations/aspects/AspectsDisplay.h"

#include "content/compendium/ICompendium.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "situations/aspects/AspectPages.h"
#include "situations/aspects/ElementFrame.h"

namespace kestal {

void AspectsDisplay::DisplayAspects(const IAspectsDictionary* aspects) {
    ClearCurrentlyDisplayedAspects();
    if (!verbWindow) {
        if (ApplyCommonStart(aspects)) {
            for (const auto& [id, value] : *aspects) {
                ElementFrame::CreateForAspect(Row(), id, value, hasBrightBackground, isWithinDetailsWindow);
            }
        }
        return;
    }
    // The old pages are dropped before the check for anything to show, so an empty dictionary
    // leaves no page to turn to and all the page controls off.
    lastAspects.clear();
    pos = 0;
    UpdatePageControls();
    if (!ApplyCommonStart(aspects)) {
        return;
    }
    // Without a compendium there are no pages, and the strip stays empty though its header is
    // shown.
    if (const std::shared_ptr<ICompendium> compendium = Registry().TryRetrieve<ICompendium>()) {
        lastAspects = AspectPages::Split(*aspects, *compendium);
    }
    // The tap zones work from the first page on, as the arrows do.
    UpdatePageControls();
    ShowPage();
}

bool AspectsDisplay::ApplyCommonStart(const IAspectsDictionary* aspects) {
    const bool show = aspects != nullptr && !aspects->empty();
    Owner().SetActive(show || !hideIfEmpty);
    ShowHeader(show);
    return show;
}

void AspectsDisplay::ClearCurrentlyDisplayedAspects() {
    ElementFrame::DestroyFramesIn(Row());
}

void AspectsDisplay::NextAspects() {
    if (pos + 1 >= PageCount()) {
        return;
    }
    ++pos;
    ClearCurrentlyDisplayedAspects();
    ShowPage();
    UpdatePageControls();
}

void AspectsDisplay::PreviousAspects() {
    if (pos <= 0 || lastAspects.empty()) {
        return;
    }
    --pos;
    ClearCurrentlyDisplayedAspects();
    ShowPage();
    UpdatePageControls();
}

void AspectsDisplay::ShowHeader(bool show) {
    if (fw::Text* header = Header.Get()) {
        header->Owner().SetActive(show);
    }
}

void AspectsDisplay::OnEnable() {
    const auto controls = PageControls();
    // The order must match PageControls: previous and next for the arrows, then the same for the
    // zones. UpdatePageControls relies on it too, taking even places as previous and odd ones as
    // next.
    const std::array<void (AspectsDisplay::*)(), 4> turns{
        &AspectsDisplay::PreviousAspects, &AspectsDisplay::NextAspects, &AspectsDisplay::PreviousAspects,
        &AspectsDisplay::NextAspects};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (fw::Button* button = controls[i].Get()) {
            _pageTurns.push_back(button->onClick.Connect([this, turn = turns[i]] { (this->*turn)(); }));
        }
    }
    if (verbWindow) {
        UpdatePageControls();
    }
}

void AspectsDisplay::OnDisable() {
    _pageTurns.clear();
}

fw::GameObject& AspectsDisplay::Row() const {
    fw::GameObject* target = row.Get();
    return target ? *target : Owner();
}

void AspectsDisplay::ShowPage() {
    // Without pages both pos and the count are 0, so this stops before indexing an empty list.
    if (pos >= PageCount()) {
        return;
    }
    for (const auto& [id, value] : lastAspects[static_cast<std::size_t>(pos)]) {
        ElementFrame::CreateForAspect(Row(), id, value, hasBrightBackground, isWithinDetailsWindow);
    }
}

void AspectsDisplay::UpdatePageControls() {
    const auto controls = PageControls();
    const bool before = pos > 0;
    const bool after = pos + 1 < PageCount();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (fw::Button* button = controls[i].Get()) {
            button->SetInteractable(i % 2 == 0 ? before : after);
        }
    }
}

std::array<fw::Ref<fw::Button>, 4> AspectsDisplay::PageControls() const {
    return {prevAspects, nextAspects, prevAspectsZone, nextAspectsZone};
}

} // namespace kestal
