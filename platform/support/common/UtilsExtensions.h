#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace kestal::fw {
class GameObject;
class Object;
} // namespace kestal::fw

namespace kestal {

// Questions about where objects sit in the scene tree.
class UtilsExtensions {
public:
    // The number of ancestors (0 for a root).
    static int GetHierarchyDepth(const fw::GameObject& object);
    // The depth of an object, or of a component's object; 0 for anything
    // else and for null.
    static int GetHierarchyDepth(const fw::Object* object);
    // A component's object, an object itself, otherwise null.
    static fw::GameObject* GetSceneObject(fw::Object* object);
    // The names from the root down to the object, joined with "_".
    static std::string GetPathUnderscore(const fw::GameObject& object);

    // Deepest first; equal depths keep their order. T is a component or an
    // object type.
    template <typename T> static std::vector<T*> SortByHierarchyDepth(std::vector<T*> items) {
        std::stable_sort(items.begin(), items.end(), [](const T* first, const T* second) {
            return GetHierarchyDepth(static_cast<const fw::Object*>(first)) >
                   GetHierarchyDepth(static_cast<const fw::Object*>(second));
        });
        return items;
    }
};

} // namespace kestal
