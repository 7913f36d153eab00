#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

class GameObject;

// A loaded scene: its root objects in order. Built by the builder registered
// with Scenes, or the persistent scene that holds objects marked persistent.
class Scene {
public:
    Scene(int number, std::string name) : _number(number), _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int Number() const { return _number; }
    const std::string& Name() const { return _name; }

    // A new root object of this scene.
    GameObject* CreateObject(std::string name);
    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return _roots; }

private:
    friend class GameObject;
    friend class World;

    void AddRoot(std::shared_ptr<GameObject> object, int index = -1);
    std::shared_ptr<GameObject> TakeRoot(GameObject& object);

    int _number;
    std::string _name;
    std::vector<std::shared_ptr<GameObject>> _roots;
};

} // namespace kestal::fw
