/*
 * Lists the toggles that joined and switches the others off when one goes on. That goes through
 * Toggle::SetIsOn, so a toggle that was on emits its own signal, and going off does not call back
 * here.
 */
#include "framework/ui/ToggleGroup.h"

#include "framework/ui/Toggle.h"

#include <algorithm>

namespace kestal::fw {

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& member) { return member.Get() == &toggle || !member; });
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
    // Toggles returns a new vector, so a listener that joins or leaves the group does not upset
    // this loop.
    for (Toggle* other : Toggles()) {
        if (other != &toggle) {
            other->SetIsOn(false);
        }
    }
}

bool ToggleGroup::AnyOn() const {
    const auto toggles = Toggles();
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* member) { return member->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> live;
    for (const Ref<Toggle>& toggle : _toggles) {
        if (Toggle* t = toggle.Get()) {
            live.push_back(t);
        }
    }
    return live;
}

} // namespace kestal::fw
