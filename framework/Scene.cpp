/*
 * Holds a scene's root objects in order and passes their ownership in and out. AddRoot and
 * TakeRoot both tell World that the structure changes before they act.
 */
#include "framework/Scene.h"

#include "framework/GameObject.h"
#include "framework/World.h"

#include <algorithm>

namespace kestal::fw {

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) {
    auto object = GameObject::Make(std::move(name));
    // Taken before the move, which empties the shared pointer.
    GameObject* raw = object.get();
    AddRoot(std::move(object));
    return raw;
}

void Scene::AddRoot(std::shared_ptr<GameObject> object, int index) {
    World::MarkStructureChanged();
    object->_scene = this;
    object->_parent = nullptr;
    // With three roots, index 1 inserts after the first, while -1 or 4 appends.
    if (index < 0 || index > static_cast<int>(_roots.size()))
        _roots.push_back(std::move(object));
    else
        _roots.insert(_roots.begin() + index, std::move(object));
}

std::shared_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
    World::MarkStructureChanged();
    auto found =
        std::find_if(_roots.begin(), _roots.end(), [&](const auto& root) { return root.get() == &object; });
    if (found == _roots.end())
        return nullptr;
    // Moved out first, so the erase does not release the object.
    auto taken = std::move(*found);
    _roots.erase(found);
    return taken;
}

} // namespace kestal::fw
