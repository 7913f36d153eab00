/*
 * Shows counts of up to four elements in a bar and keeps the bar placed and folded. Initialise
 * ties it to a legacy, a compendium and a stack catalogue; from then on the catalogue's notices
 * lead to UpdateDisplay, which asks the table for the totals. Folding runs through the animator: a
 * press sets a trigger, and the state changes come back as signals that set the entries' width.
 * The table and the catalogue are held weakly, so each use first checks that they still exist.
 */
#include "situations/statusbar/ElementOverview.h"

#include "content/compendium/ICompendium.h"
#include "content/model/Legacy.h"
#include "content/services/Registry.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/Display.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/StoredSettings.h"
#include "framework/anim/Animator.h"
#include "framework/ui/Button.h"
#include "framework/ui/UiRect.h"
#include "seams/ITabletopManager.h"
#include "situations/statusbar/StatusBarElementCount.h"
#include "situations/statusbar/StatusBarPlacement.h"

#include <algorithm>

namespace kestal {

namespace {

fw::Ref<ElementOverview>& TheBar() {
    static fw::Ref<ElementOverview> bar;
    return bar;
}

} // namespace

ElementOverview* ElementOverview::Instance() {
    return TheBar().Get();
}

// Null means no exhausted form, as for "funds"; UpdateDisplay turns that into a count of 0.
const char* ElementOverview::ExhaustedFormOf(const std::string& elementId) {
    if (elementId == "health") {
        return "fatigue";
    }
    if (elementId == "passion") {
        return "passionexhausted";
    }
    if (elementId == "reason") {
        return "concentration";
    }
    return nullptr;
}

// The first bar stays; a later one destroys itself without taking over the shared reference.
void ElementOverview::OnCreate() {
    if (Instance() != nullptr && Instance() != this) {
        Owner().Destroy();
        return;
    }
    TheBar() = this;
}

void ElementOverview::OnEnable() {
    if (fw::Animator* machine = animator.Get()) {
        _entered = machine->stateEntered.Connect([this](const std::string& state) {
            if (state == UnfoldedState) {
                BeginAnimation();
            }
        });
        _exited = machine->stateExited.Connect([this](const std::string& state) {
            if (state == UnfoldedState) {
                ExitAnimation();
            }
        });
    }
    if (fw::Button* button = foldControl.Get()) {
        _foldPressed = button->onClick.Connect([this] { ShowHideElementOverview(); });
    }
}

void ElementOverview::OnDisable() {
    _entered.Disconnect();
    _exited.Disconnect();
    _foldPressed.Disconnect();
}

void ElementOverview::OnDestroy() {
    StopFollowing();
}

// The catalogue was given a bare this, so the bar must unsubscribe before it is destroyed. A
// catalogue that is already gone needs no call.
void ElementOverview::StopFollowing() {
    if (const std::shared_ptr<StackManagersCatalogue> catalogue = _catalogue.lock()) {
        catalogue->Unsubscribe(this);
    }
    _catalogue.reset();
}

void ElementOverview::Initialise(std::shared_ptr<Legacy> legacy,
                                 std::shared_ptr<StackManagersCatalogue> catalogue,
                                 std::shared_ptr<ICompendium> compendium) {
    // Drops the earlier subscription first, so a second Initialise does not leave the bar
    // subscribed to two catalogues.
    StopFollowing();
    if (catalogue) {
        catalogue->Subscribe(this);
    }
    _catalogue = catalogue;
    _activeLegacy = std::move(legacy);
    _compendium = std::move(compendium);
    tabletopManager = Registry().TryRetrieve<ITabletopManager>();
    RefreshScreen();

    // Turned off first, so that entries past the new list do not keep showing an earlier element.
    // UpdateDisplay skips inactive entries.
    for (const fw::Ref<StatusBarElementCount>& entry : elementCounts) {
        if (entry) {
            entry->Owner().SetActive(false);
        }
    }
    if (!_activeLegacy) {
        return;
    }
    std::vector<std::string>& shown = _activeLegacy->StatusBarElements;
    if (shown.empty()) {
        shown.assign(std::begin(DefaultElements), std::end(DefaultElements));
    }
    if (shown.size() > MAX_ELEMENTS) {
        fw::GameLog::Log("Too many status bar elements specified - not all will appear (" +
                             std::to_string(shown.size()) + " elements specified)",
                         fw::MessageLevel::Info);
    }
    // With six elements named, the first four are used. The index links element and entry, so an
    // unset entry drops its element instead of passing it on.
    const std::size_t filled = std::min<std::size_t>(shown.size(), MAX_ELEMENTS);
    for (std::size_t i = 0; i < filled; ++i) {
        if (elementCounts[i]) {
            elementCounts[i]->PopulateWithElement(
                shown[i], _compendium ? _compendium->GetElementById(shown[i]) : nullptr);
        }
    }
    PlaceBar();
}

void ElementOverview::UpdateDisplay() {
    const std::shared_ptr<ITabletopManager> table = tabletopManager.lock();
    if (!table) {
        return;
    }
    const AspectsInContext context = table->GetAspectsInContext(std::make_shared<AspectsDictionary>());
    const std::shared_ptr<const IAspectsDictionary>& extant = context.AspectsExtant();
    // Gives 0 both for a null id and when the table has no totals.
    auto valueOf = [&extant](const char* id) { return extant && id ? extant->AspectValue(id) : 0; };
    for (const fw::Ref<StatusBarElementCount>& entry : elementCounts) {
        if (!entry || !entry->Owner().IsActiveSelf() || entry->ElementId.empty()) {
            continue;
        }
        const std::string& id = entry->ElementId;
        entry->SetCount(valueOf(id.c_str()));
        entry->SetFatiguedCount(valueOf(ExhaustedFormOf(id)));
    }
}

void ElementOverview::ShowHideElementOverview() {
    // The setting holds the opposite of active: 1 means hidden. It is saved before the screen
    // check, so the choice is kept even when no trigger can be set.
    active = !active;
    fw::StoredSettings::SetInt(HiddenSetting, active ? 0 : 1);
    if (!RefreshScreen()) {
        return;
    }
    if (const std::optional<std::string> trigger = StatusBarPlacement::FoldTrigger(res, scale)) {
        if (fw::Animator* machine = animator.Get()) {
            machine->SetTrigger(*trigger);
        }
    }
}

void ElementOverview::BeginAnimation() {
    SetEntriesWidth(1);
    PlaceBar();
}

void ElementOverview::ExitAnimation() {
    SetEntriesWidth(0);
}

// Changes only the width. At 0 the entries are squeezed out of sight but stay active, so their
// counts keep following the cards while the bar is folded.
void ElementOverview::SetEntriesWidth(float xScale) {
    for (const fw::Ref<StatusBarElementCount>& entry : elementCounts) {
        if (fw::UiRect* rect = entry ? entry->Owner().Get<fw::UiRect>() : nullptr) {
            const fw::Vec3 now = rect->LocalScale();
            rect->SetLocalScale({xScale, now.y, now.z});
        }
    }
}

bool ElementOverview::RefreshScreen() {
    if (const std::shared_ptr<ITabletopManager> table = tabletopManager.lock()) {
        scale = table->GetScaleFactor();
    }
    // Floats keep the fraction in the division: 1920 by 1080 gives about 1.78, where whole numbers
    // would give 1. Without a usable screen res keeps its last value, and without a table scale
    // does.
    width = static_cast<float>(fw::Display::ScreenWidth());
    height = static_cast<float>(fw::Display::ScreenHeight());
    if (width <= 0 || height <= 0) {
        return false;
    }
    res = width / height;
    return true;
}

void ElementOverview::PlaceBar() {
    if (!RefreshScreen()) {
        return;
    }
    fw::UiRect* rect = Get<fw::UiRect>();
    // When there is no offset for this shape and scale, the bar stays where it is.
    const std::optional<float> right = StatusBarPlacement::RightOffset(res, scale);
    if (rect == nullptr || !right) {
        return;
    }
    // Only the right edge follows the table; the top keeps its layout.
    rect->SetOffsetMax({*right, rect->OffsetMax().y});
}

} // namespace kestal
