#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestal::fw {

class Scene;

enum class LoadMode { Single, Additive };

// A load in the background. Progress climbs to ReadyProgress and stays there
// while activation is held back; once allowed, the scene is built at the end
// of a frame and Done turns true.
class SceneLoad {
public:
    static constexpr float ReadyProgress = 0.9f;

    float Progress() const { return _progress; }
    bool Done() const { return _done; }
    bool AllowActivation() const { return _allowActivation; }
    void SetAllowActivation(bool allow) { _allowActivation = allow; }

    // The loader's side.
    void MarkReady() { _progress = ReadyProgress; }
    void MarkDone() {
        _progress = 1.0f;
        _done = true;
    }

private:
    float _progress = 0;
    bool _done = false;
    bool _allowActivation = true;
};

// Scenes are numbered and named builders. Loads are requests handled at the
// end of the frame in the order they were made; a single load destroys every
// object not marked persistent (OnDisable and OnDestroy run) and then builds
// the new scene, whose objects start in the next frame.
class Scenes {
public:
    using Builder = std::function<void(Scene&)>;

    // Registering a number again replaces its builder.
    static void Register(int number, std::string name, Builder builder);
    static bool IsRegistered(int number);
    static std::optional<int> NumberOf(std::string_view name);
    static std::string NameOf(int number);

    static void Load(int number, LoadMode mode = LoadMode::Single);
    static void Load(std::string_view name, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<SceneLoad> LoadInBackground(int number, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name,
                                                       LoadMode mode = LoadMode::Single);
    // Removes an additively loaded scene at the end of the frame.
    static void Unload(std::string_view name);

    // The scene of the last single load ("" before any).
    static std::string ActiveName();
    static int ActiveNumber();
    static bool IsLoaded(std::string_view name);
    static bool HasPendingLoads();

    // The frame's end: handles the requests made so far. A load still held
    // back keeps its place, and those after it wait behind it.
    static void ProcessRequests();

    // Builds a scene at once, outside the frame (tools and tests).
    static Scene& LoadNow(int number, LoadMode mode = LoadMode::Single);

    static void ResetForTests();
};

} // namespace kestal::fw
