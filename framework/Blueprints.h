#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestal::fw {

class GameObject;

// Object templates: named builders that fill in a fresh object (its
// components and children). Kind names ("SituationWindow") and paths
// ("FX/CardPingEffect") are both just names here.
class Blueprints {
public:
    using Builder = std::function<void(GameObject&)>;

    // Registering a name again replaces its builder.
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    // Builds an object named after the last part of the name, under the
    // parent (or at the root of the active scene). OnCreate and OnEnable run
    // before this returns, once the whole object is built, so the caller can
    // fill it in at once. Unknown name: nullptr. An exception from the
    // builder removes the half-built object and reaches the caller.
    static GameObject* Spawn(std::string_view name, GameObject* parent = nullptr, bool keepWorld = false);

    static void ResetForTests();
};

} // namespace kestal::fw
