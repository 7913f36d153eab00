/*
 * Turns named triggers into state changes. Triggers wait in a set until an update finds the first
 * transition, in the order they were added, that fits the current state; it uses up its trigger,
 * announces the exit and enters the target. An update takes at most one transition, so other
 * triggers stay set for later ones.
 */
#include "framework/anim/Animator.h"

#include "framework/GameObject.h"
#include "framework/anim/ClipPlayer.h"

namespace kestal::fw {

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
    _transitions.push_back(Transition{std::move(from), std::move(trigger), std::move(to)});
}

void Animator::SetTrigger(std::string_view trigger) {
    _triggers.emplace(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (auto found = _triggers.find(trigger); found != _triggers.end()) {
        _triggers.erase(found);
    }
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return _triggers.contains(trigger);
}

void Animator::OnUpdate() {
    if (!_started) {
        _started = true;
        if (!_default.empty()) {
            Enter(_default);
        }
    }
    for (const Transition& transition : _transitions) {
        const bool fromHere = transition.from.empty() || transition.from == _current;
        if (fromHere && IsTriggerSet(transition.trigger)) {
            ResetTrigger(transition.trigger);
            // A stateExited handler can add transitions and so move the vector's storage; the copy
            // stays valid through that.
            const std::string to = transition.to;
            if (!_current.empty()) {
                const std::string left = _current;
                stateExited.Emit(left);
            }
            Enter(to);
            return;
        }
    }
}

void Animator::Enter(const std::string& state) {
    // Set before the clip plays, so handlers of its events at time zero already see the new state.
    _current = state;
    if (ClipPlayer* player = Get<ClipPlayer>(); player && player->HasClip(state)) {
        player->Play(state);
    }
    stateEntered.Emit(state);
}

} // namespace kestal::fw
