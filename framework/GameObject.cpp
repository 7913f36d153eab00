/*
 * Maintains the scene tree and turns changes in it into component callbacks. Ownership sits in a
 * parent's child list or a scene's root list, while _parent and _scene are plain back pointers, so
 * a move has to update both sides. Changes of the active flag or the parent compare activity in
 * the hierarchy before and after, and run Activate or Deactivate on the subtree only when it
 * differs. Destroy marks the subtree and queues it with World; DestroyNow deactivates, tears down,
 * unlinks and buries it in one call.
 */
#include "framework/GameObject.h"

#include "framework/Log.h"
#include "framework/Scene.h"
#include "framework/World.h"

#include <algorithm>

namespace kestal::fw {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::Make(std::string name) {
    // The constructor is private so every object is owned from birth.
    return std::shared_ptr<GameObject>(new GameObject(std::move(name)));
}

// The returned pointer does not own the object; the parent's child list or the active scene does.
// A child takes over its parent's scene.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World::MarkStructureChanged();
    auto object = Make(std::move(name));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->_scene = parent->_scene;
        raw->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        World::ActiveScene().AddRoot(std::move(object));
    }
    return raw;
}

// Climbs the parents on each call and caches nothing, so a reparented object needs no refresh of
// its descendants.
bool GameObject::IsActiveInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (!object->_activeSelf)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    World::MarkStructureChanged();
    // Sampled on both sides of the flag change. Under an inactive parent both answers are false,
    // so no callback runs; the new flag takes effect when Activate reaches this object from above.
    bool wasActive = IsActiveInHierarchy();
    _activeSelf = active;
    bool isActive = IsActiveInHierarchy();
    if (wasActive == isActive)
        return;
    if (isActive)
        Activate();
    else
        Deactivate();
}

GameObject& GameObject::Root() {
    GameObject* object = this;
    while (object->_parent != nullptr)
        object = object->_parent;
    return *object;
}

// Looks at direct children only and returns the first match in child order, skipping those that
// are marked for destruction.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->IsLive() && child->_name == name)
            return child.get();
    }
    return nullptr;
}

// Starts at the parent, so an object is not a child of itself; SetParent therefore tests that case
// separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = _parent; object != nullptr; object = object->_parent) {
        if (object == &ancestor)
            return true;
    }
    return false;
}

namespace {

std::shared_ptr<GameObject> TakeFrom(std::vector<std::shared_ptr<GameObject>>& list, GameObject& object) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.get() == &object; });
    if (found == list.end())
        return nullptr;
    // Moved out before the erase, so the object outlives its slot in the list. The caller now
    // holds that ownership and must place it somewhere.
    auto taken = std::move(*found);
    list.erase(found);
    return taken;
}

} // namespace

// Refuses a parent inside the object's own subtree, which would make a cycle that the parent walks
// never leave. Passing the current parent again is allowed and moves the object to the end of the
// list.
void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        Log(MessageLevel::Warning, "Refused to make \"" + _name + "\" a child of itself");
        return;
    }
    World::MarkStructureChanged();
    GameObject* oldParent = _parent;
    // Must be read before the parent changes, since the answer depends on the old ancestors.
    bool wasActive = IsActiveInHierarchy();
    auto self = _parent != nullptr ? TakeFrom(_parent->_children, *this) : _scene->TakeRoot(*this);
    if (!self)
        return;
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(std::move(self));
        if (parent->_scene != _scene)
            AssignSceneOfSubtree(parent->_scene);
    } else {
        _scene->AddRoot(std::move(self));
    }
    // Goes by index and rereads the size, because a callback may attach components and reallocate
    // the vector.
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->OnParentChanged(oldParent, keepWorld);
    bool isActive = IsActiveInHierarchy();
    // OnParentChanged may have destroyed the object, in which case there is nothing left to switch
    // on or off.
    if (wasActive != isActive && !IsGone()) {
        if (isActive)
            Activate();
        else
            Deactivate();
    }
}

