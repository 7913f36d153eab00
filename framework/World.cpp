/*
 * Keeps the loaded scenes and the work queued against them in one static state, and runs that work
 * phase by phase. The component phases share a list of active components that is reused while
 * structureVersion stays the same. Starts, destroys, removals and creations wait as weak pointers
 * and are resolved when their pass runs. Timer owners and the shared list are raw pointers, so
 * owners must be unregistered and structure changes marked before the memory goes. ReleaseBuried
 * frees that memory and so belongs outside the phases.
 */
#include "framework/World.h"

#include "framework/Component.h"
#include "framework/GameObject.h"
#include "framework/Scene.h"
#include "framework/Time.h"

#include <algorithm>

namespace kestal::fw {

namespace {

struct WorldState {
    std::vector<std::shared_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    std::vector<std::weak_ptr<Object>> pendingStarts;
    std::vector<std::weak_ptr<Object>> pendingDestroys;
    std::vector<std::weak_ptr<Object>> pendingRemovals;
    // Components with timers, in the order they first scheduled one; a
    // removed one leaves a hole until the timer phase is over.
    std::vector<Component*> timerOwners;
    bool inTimerPhase = false;
    std::vector<std::shared_ptr<void>> buried;
    int buildDepth = 0;
    std::vector<std::weak_ptr<Object>> pendingCreations;
    // The components of active objects in walk order, kept while the
    // structure stays the same, so an idle frame walks no tree at all.
    std::vector<Component*> walk;
    // The two versions start unequal, so the first phase gathers its list.
    std::uint64_t structureVersion = 1;
    std::uint64_t walkVersion = 0;
};

WorldState& State() {
    static WorldState state;
    return state;
}

// The cast is unchecked, so each queue must hold one kind of object: components in pendingStarts
// and pendingRemovals, game objects in pendingDestroys and pendingCreations. An expired entry
// gives null.
template <typename T> std::shared_ptr<T> Lock(const std::weak_ptr<Object>& weak) {
    return std::static_pointer_cast<T>(weak.lock());
}

bool IsCallable(const Component& component) {
    return !component.IsGone() && component.IsActiveAndEnabled() && !component.Owner().IsPendingDestroy();
}

} // namespace

const std::vector<std::shared_ptr<Scene>>& World::LoadedScenes() {
    PersistentScene();
    return State().scenes;
}

Scene& World::PersistentScene() {
    auto& state = State();
    // The persistent scene is known by its number, -2, and has to stay at the front. After
    // ResetForTests has removed it, the next call makes a new one.
    if (state.scenes.empty() || state.scenes.front()->Number() != -2)
        state.scenes.insert(state.scenes.begin(), std::make_shared<Scene>(-2, "Persistent"));
    return *state.scenes.front();
}

Scene& World::ActiveScene() {
    auto& state = State();
    if (state.activeScene == nullptr) {
        // Objects made outside any loaded scene (tests, tools) get one.
        auto scene = std::make_shared<Scene>(-1, "Untitled");
        AddScene(scene);
        state.activeScene = scene.get();
    }
    return *state.activeScene;
}

// Unlike ActiveScene, this makes no scene and may return null.
Scene* World::CurrentActiveScene() {
    return State().activeScene;
}

void World::SetActiveScene(Scene* scene) {
    State().activeScene = scene;
}

void World::AddScene(std::shared_ptr<Scene> scene) {
    // Makes sure the persistent scene is in front before the new one is appended.
    PersistentScene();
    MarkStructureChanged();
    State().scenes.push_back(std::move(scene));
}

void World::RemoveScene(Scene& scene) {
    auto& state = State();
    auto found = std::find_if(state.scenes.begin(), state.scenes.end(),
                              [&](const auto& loaded) { return loaded.get() == &scene; });
    if (found == state.scenes.end())
        return;
    MarkStructureChanged();
    // Taking the last root until none is left also covers roots added by destroy callbacks. The
    // loop ends only because DestroyNow takes the object out of Roots.
    while (!scene.Roots().empty())
        scene.Roots().back()->DestroyNow();
    if (state.activeScene == &scene)
        state.activeScene = nullptr;
    // The buried copy keeps the scene alive past the erase, so a walk that still refers to it or
    // its roots stays valid until ReleaseBuried.
    Bury(*found);
    state.scenes.erase(found);
}

template <typename Visit> bool World::WalkActiveComponents(Visit&& visit) {
    const auto& scenes = LoadedScenes();
    for (size_t s = 0; s < scenes.size(); ++s) {
        const auto& roots = scenes[s]->Roots();
        // Sizes are read again on each turn and items reached by index, since a visitor may add to
        // the lists being walked.
        for (size_t r = 0; r < roots.size(); ++r) {
            if (!roots[r]->VisitComponents(false, visit))
                return false;
        }
    }
    return true;
}

void World::VisitActiveComponents(const std::function<bool(Component&)>& visit) {
    WalkActiveComponents(visit);
}

// The frame's component phases call back into user code that may add,
// remove or destroy anything; gathering first and checking again before each
// call keeps the walk safe, and buried memory keeps the pointers valid.
template <typename Call> void World::ForEachCallable(bool startedOnly, Call&& call) {
    auto& state = State();
    // Taken out while the phase runs; a nested phase finds it gone and
    // gathers its own.
    auto walk = std::move(state.walk);
    state.walk.clear();
    // The kept list holds raw pointers, so it may be reused only if nothing was destroyed since. A
    // destroy that did not raise structureVersion would leave dangling pointers here.
    if (state.walkVersion != state.structureVersion || walk.empty()) {
        walk.clear();
        WalkActiveComponents([&](Component& component) {
            walk.push_back(&component);
            return true;
        });
    }
    // Read before the calls, so a change made by a callback counts as newer than this list:
    // gathered at 7 and raised to 8 during the phase, it is stored as 7 and the next phase gathers
    // again.
    auto version = state.structureVersion;
    for (Component* component : walk) {
        if (IsCallable(*component) && (!startedOnly || component->Started()))
            call(*component);
    }
    // If a nested phase has already stored its own list, that one is kept.
    if (state.walk.empty()) {
        state.walk = std::move(walk);
        state.walkVersion = version;
    }
}

void World::MarkStructureChanged() {
    ++State().structureVersion;
}

std::uint64_t World::StructureVersion() {
    return State().structureVersion;
}

namespace {

// False means the visitor asked to stop and is passed all the way up. A skipped object returns
// true: its whole subtree is left out, but the walk goes on with its siblings.
bool VisitObjectTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (object.IsPendingDestroy() || object.IsGone() || !object.IsActiveSelf())
        return true;
    if (!visit(object))
        return false;
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (!VisitObjectTree(*children[i], visit))
            return false;
    }
    return true;
}

} // namespace

