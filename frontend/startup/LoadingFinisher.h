#pragma once

#include "framework/Component.h"

namespace kestal {

// Finishes the shared spinner when its scene starts, for a scene that
// stands ready as soon as its start phase ran and has nothing of its own to
// finish the spinner with.
class LoadingFinisher : public fw::Component {
public:
    void OnStart() override;
};

} // namespace kestal