int GameObject::SiblingIndex() const {
    const auto& siblings = _parent != nullptr ? _parent->_children : _scene->Roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

// The index counts positions in the list without this object. In A, B, C, moving A to 2 first
// leaves B, C and then gives B, C, A.
void GameObject::SetSiblingIndex(int index) {
    World::MarkStructureChanged();
    const int before = SiblingIndex();
    auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    auto self = TakeFrom(siblings, *this);
    if (!self)
        return;
    // SetLast passes the full count, which is one too many once the object is taken out: 3 becomes
    // 2 in a list of three.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
    // Compared after clamping, so SetLast on the object that is already last notifies nobody.
    if (index != before) {
        for (const auto& component : _components)
            component->OnSiblingIndexChanged();
    }
}

void GameObject::SetLast() {
    auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    World::MarkStructureChanged();
    component->_owner = this;
    // Taken before the move below empties the shared pointer.
    Component& added = *component;
    _components.push_back(std::move(component));
    // Get remembers misses too; without this, an earlier failed lookup would go on hiding the new
    // component.
    ForgetLookups();
    // In a build scope the object is queued with World and nothing awakens here. Otherwise the
    // component awakens at once, provided the object is active and not marked for destruction.
    if (World::InBuildScope())
        World::QueueCreation(*this);
    else if (IsActiveInHierarchy() && !_pendingDestroy)
        added.Awaken();
}

// Judges the object at the time of the call, so one deactivated or marked for destruction since
// its components were attached awakens nothing.
void GameObject::AwakenComponents() {
    if (!IsLive() || !IsActiveInHierarchy())
        return;
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->Awaken();
}

void GameObject::DetachNow(Component& component) {
    World::MarkStructureChanged();
    component.TearDown();
    // Searched only after TearDown, whose callbacks may have changed the list and invalidated an
    // earlier iterator.
    auto found = std::find_if(_components.begin(), _components.end(),
                              [&](const auto& attached) { return attached.get() == &component; });
    if (found == _components.end())
        return;
    World::Bury(std::move(*found));
    _components.erase(found);
    ForgetLookups();
}

// Does nothing for a component of another object or one already queued, so a component enters the
// removal queue once.
void GameObject::RemoveComponent(Component& component) {
    if (component._owner != this || component._pendingRemoval)
        return;
    component._pendingRemoval = true;
    // Get checks the removal flag only while searching, so a remembered pointer to this component
    // has to be dropped now.
    ForgetLookups();
    World::MarkStructureChanged();
    World::QueueRemoval(component);
}

Component* GameObject::GetByTypeName(std::string_view typeName) const {
    for (const auto& component : _components) {
        if (!component->_pendingRemoval && component->TypeName() == typeName)
            return component.get();
    }
    return nullptr;
}

Component* GameObject::GetInChildrenByTypeName(std::string_view typeName, bool includeInactive) const {
    Component* found = nullptr;
    // VisitComponents checks the active flag of this object and those below it, not of its
    // ancestors, so they are checked here.
    if (!includeInactive && !IsActiveInHierarchy())
        return found;
    VisitComponents(includeInactive, [&](Component& component) {
        if (component.TypeName() == typeName)
            found = &component;
        return found == nullptr;
    });
    return found;
}

std::vector<Component*> GameObject::GetAllInChildrenByTypeName(std::string_view typeName,
                                                               bool includeInactive) const {
    std::vector<Component*> found;
    if (!includeInactive && !IsActiveInHierarchy())
        return found;
    VisitComponents(includeInactive, [&](Component& component) {
        if (component.TypeName() == typeName)
            found.push_back(&component);
        return true;
    });
    return found;
}

void GameObject::Activate() {
    if (_pendingDestroy && IsGone())
        return;
    // Runs on every reactivation, not just the first, so Awaken is called again on components that
    // have been awake before.
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->Awaken();
    for (size_t i = 0; i < _children.size(); ++i) {
        // A child whose own flag is off stays inactive together with everything below it.
        if (_children[i]->_activeSelf)
            _children[i]->Activate();
    }
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < _components.size(); ++i) {
        _components[i]->Disable();
        _components[i]->StopAllTasks();
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        // Children switched off by their own flag were already inactive, so they get no second
        // Disable.
        if (_children[i]->_activeSelf)
            _children[i]->Deactivate();
    }
}

void GameObject::Destroy() {
    // Marking covers the whole subtree, so Destroy on a child of an object already marked queues
    // nothing more.
    if (_pendingDestroy || IsGone())
        return;
    MarkPendingDestroy();
    World::QueueDestroy(*this);
}

void GameObject::MarkPendingDestroy() {
    World::MarkStructureChanged();
    _pendingDestroy = true;
    for (auto& child : _children)
        child->MarkPendingDestroy();
}

void GameObject::TearDown() {
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->TearDown();
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->TearDown();
    // Comes last, so the components and children are torn down before this object counts as gone.
    MarkGone();
}

void GameObject::DestroyNow() {
    World::MarkStructureChanged();
    // A pending mark does not stop the call, so an object waiting after Destroy can still be
    // destroyed at once. _destroying stops a callback from entering a second time.
    if (IsGone() || _destroying)
        return;
    _destroying = true;
    MarkPendingDestroy();
    // Keeps the object alive through the callbacks even if one of them takes it out of its owner's
    // list.
    auto keepAlive = std::static_pointer_cast<GameObject>(shared_from_this());
    // Callbacks of dying objects may reparent them, destroy others or
    // request more destroys; each step below reads the hierarchy afresh.
    if (IsActiveInHierarchy())
        Deactivate();
    TearDown();
    // The parent is read only now, since a callback may have moved the object.
    auto owned = _parent != nullptr ? TakeFrom(_parent->_children, *this) : _scene->TakeRoot(*this);
    _parent = nullptr;
    // If no list held the object any more, the extra reference is buried instead, so Bury gets a
    // real object either way.
    World::Bury(owned ? std::move(owned) : std::move(keepAlive));
}

void GameObject::MarkPersistent() {
    GameObject& root = Root();
    Scene& persistent = World::PersistentScene();
    if (root._scene == &persistent)
        return;
    // Taken out while _scene still names the list that holds the root; reassigning the scene first
    // would search the wrong one.
    auto owned = root._scene->TakeRoot(root);
    if (owned) {
        root.AssignSceneOfSubtree(&persistent);
        persistent.AddRoot(std::move(owned));
    }
}

bool GameObject::IsPersistent() const {
    return _scene == &World::PersistentScene();
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    World::VisitActiveObjects([&](GameObject& object) {
        if (object._name == name)
            found = &object;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::VisitActiveObjects([&](GameObject& object) {
        if (object._tag == tag)
            found = &object;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    World::VisitActiveObjects([&](GameObject& object) {
        if (object._tag == tag)
            found.push_back(&object);
        return true;
    });
    return found;
}

// Each node stores its own scene pointer, so a move between scenes has to rewrite the whole
// subtree.
void GameObject::AssignSceneOfSubtree(Scene* scene) {
    _scene = scene;
    for (auto& child : _children)
        child->AssignSceneOfSubtree(scene);
}

} // namespace kestal::fw