void World::VisitActiveObjects(const std::function<bool(GameObject&)>& visit) {
    const auto& scenes = LoadedScenes();
    for (size_t s = 0; s < scenes.size(); ++s) {
        const auto& roots = scenes[s]->Roots();
        for (size_t r = 0; r < roots.size(); ++r) {
            if (!VisitObjectTree(*roots[r], visit))
                return;
        }
    }
}

void World::RunPendingStarts() {
    auto& queue = State().pendingStarts;
    // Starts may enable further components, which join this same pass.
    for (size_t i = 0; i < queue.size(); ++i) {
        // The lock keeps the component alive through Start, and indexing survives the queue
        // reallocating as it grows.
        auto component = Lock<Component>(queue[i]);
        if (component)
            component->Start();
    }
    queue.clear();
}

void World::RunUpdates() {
    ForEachCallable(true, [](Component& component) { component.OnUpdate(); });
}

void World::FireTimers() {
    auto& state = State();
    state.inTimerPhase = true;
    // Read once, so all owners are measured against the same moment.
    double now = Time::Now();
    auto frame = Time::FrameCount();
    // An owner registered during the loop is appended and still reached in this pass.
    for (size_t i = 0; i < state.timerOwners.size(); ++i) {
        if (Component* owner = state.timerOwners[i])
            owner->FireDueTimers(now, frame);
    }
    state.inTimerPhase = false;
    std::erase(state.timerOwners, nullptr);
}

bool World::InTimerPhase() {
    return State().inTimerPhase;
}

void World::RunLateUpdates() {
    ForEachCallable(true, [](Component& component) { component.OnLateUpdate(); });
}

