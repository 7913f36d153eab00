#pragma once

#include "content/model/PortalEffect.h"
#include "framework/Ref.h"
#include "tabletop/containers/TabletopTokenContainer.h"

#include <vector>

namespace kestal {

class DoorSlot;

// The map's own table: it holds the dealt cards (none of which merge or
// count as on the table) and the doors, of which at most one is open.
class MapTokenContainer : public TabletopTokenContainer {
public:
    bool AllowStackMerge() const override { return false; }
    bool IsTabletop() const override { return false; }
    // The "map" stacks model and every door among the children.
    void Initialise() override;
    // None closes whichever door was open; a door the map lacks opens one
    // chosen at random.
    void SetActiveDoor(PortalEffect effect);
    // Throws std::logic_error when no door is open.
    DoorSlot& GetActiveDoor() const;
    bool HasActiveDoor() const { return static_cast<bool>(_activeSlot); }
    const std::vector<fw::Ref<DoorSlot>>& AllSlots() const { return _allSlots; }
    // Fades the map's cards and doors in or out (through the fader on its
    // object, which keeps it switched on so that cards can be dealt into it
    // unseen); hiding closes the door.
    void Show(bool show, bool instant = false);
    // Lights the open door while a card is carried; outside a visit no
    // door is open and nothing happens.
    void ShowDestinationsForStack(bool show);

private:
    std::vector<fw::Ref<DoorSlot>> _allSlots;
    fw::Ref<DoorSlot> _activeSlot;
};

} // namespace kestal
