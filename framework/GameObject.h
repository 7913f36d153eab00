#pragma once

#include "framework/Component.h"
#include "framework/Object.h"
#include "framework/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace kestal::fw {

class Scene;

// A node of a scene: a name, a tag, an active flag, components, and ordered
// children. Child order is draw order and the order of GetInChildren. The
// scene owns its root objects and each object owns its children and
// components; others hold a Ref.
class GameObject : public Object {
public:
    // A new object at the root of the active scene (or under the parent).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    Scene* OwnerScene() const { return _scene; }
    GameObject* Parent() const { return _parent; }
    GameObject& Root();
    // Children in order, those waiting for the destroy pass included.
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    GameObject* Child(size_t index) const { return _children.at(index).get(); }
    GameObject* FindChild(std::string_view name) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // Moves the object under another parent (nullptr: the root of its scene),
    // as the last child.
    void SetParent(GameObject* parent, bool keepWorld = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetFirst() { SetSiblingIndex(0); }
    void SetLast();

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Removed in the destroy pass at the end of the frame.
    void RemoveComponent(Component& component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

    template <typename T> T* Get() const;
    template <typename T> T* GetInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
    template <typename T> T* GetInParent() const;
    Component* GetByTypeName(std::string_view typeName) const;
    Component* GetInChildrenByTypeName(std::string_view typeName, bool includeInactive = false) const;
    std::vector<Component*> GetAllInChildrenByTypeName(std::string_view typeName,
                                                       bool includeInactive = false) const;

    // Deferred to the end of the frame; the object stays reachable through
    // its Refs until then, but is left out of lookups and frame callbacks.
    void Destroy();
    // At once (OnDisable and OnDestroy run now), for the rare caller that
    // rebuilds a container in the same frame.
    void DestroyNow();
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // The object's root (and so it and all its children) survives single
    // scene loads.
    void MarkPersistent();
    bool IsPersistent() const;

    // Active objects of every loaded scene only.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindAllWithTag(std::string_view tag);
    template <typename T> static T* FindComponent();
    template <typename T> static std::vector<T*> FindComponents();

private:
    friend class Scene;
    friend class World;
    friend class Component;

    explicit GameObject(std::string name);
    static std::shared_ptr<GameObject> Make(std::string name);

    void Attach(std::shared_ptr<Component> component);
    bool IsLive() const { return !_pendingDestroy && !IsGone(); }
    // Walks the object and its descendants depth first; the visitor returns
    // false to stop.
    template <typename Visit> bool VisitComponents(bool includeInactive, Visit&& visit) const;

    // Activation changes, applied to the whole subtree.
    void Activate();
    void Deactivate();
    void AwakenComponents();
    // Tears the component down and drops it from the object at once.
    void DetachNow(Component& component);
    void MarkPendingDestroy();
    // OnDestroy on every component of the subtree; the subtree is gone after.
    void TearDown();
    void AssignSceneOfSubtree(Scene* scene);

    // Get's recent answers, found or not, by the type asked for. UI code asks
    // the same object for its rect and canvas many times a frame, and asking
    // each component what it is costs a cast per component; an answer holds
    // until the object's components change.
    struct Lookup {
        const void* type = nullptr;
        const void* found = nullptr;
    };
    static constexpr std::size_t RememberedLookups = 4;
    template <typename T> static const void* LookupKey() {
        static const char key = 0;
        return &key;
    }
    void ForgetLookups() const { _lookups = {}; }

    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _pendingDestroy = false;
    bool _destroying = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    mutable std::array<Lookup, RememberedLookups> _lookups{};
    mutable std::uint8_t _nextLookup = 0;
};

// An inactive object hides its components from lookups unless the caller
// includes inactive ones; objects waiting for the destroy pass are hidden
// always, so a container can be re-laid out right after removing children.
template <typename Visit> bool GameObject::VisitComponents(bool includeInactive, Visit&& visit) const {
    if (!IsLive() || (!includeInactive && !_activeSelf))
        return true;
    for (const auto& component : _components) {
        if (!component->_pendingRemoval && !visit(*component))
            return false;
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        if (!_children[i]->VisitComponents(includeInactive, visit))
            return false;
    }
    return true;
}

template <typename T> T* GameObject::Get() const {
    const void* key = LookupKey<T>();
    for (const Lookup& lookup : _lookups) {
        if (lookup.type == key)
            return static_cast<T*>(const_cast<void*>(lookup.found));
    }
    T* found = nullptr;
    for (const auto& component : _components) {
        if (component->_pendingRemoval)
            continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found = typed;
            break;
        }
    }
    _lookups[_nextLookup] = {key, found};
    _nextLookup = static_cast<std::uint8_t>((_nextLookup + 1) % RememberedLookups);
    return found;
}

template <typename T> T* GameObject::GetInChildren(bool includeInactive) const {
    T* found = nullptr;
    if (!includeInactive && !IsActiveInHierarchy())
        return found;
    VisitComponents(includeInactive, [&](Component& component) {
        found = dynamic_cast<T*>(&component);
        return found == nullptr;
    });
    return found;
}

template <typename T> std::vector<T*> GameObject::GetAllInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !IsActiveInHierarchy())
        return found;
    VisitComponents(includeInactive, [&](Component& component) {
        if (auto* typed = dynamic_cast<T*>(&component))
            found.push_back(typed);
        return true;
    });
    return found;
}

template <typename T> T* GameObject::GetInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (auto* found = object->Get<T>())
            return found;
    }
    return nullptr;
}

template <typename T> T* Component::Get() const {
    return _owner->Get<T>();
}
template <typename T> T* Component::GetInChildren(bool includeInactive) const {
    return _owner->GetInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetInParent() const {
    return _owner->GetInParent<T>();
}

} // namespace kestal::fw

#include "framework/World.h"

namespace kestal::fw {

template <typename T> T* GameObject::FindComponent() {
    T* found = nullptr;
    World::VisitActiveComponents([&](Component& component) {
        found = dynamic_cast<T*>(&component);
        return found == nullptr;
    });
    return found;
}

template <typename T> std::vector<T*> GameObject::FindComponents() {
    std::vector<T*> found;
    World::VisitActiveComponents([&](Component& component) {
        if (auto* typed = dynamic_cast<T*>(&component))
            found.push_back(typed);
        return true;
    });
    return found;
}

} // namespace kestal::fw
