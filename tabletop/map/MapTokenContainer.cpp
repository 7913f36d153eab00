/*
 * Keeps the map's doors and remembers which one is open. Initialise fills the list that
 * SetActiveDoor chooses from, so it has to run first. The chosen door is shared state: Show and
 * ShowDestinationsForStack light or darken that one, and GetActiveDoor hands it out.
 */
#include "tabletop/map/MapTokenContainer.h"

#include "framework/GameObject.h"
#include "framework/Random.h"
#include "tabletop/map/DoorSlot.h"
#include "viewkit/CanvasGroupFader.h"

#include <stdexcept>

namespace kestal {

void MapTokenContainer::Initialise() {
    CreateStacksManager("map");
    _elementStacksManager->EnforceUniqueStacksInThisStackManager = true;
    _allSlots.clear();
    for (DoorSlot* door : Owner().GetAllInChildren<DoorSlot>(true)) {
        door->Initialise();
        _allSlots.emplace_back(door);
    }
}

void MapTokenContainer::SetActiveDoor(PortalEffect effect) {
    _activeSlot.Reset();
    if (effect == PortalEffect::None)
        return;
    // The loop runs on after a match, so the other doors are told to shut; if two doors had the
    // same effect, the later one would be kept.
    for (const auto& door : _allSlots) {
        if (!door)
            continue;
        const bool opens = door->portalType == effect;
        door->SetAsActive(opens);
        if (opens)
            _activeSlot = door;
    }
    if (!_activeSlot && !_allSlots.empty()) {
        const auto& chosen = _allSlots[fw::Random::Range(0, static_cast<int>(_allSlots.size()) - 1)];
        if (chosen) {
            chosen->SetAsActive(true);
            _activeSlot = chosen;
        }
    }
}

DoorSlot& MapTokenContainer::GetActiveDoor() const {
    if (!_activeSlot)
        throw std::logic_error("No active door specified");
    return *_activeSlot;
}

void MapTokenContainer::Show(bool show, bool instant) {
    // The glow is put out before the reference is dropped, since the door is reached only through
    // it.
    if (!show) {
        if (DoorSlot* door = _activeSlot.Get())
            door->ShowGlow(false, true);
        _activeSlot.Reset();
    }
    CanvasGroupFader* fader = Get<CanvasGroupFader>();
    if (!fader) {
        Owner().SetActive(show);
        return;
    }
    if (instant)
        fader->SetAlpha(show ? 1.0f : 0.0f);
    else if (show)
        fader->Show();
    else
        fader->Hide();
}

void MapTokenContainer::ShowDestinationsForStack(bool show) {
    if (DoorSlot* door = _activeSlot.Get())
        door->ShowGlow(show, false);
}

} // namespace kestal
