/*
 * Opens and closes the guide window and keeps its page, buttons, labels and hold on the table's
 * zoom in step. Opening runs ShowGuide, which resets the zoom and the index, copies the culture's
 * page set and draws. Paging moves guideIndex and calls ShowPage, which rebuilds the page from
 * guidePagesUsed. Button handlers are connected in OnStart, while the language handler comes and
 * goes with enabling and disabling.
 */
#include "viewkit/help/OverlayHelp.h"

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Text.h"
#include "viewkit/TableZoomLock.h"
#include "viewkit/help/GuideZoomManager.h"
#include "viewkit/help/HelpPageView.h"

namespace kestal {

void OverlayHelp::ToggleVisibility() {
    fw::GameObject* window = windowGO.Get();
    if (!window) {
        return;
    }
    // The zoom lock follows this switch, so showing or hiding the window by another route would
    // leave the two out of step.
    const bool show = !window->IsActiveSelf();
    window->SetActive(show);
    if (show) {
        TableZoomLock::Hold(ZoomLockHolder);
        ShowGuide();
    } else {
        TableZoomLock::Release(ZoomLockHolder);
    }
}

bool OverlayHelp::GetVisibility() const {
    const fw::GameObject* window = windowGO.Get();
    return window && window->IsActiveSelf();
}

const std::vector<HelpPage>& OverlayHelp::PagesFor(const std::string& culture) const {
    if (culture == "zh-hans") {
        return guidePagesZH;
    }
    return culture == "ru" ? guidePagesRU : guidePagesEN;
}

void OverlayHelp::ShowGuide() {
    if (GuideZoomManager* zoom = ZoomManager()) {
        zoom->ResetGuide();
    }
    // The index goes back to 0 before the set changes, as sets may differ in length. Paging then
    // reads the copy until the next ShowGuide.
    guideIndex = 0;
    guidePagesUsed = PagesFor(LanguageTable::TargetCulture());
    RefreshLabels();
    ShowPage();
}

void OverlayHelp::NextPage() {
    // The size is cast to a signed int, so an empty set compares 1 < 0 and the index stays put.
    if (guideIndex + 1 < static_cast<int>(guidePagesUsed.size())) {
        ++guideIndex;
        ShowPage();
    }
}

void OverlayHelp::PrevPage() {
    if (guideIndex > 0) {
        --guideIndex;
        ShowPage();
    }
}

// An empty set shows no page and leaves both buttons off.
void OverlayHelp::ShowPage() {
    const int count = static_cast<int>(guidePagesUsed.size());
    if (fw::GameObject* holder = guide.Get()) {
        // The loop ends only when the count reaches 0, so each child must leave the holder at
        // once, not at some later time.
        while (holder->ChildCount() > 0) {
            holder->Child(holder->ChildCount() - 1)->DestroyNow();
        }
        if (guideIndex >= 0 && guideIndex < count) {
            HelpPageView::Build(*holder, guidePagesUsed[static_cast<std::size_t>(guideIndex)],
                                LanguageTable::TargetCulture());
        }
    }
    EnableButton(prevGuide.Get(), guideIndex > 0);
    EnableButton(nextGuide.Get(), guideIndex + 1 < count);
    if (fw::Text* counter = pageCounter.Get()) {
        counter->SetText(count > 0 ? std::to_string(guideIndex + 1) + " / " + std::to_string(count) : "");
    }
}

// A button that is off dims whole, label and all, where it has a group.
void OverlayHelp::EnableButton(fw::Button* button, bool on) {
    if (!button) {
        return;
    }
    button->SetInteractable(on);
    if (auto* group = button->Get<fw::CanvasGroup>()) {
        group->SetAlpha(on ? 1.0f : DimmedButtonAlpha);
    }
}

void OverlayHelp::RefreshLabels() {
    // The face changes along with the words, since another culture may need another script.
    const auto font = fw::FontAsset::ForCulture(LanguageTable::TargetCulture());
    for (const LocalisedLabel& label : labels) {
        if (fw::Text* text = label.text.Get()) {
            text->SetFont(font);
            text->SetText(LanguageTable::GetOrEmpty(label.id));
        }
    }
}

GuideZoomManager* OverlayHelp::ZoomManager() {
    // An empty result is not final: the search runs again on the next call until a manager is
    // found.
    if (!guideZoomManager) {
        if (fw::GameObject* window = windowGO.Get()) {
            guideZoomManager = fw::Ref<GuideZoomManager>(window->GetInChildren<GuideZoomManager>(true));
        }
    }
    return guideZoomManager.Get();
}

void OverlayHelp::OnStart() {
    // Skips a button that is not set. The handler captures this, and its connection is kept in
    // _buttons with the component.
    auto wire = [this](const fw::Ref<fw::Button>& button, void (OverlayHelp::*action)()) {
        if (fw::Button* pressed = button.Get()) {
            _buttons.push_back(pressed->onClick.Connect([this, action] { (this->*action)(); }));
        }
    };
    wire(prevGuide, &OverlayHelp::PrevPage);
    wire(nextGuide, &OverlayHelp::NextPage);
    wire(closeGuide, &OverlayHelp::ToggleVisibility);
}

// A change of language while the guide is open turns it to the new set.
void OverlayHelp::OnEnable() {
    _languageChanged = LanguageManager::LanguageChanged().Connect([this] {
        if (GetVisibility()) {
            ShowGuide();
        } else {
            // A closed guide needs no page yet, since ShowGuide picks the set and draws it on
            // opening.
            RefreshLabels();
        }
    });
}

void OverlayHelp::OnDisable() {
    _languageChanged.Disconnect();
}

// Gone with its scene while open, it must not keep the table from zooming.
void OverlayHelp::OnDestroy() {
    TableZoomLock::Release(ZoomLockHolder);
}

} // namespace kestal
