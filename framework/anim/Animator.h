#pragma once

#include "framework/Component.h"
#include "framework/Signal.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

// A small state machine driven by named triggers: a transition leaves a
// state (or any state) when its trigger is set, consuming the trigger.
// Entering a state plays the clip of the same name on a ClipPlayer of the
// object, if it has one; hooks hear every state entered and left.
class Animator : public Component {
public:
    Signal<const std::string&> stateEntered;
    Signal<const std::string&> stateExited;

    // The state the machine starts in (entered when it is first updated).
    void SetDefaultState(std::string state) { _default = std::move(state); }
    // From "" means from any state.
    void AddTransition(std::string from, std::string trigger, std::string to);

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    const std::string& CurrentState() const { return _current; }

    void OnUpdate() override;

private:
    struct Transition {
        std::string from;
        std::string trigger;
        std::string to;
    };
    void Enter(const std::string& state);

    std::vector<Transition> _transitions;
    std::set<std::string, std::less<>> _triggers;
    std::string _default;
    std::string _current;
    bool _started = false;
};

} // namespace kestal::fw
