#pragma once

#include "framework/Component.h"

namespace kestal {

namespace fw {
class GameObject;
}

// The controller's pointer module, kept so scenes can name it: it processes
// nothing, forces no selection and cannot be locked, and it answers that it
// ignores events without focus and uses made-up input. The toolkit's own
// pointer dispatch does the real work.
class GamePadTouchInputModule : public fw::Component {
public:
    void Process() {}
    void ForceSelect(fw::GameObject*) {}
    void SetLocked(bool) {}
    bool ShouldIgnoreEventsOnNoFocus() const { return true; }
    bool UseFakeInput() const { return true; }
};

} // namespace kestal
