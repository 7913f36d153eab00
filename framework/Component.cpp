#include "framework/Component.h"

#include "framework/Log.h"
#include "framework/Time.h"
#include "framework/TypeName.h"
#include "framework/World.h"

#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace kestal::fw {

Component::~Component() {
    if (_timersRegistered)
        World::UnregisterTimers(*this);
}

const std::string& Component::Name() const {
    return _owner->Name();
}

std::string_view Component::TypeName() const {
    static std::unordered_map<std::type_index, std::string> names;
    std::type_index type(typeid(*this));
    auto found = names.find(type);
    if (found == names.end())
        found = names.emplace(type, ShortTypeName(typeid(*this))).first;
    return found->second;
}

// OnEnable has run and OnDisable not since: that is exactly "enabled in an
// active object", and needs no walk up the parents.
bool Component::IsActiveAndEnabled() const {
    return _enabledCalled;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (_owner == nullptr || !_owner->IsActiveInHierarchy() || _owner->IsPendingDestroy())
        return;
    if (enabled)
        Awaken();
    else
        Disable();
}

void Component::Awaken() {
    if (IsGone() || _pendingRemoval)
        return;
    if (!_created) {
        _created = true;
        OnCreate();
    }
    // OnCreate may have switched the object or the component off.
    if (!_enabled || _enabledCalled || _owner->IsPendingDestroy() || !_owner->IsActiveInHierarchy())
        return;
    _enabledCalled = true;
    OnEnable();
    if (!_started)
        World::QueueStart(*this);
}

void Component::Start() {
    if (_started || IsGone() || _pendingRemoval || !_enabledCalled || _owner->IsPendingDestroy())
        return;
    _started = true;
    OnStart();
}

void Component::Disable() {
    if (!_enabledCalled)
        return;
    _enabledCalled = false;
    OnDisable();
}

void Component::TearDown() {
    if (IsGone())
        return;
    Disable();
    StopAllTasks();
    CancelAll();
    if (_created)
        OnDestroy();
    // OnDestroy may have started tasks or timers on its way out.
    StopAllTasks();
    CancelAll();
    MarkGone();
}

TaskHandle Component::Run(Task task) {
    if (IsGone() || _owner == nullptr || !_owner->IsActiveInHierarchy()) {
        Log(MessageLevel::Warning, "A task cannot start on \"" +
                                       (_owner ? _owner->Name() : std::string("?")) +
                                       "\" because the object is not active");
        return {};
    }
    if (!_tasks)
        _tasks = std::make_unique<TaskHost>();
    return _tasks->Run(std::move(task));
}

void Component::StopAllTasks() {
    if (_tasks)
        _tasks->StopAll();
}

void Component::Schedule(std::string name, float delay, std::function<void()> action, float period) {
    if (IsGone())
        return;
    Cancel(name);
    // Scheduled from inside a timer, it waits for the next frame's timer
    // phase, so a zero-delay timer cannot re-arm itself forever.
    auto firstFrame = Time::FrameCount() + (World::InTimerPhase() ? 1 : 0);
    _timers.push_back({std::move(name), Time::Now() + std::max(0.0f, delay), std::max(0.0f, period),
                       std::move(action), firstFrame, 0});
    if (!_timersRegistered) {
        _timersRegistered = true;
        World::RegisterTimers(*this);
    }
}

void Component::Cancel(std::string_view name) {
    std::erase_if(_timers, [&](const Timer& timer) { return timer.name == name; });
}

void Component::CancelAll() {
    _timers.clear();
}

bool Component::IsScheduled(std::string_view name) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const Timer& timer) { return timer.name == name; });
}

void Component::FireDueTimers(double now, std::uint64_t frame) {
    // Actions may schedule or cancel timers here; the frame stamp keeps any
    // timer to one firing per frame however the list shifts.
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer& timer = _timers[i];
        if (timer.due > now || timer.firstFrame > frame || timer.lastFiredFrame == frame)
            continue;
        timer.lastFiredFrame = frame;
        auto action = timer.action;
        if (timer.period > 0) {
            timer.due += timer.period;
            // More than a period behind (a slow frame): start counting again
            // from now instead of firing once a frame until caught up.
            if (now - timer.due > timer.period)
                timer.due = now;
        } else {
            _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        }
        if (action)
            action();
        if (IsGone())
            return;
    }
}

} // namespace kestal::fw
