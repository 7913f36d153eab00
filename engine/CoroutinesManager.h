#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Task.h"

namespace kestal {

// Hosts long-running tasks for code that is not a scene component, or whose
// component is about to go with its scene: saving then leaving a screen, the
// settings panel's tasks, an ending. Only the first manager created lives;
// later ones remove their object at once. Its tasks run on the platform's
// persistent task host, so scene loads never stop them.
class CoroutinesManager : public fw::Component {
public:
    static constexpr const char* OBJECT_NAME = "CoroutinesManager";

    // The live manager, or null.
    static CoroutinesManager* Instance() { return _instance.Get(); }
    // Starts a task that outlives every scene.
    static fw::TaskHandle StartPersistentTask(fw::Task task);
    static void ResetForTests() { _instance.Reset(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline fw::Ref<CoroutinesManager> _instance;
};

} // namespace kestal
