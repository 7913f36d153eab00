#pragma once

#include "framework/Object.h"
#include "framework/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

class GameObject;

// Behaviour attached to a GameObject. Override the callbacks you need:
//
//   OnCreate    once, when the object is first active (at once for an object
//               created active; builders run it after the whole object is
//               built, so siblings are already attached)
//   OnEnable    each time the component becomes enabled in an active object
//   OnStart     once, before its first OnUpdate, in the frame's start phase
//   OnUpdate, OnLateUpdate   each frame while enabled in an active object
//   OnDisable   each time it stops being enabled, and before OnDestroy
//   OnDestroy   once, in the destroy pass (only if OnCreate ran)
//
// Timers and tasks belong to the component: timers keep running while it is
// disabled and are cancelled when it is destroyed; tasks stop when it is
// destroyed or its object is deactivated.
class Component : public Object {
public:
    ~Component() override;

    GameObject& Owner() const { return *_owner; }
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, created, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Started() const { return _started; }

    // The class name without namespaces ("ElementStackToken"), for lookups
    // by type name.
    std::string_view TypeName() const;

    template <typename T> T* Get() const;
    template <typename T> T* GetInChildren(bool includeInactive = false) const;
    template <typename T> T* GetInParent() const;

    // Starts a task hosted by this component. Refused, with a warning, when
    // the object is not active.
    TaskHandle Run(Task task);
    void StopAllTasks();

    // A named timer on scaled time; scheduling a name again replaces it. A
    // delay of 0 scheduled before the frame's timer phase fires in the same
    // frame. A repeating timer fires at most once per frame.
    void Schedule(std::string name, float delay, std::function<void()> action, float period = 0);
    void Cancel(std::string_view name);
    void CancelAll();
    bool IsScheduled(std::string_view name) const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool paused) { (void)paused; }
    // The toolkit calls this when the component's layout rectangle changes size.
    virtual void OnRectResized() {}
    // After the object moved to another parent; keepWorld tells whether the
    // caller asked to keep its place on screen.
    virtual void OnParentChanged(GameObject* oldParent, bool keepWorld) {
        (void)oldParent;
        (void)keepWorld;
    }
    // After the object moved to another place among its siblings.
    virtual void OnSiblingIndexChanged() {}
    // In each immediate-mode drawing pass, after the scene is rendered.
    virtual void OnImmediateGui() {}

private:
    friend class GameObject;
    friend class World;

    struct Timer {
        std::string name;
        double due;
        float period;
        std::function<void()> action;
        std::uint64_t firstFrame;
        std::uint64_t lastFiredFrame;
    };

    // OnCreate if it has not run, then OnEnable if enabled; the object is
    // active in the hierarchy.
    void Awaken();
    void Disable();
    // OnStart, unless it already ran or the component is no longer enabled
    // in an active object (it is queued again when enabled again).
    void Start();
    // OnDisable if needed, then OnDestroy; stops tasks and timers.
    void TearDown();
    // Called by the timer phase.
    void FireDueTimers(double now, std::uint64_t frame);

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _pendingRemoval = false;
    bool _timersRegistered = false;
    std::unique_ptr<TaskHost> _tasks;
    std::vector<Timer> _timers;
};

} // namespace kestal::fw

// The lookups above are defined beside GameObject, which they need whole.
#include "framework/GameObject.h"
