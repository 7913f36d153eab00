/*
 * Answers questions about the scene tree by following parent links upwards from an object; a
 * component is first replaced by the object that owns it.
 */
#include "platform/support/common/UtilsExtensions.h"

#include "framework/GameObject.h"

namespace kestal {

int UtilsExtensions::GetHierarchyDepth(const fw::GameObject& object) {
    int depth = 0;
    for (const fw::GameObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        ++depth;
    return depth;
}

int UtilsExtensions::GetHierarchyDepth(const fw::Object* object) {
    // A dynamic_cast of null gives null, so a null argument falls through both tests to 0.
    if (const auto* component = dynamic_cast<const fw::Component*>(object))
        return GetHierarchyDepth(component->Owner());
    if (const auto* sceneObject = dynamic_cast<const fw::GameObject*>(object))
        return GetHierarchyDepth(*sceneObject);
    return 0;
}

fw::GameObject* UtilsExtensions::GetSceneObject(fw::Object* object) {
    if (auto* component = dynamic_cast<fw::Component*>(object))
        return &component->Owner();
    return dynamic_cast<fw::GameObject*>(object);
}

std::string UtilsExtensions::GetPathUnderscore(const fw::GameObject& object) {
    std::string path = object.Name();
    // Each ancestor goes in front: Button under Panel under Root grows from "Button" to
    // "Panel_Button" to "Root_Panel_Button".
    for (const fw::GameObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
        path = parent->Name() + "_" + path;
    return path;
}

} // namespace kestal
