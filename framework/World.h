#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kestal::fw {

class Component;
class GameObject;
class Scene;

// The live scenes and the frame's bookkeeping queues: pending starts,
// pending destroys, timers, and objects waiting to be created when a build
// scope closes. App drives its phases; GameObject, Component and Scenes feed
// it. Nothing here is meant for game code beyond the visitors.
class World {
public:
    // Loaded scenes in load order; the persistent scene comes first.
    static const std::vector<std::shared_ptr<Scene>>& LoadedScenes();
    static Scene& PersistentScene();
    // Where new root objects go: the scene being built, else the last scene
    // loaded on its own (a single load).
    static Scene& ActiveScene();
    static Scene* CurrentActiveScene();
    static void SetActiveScene(Scene* scene);
    static void AddScene(std::shared_ptr<Scene> scene);
    static void RemoveScene(Scene& scene);

    // Depth first over the active objects of every loaded scene; the visitor
    // returns false to stop.
    static void VisitActiveComponents(const std::function<bool(Component&)>& visit);
    static void VisitActiveObjects(const std::function<bool(GameObject&)>& visit);

    // Frame phases.
    static void RunPendingStarts();
    static void RunUpdates();
    static void FireTimers();
    static bool InTimerPhase();
    static void RunLateUpdates();
    static void RunDestroyPass();
    static void RunImmediateGui();
    static void BroadcastAppPause(bool paused);

    // Bookkeeping fed by the object model.
    static void QueueStart(Component& component);
    static void QueueDestroy(GameObject& object);
    static void QueueRemoval(Component& component);
    static void RegisterTimers(Component& component);
    static void UnregisterTimers(Component& component);
    // Keeps a destroyed object's memory until the end of the frame, so
    // pointers gathered for a phase stay valid while the phase runs.
    static void Bury(std::shared_ptr<void> object);
    // Anything that adds, removes, reorders, activates or destroys objects or
    // components calls this, so the phases know to walk the scenes again.
    static void MarkStructureChanged();
    // Grows at each such change, for caches of the hierarchy to check.
    static std::uint64_t StructureVersion();
    static void ReleaseBuried();

    // Objects built inside a scope get OnCreate and OnEnable when the
    // outermost scope closes, after every component is attached.
    static void OpenBuildScope();
    static void CloseBuildScope();
    static bool InBuildScope();
    static void QueueCreation(GameObject& object);

    // Destroys every scene and forgets every queue.
    static void ResetForTests();

private:
    // The phases' walk, without the cost of a std::function per component.
    template <typename Visit> static bool WalkActiveComponents(Visit&& visit);
    template <typename Call> static void ForEachCallable(bool startedOnly, Call&& call);
};

// Holds creation callbacks back while a multi-component object is built.
class BuildScope {
public:
    BuildScope() { World::OpenBuildScope(); }
    ~BuildScope() { World::CloseBuildScope(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace kestal::fw
