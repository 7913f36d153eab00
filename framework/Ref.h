#pragma once

#include "framework/Object.h"

#include <memory>

namespace kestal::fw {

// A weak reference to a scene object, a component, or an interface a
// component implements. It reads as empty once its target has been
// destroyed, which answers "does this token still exist?". A pointer taken
// from it is only good for the current frame: keep the Ref, not the pointer.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T must be (or be implemented by) a GameObject or a Component.
    Ref(T* target) {
        if (target == nullptr)
            return;
        auto* object = AsObject(target);
        if (object == nullptr)
            return;
        _owner = object->weak_from_this();
        _object = object;
        _target = target;
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // Scene objects live on the main thread only, so an owner that has not
    // expired stays alive while this looks at it: seeing that it has not
    // costs a load, where locking it would cost two atomic updates on every
    // look (a frame of a full table looks a great many times).
    T* Get() const { return !_owner.expired() && !_object->IsGone() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    static const Object* AsObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return target;
        else
            return dynamic_cast<const Object*>(target);
    }

    std::weak_ptr<const Object> _owner;
    const Object* _object = nullptr;
    T* _target = nullptr;
};

} // namespace kestal::fw
