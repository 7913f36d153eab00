#pragma once

#include "framework/Component.h"

namespace kestal {

// The base of components that belong to other editions of the game (other
// stores, consoles): scenes may carry them, and in this edition each one
// destroys its own object as soon as it is created.
class RemovedInThisEdition : public fw::Component {
public:
    void OnCreate() override;
};

} // namespace kestal
