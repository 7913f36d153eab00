/*
 * Queues scene loads and unloads and carries them out when ProcessRequests runs. Load,
 * LoadInBackground and Unload append to one queue in a shared registry; ProcessRequests takes
 * requests from its front and Carry turns each into a removal or a Build. Build creates the scene,
 * hands it to World and runs the registered builder on it. LoadNow skips the queue and builds
 * directly. The registry has no lock of its own.
 */
#include "framework/Scenes.h"

#include "framework/GameObject.h"
#include "framework/Log.h"
#include "framework/Scene.h"
#include "framework/World.h"

#include <deque>
#include <exception>
#include <map>
#include <variant>

namespace kestal::fw {

namespace {

struct Registration {
    std::string name;
    Scenes::Builder builder;
};

struct Request {
    // An unknown name stays a name, so the failure names what was asked.
    std::variant<int, std::string> scene;
    LoadMode mode;
    // Null for plain loads and unloads; only a request with a handle can be held back.
    std::shared_ptr<SceneLoad> handle;
    // When this is not empty the request is an unload, and Carry ignores the other fields.
    std::string unloadName;
};

struct SceneRegistry {
    std::map<int, Registration> registrations;
    std::deque<Request> requests;
    // Stays -1 until a single load has been built; additive loads leave it alone.
    int activeNumber = -1;
    std::string activeName;
};

SceneRegistry& Registry() {
    static SceneRegistry registry;
    return registry;
}

// Names are looked up when the request is made. One registered only afterwards stays text in the
// request, and Carry reports it as not registered.
std::variant<int, std::string> Resolve(std::string_view name) {
    if (auto number = Scenes::NumberOf(name))
        return *number;
    return std::string(name);
}

std::string Describe(const std::variant<int, std::string>& scene) {
    if (const int* number = std::get_if<int>(&scene))
        return "number " + std::to_string(*number);
    return "\"" + std::get<std::string>(scene) + "\"";
}

void UnloadAllButPersistent() {
    // In load order; the copy keeps each scene alive while it unloads.
    auto scenes = World::LoadedScenes();
    for (const auto& scene : scenes) {
        // The persistent scene is told apart by address, so another scene with the same name would
        // still be removed.
        if (scene.get() != &World::PersistentScene())
            World::RemoveScene(*scene);
    }
}

// The number must be registered, since the lookup result is used unchecked; Carry and LoadNow test
// it first.
Scene* Build(int number, LoadMode mode) {
    auto& registry = Registry();
    auto found = registry.registrations.find(number);
    // Must come before the new scene is added, or the new scene would be unloaded with the old
    // ones.
    if (mode == LoadMode::Single)
        UnloadAllButPersistent();
    auto scene = std::make_shared<Scene>(number, found->second.name);
    Scene* raw = scene.get();
    World::AddScene(std::move(scene));
    Scene* previousActive = World::CurrentActiveScene();
    // The new scene is active while its builder runs. An additive load then restores the previous
    // active scene, while a single load keeps the new one.
    World::SetActiveScene(raw);
    {
        BuildScope scope;
        try {
            found->second.builder(*raw);
        } catch (const std::exception& error) {
            // The scene stays loaded with whatever the builder made before it threw, and the load
            // carries on to its end.
            Log(MessageLevel::Error, "Building scene \"" + raw->Name() + "\" failed: " + error.what());
        }
    }
    if (mode == LoadMode::Single) {
        // Set after the builder has run, so a builder that asks for ActiveName still gets the
        // scene before it.
        registry.activeNumber = number;
        registry.activeName = raw->Name();
    } else {
        World::SetActiveScene(previousActive);
    }
    return raw;
}

void Carry(const Request& request) {
    if (!request.unloadName.empty()) {
        for (const auto& scene : World::LoadedScenes()) {
            if (scene->Name() == request.unloadName && scene.get() != &World::PersistentScene()) {
                World::RemoveScene(*scene);
                // Stops at once, because the list being walked has just changed; one request
                // therefore removes at most one scene.
                break;
            }
        }
        return;
    }
    const int* number = std::get_if<int>(&request.scene);
    if (number == nullptr || !Scenes::IsRegistered(*number)) {
        Log(MessageLevel::Error, "Cannot load scene " + Describe(request.scene) + ": it is not registered");
    } else {
        Build(*number, request.mode);
    }
    if (request.handle) {
        // Also reached when the load was refused, so code waiting on the handle does not wait
        // forever.
        request.handle->MarkDone();
    }
}

void Enqueue(std::variant<int, std::string> scene, LoadMode mode, std::shared_ptr<SceneLoad> handle) {
    Registry().requests.push_back({std::move(scene), mode, std::move(handle), {}});
}

} // namespace

void Scenes::Register(int number, std::string name, Builder builder) {
    Registry().registrations[number] = {std::move(name), std::move(builder)};
}

bool Scenes::IsRegistered(int number) {
    return Registry().registrations.contains(number);
}

// Walks the registrations in ascending number order, so if numbers 2 and 5 share a name the answer
// is 2.
std::optional<int> Scenes::NumberOf(std::string_view name) {
    for (const auto& [number, registration] : Registry().registrations) {
        if (registration.name == name)
            return number;
    }
    return std::nullopt;
}

std::string Scenes::NameOf(int number) {
    auto& registrations = Registry().registrations;
    auto found = registrations.find(number);
    return found == registrations.end() ? "" : found->second.name;
}

void Scenes::Load(int number, LoadMode mode) {
    Enqueue(number, mode, nullptr);
}

void Scenes::Load(std::string_view name, LoadMode mode) {
    Enqueue(Resolve(name), mode, nullptr);
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(int number, LoadMode mode) {
    auto handle = std::make_shared<SceneLoad>();
    // The queue and the caller share the handle: the caller sets whether activation is allowed,
    // and the queue reports progress through it.
    Enqueue(number, mode, handle);
    return handle;
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(std::string_view name, LoadMode mode) {
    auto handle = std::make_shared<SceneLoad>();
    Enqueue(Resolve(name), mode, handle);
    return handle;
}

void Scenes::Unload(std::string_view name) {
    // The number and mode only fill the fields; the name is what selects the unload.
    Registry().requests.push_back({0, LoadMode::Additive, nullptr, std::string(name)});
}

std::string Scenes::ActiveName() {
    return Registry().activeName;
}

int Scenes::ActiveNumber() {
    return Registry().activeNumber;
}

// Looks at the scenes World holds, additive ones included; a load still in the queue does not
// count.
bool Scenes::IsLoaded(std::string_view name) {
    for (const auto& scene : World::LoadedScenes()) {
        if (scene->Name() == name)
            return true;
    }
    return false;
}

bool Scenes::HasPendingLoads() {
    return !Registry().requests.empty();
}

void Scenes::ProcessRequests() {
    auto& requests = Registry().requests;
    // Requests made while these are carried out (a new scene's OnCreate
    // asking for another) wait for the next frame.
    size_t count = requests.size();
    for (size_t i = 0; i < count; ++i) {
        auto& front = requests.front();
        // The request is left at the front and tested again on the next call. Returning, rather
        // than skipping it, keeps later requests from overtaking it.
        if (front.handle && !front.handle->AllowActivation()) {
            front.handle->MarkReady();
            return;
        }
        Request request = std::move(front);
        // Removed before it is carried out, so HasPendingLoads does not count the request whose
        // builder is running.
        requests.pop_front();
        Carry(request);
    }
}

Scene& Scenes::LoadNow(int number, LoadMode mode) {
    // Throws where a queued load would only log, since the caller expects a scene reference back.
    if (!IsRegistered(number))
        throw std::invalid_argument("Scene number " + std::to_string(number) + " is not registered");
    return *Build(number, mode);
}

void Scenes::ResetForTests() {
    auto& registry = Registry();
    registry.registrations.clear();
    registry.requests.clear();
    registry.activeNumber = -1;
    registry.activeName.clear();
}

} // namespace kestal::fw
