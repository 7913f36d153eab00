#pragma once

#include "framework/Ref.h"
#include "framework/gfx/Vec3.h"

#include <string_view>
#include <vector>

namespace kestal::fw {
class GameObject;
} // namespace kestal::fw

namespace kestal {

// Switched-off instances of object templates (the names Blueprints builds),
// kept to be switched on again instead of built anew. An instance destroyed
// while stored (by a scene load) simply drops out of its pool.
class TemplateInstancePools {
public:
    using InstancePool = std::vector<fw::Ref<fw::GameObject>>;

    // The template's pool, made empty when it has none.
    static InstancePool& GetTemplatePool(std::string_view templateName);
    // A new instance, switched off; null for an unknown template.
    static fw::GameObject* CreateInstance(std::string_view templateName);
    // A stored instance, still switched off, or else a new one (with a
    // warning that the pool was empty, unless suppressed).
    static fw::GameObject* GetInactive(std::string_view templateName, bool suppressWarning = false);
    // The same, switched on; the second form first moves it to a place in
    // the world and turns it about the view axis.
    static fw::GameObject* Get(std::string_view templateName, bool suppressWarning = false);
    static fw::GameObject* Get(std::string_view templateName, fw::Vec3 position, float rotationZ,
                               bool suppressWarning = false);
    // Takes the instance off its parent, switches it off and keeps it.
    static void Store(std::string_view templateName, fw::GameObject& instance);
    static void Store(std::string_view templateName, int count);
    // Forgets every pool; the instances stay where they are, switched off.
    static void Clear();
};

} // namespace kestal
