#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

#include <vector>

namespace kestal::fw {

class Toggle;

// Keeps at most one of its toggles on; unless switching off is allowed,
// the one that is on stays on when clicked.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Another toggle of the group went on: every other one goes off.
    void NotifyOn(Toggle& toggle);
    bool AnyOn() const;
    std::vector<Toggle*> Toggles() const;

private:
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace kestal::fw