void World::RunDestroyPass() {
    auto& state = State();
    // Callbacks of dying objects may ask for more destroys; they are done in
    // this same pass.
    while (!state.pendingDestroys.empty() || !state.pendingRemovals.empty()) {
        // Moved out so that callbacks append to a fresh queue and not to the one being iterated.
        // If destroying A queues B, B waits for the next round, after this round's removals.
        auto objects = std::move(state.pendingDestroys);
        state.pendingDestroys.clear();
        for (const auto& weak : objects) {
            if (auto object = Lock<GameObject>(weak))
                object->DestroyNow();
        }
        auto components = std::move(state.pendingRemovals);
        state.pendingRemovals.clear();
        for (const auto& weak : components) {
            if (auto component = Lock<Component>(weak))
                component->Owner().DetachNow(*component);
        }
    }
}

void World::RunImmediateGui() {
    ForEachCallable(false, [](Component& component) { component.OnImmediateGui(); });
}

// Passing false also reaches components that have not started yet, as in RunImmediateGui.
void World::BroadcastAppPause(bool paused) {
    ForEachCallable(false, [paused](Component& component) { component.OnAppPause(paused); });
}

// For a component that no shared_ptr owns, weak_from_this gives an empty pointer, and the pass
// skips it.
void World::QueueStart(Component& component) {
    State().pendingStarts.push_back(component.weak_from_this());
}

void World::QueueDestroy(GameObject& object) {
    State().pendingDestroys.push_back(object.weak_from_this());
}

void World::QueueRemoval(Component& component) {
    State().pendingRemovals.push_back(component.weak_from_this());
}

// There is no check for duplicates, and UnregisterTimers drops one entry, so a component must be
// registered once at a time.
void World::RegisterTimers(Component& component) {
    State().timerOwners.push_back(&component);
}

void World::UnregisterTimers(Component& component) {
    auto& state = State();
    auto found = std::find(state.timerOwners.begin(), state.timerOwners.end(), &component);
    if (found == state.timerOwners.end())
        return;
    // Erasing during FireTimers would shift later owners: with A, B, C and B leaving at index 1, C
    // would move to 1 and be skipped at 2.
    if (state.inTimerPhase)
        *found = nullptr;
    else
        state.timerOwners.erase(found);
}

void World::Bury(std::shared_ptr<void> object) {
    State().buried.push_back(std::move(object));
}

void World::ReleaseBuried() {
    auto& buried = State().buried;
    // Releasing runs destructors, which must not see a half-cleared list.
    while (!buried.empty()) {
        // Anything buried by these destructors lands in the emptied list and goes in the next
        // round, so the list is empty on return.
        auto batch = std::move(buried);
        buried.clear();
        batch.clear();
    }
}

void World::OpenBuildScope() {
    ++State().buildDepth;
}

void World::CloseBuildScope() {
    auto& state = State();
    // Closing an inner scope only lowers the depth, say from 2 to 1. The queued objects awaken
    // when it reaches 0.
    if (--state.buildDepth > 0)
        return;
    for (size_t i = 0; i < state.pendingCreations.size(); ++i) {
        auto object = Lock<GameObject>(state.pendingCreations[i]);
        if (object)
            object->AwakenComponents();
    }
    state.pendingCreations.clear();
}

bool World::InBuildScope() {
    return State().buildDepth > 0;
}

void World::QueueCreation(GameObject& object) {
    auto& pending = State().pendingCreations;
    auto weak = object.weak_from_this();
    // Only the last entry is compared: A, A, B is queued as A, B, but A, B, A keeps all three.
    if (pending.empty() || pending.back().lock() != weak.lock())
        pending.push_back(std::move(weak));
}

void World::ResetForTests() {
    auto& state = State();
    // Cleared before the scenes go, so work queued earlier is dropped and not run.
    state.pendingStarts.clear();
    state.pendingDestroys.clear();
    state.pendingRemovals.clear();
    state.pendingCreations.clear();
    state.buildDepth = 0;
    // Destroying runs OnDisable and OnDestroy, which may queue more work.
    while (!state.scenes.empty())
        RemoveScene(*state.scenes.back());
    state.activeScene = nullptr;
    // Cleared again to drop what the destroy callbacks have just queued.
    state.pendingStarts.clear();
    state.pendingDestroys.clear();
    state.pendingRemovals.clear();
    ReleaseBuried();
    state.timerOwners.clear();
    state.walk.clear();
    MarkStructureChanged();
}

} // namespace kestal::fw
