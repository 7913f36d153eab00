#pragma once

#include "framework/Component.h"
#include "framework/GameObject.h"
#include "framework/Log.h"
#include "framework/Ref.h"
#include "framework/TypeName.h"

#include <string>

namespace kestal {

// The base of a component of which the app has one: asking for the
// instance makes it, on an object of its own that outlives scene loads,
// when there is none. A second component of the kind removes itself and
// the first stays the instance. T is the derived class:
//
//     class ScreenLog : public Singleton<ScreenLog> { ... };
//
// A derived OnCreate or OnDestroy must call the base's.
template <typename T> class Singleton : public fw::Component {
public:
    static T* Instance() {
        CheckInstance();
        return _instance.Get();
    }

    static void CheckInstance() {
        if (_instance)
            return;
        Say(fw::MessageLevel::Info, "Create instance.");
        fw::GameObject* object = fw::GameObject::Create(Name());
        _instance = object->AddComponent<T>();
        object->MarkPersistent();
    }

    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (_instance && _instance.Get() != self) {
            Say(fw::MessageLevel::Warning, "Instance is already set, destroying this one.");
            Owner().RemoveComponent(*this);
            return;
        }
        Say(fw::MessageLevel::Info, "Binding instance.");
        _instance = self;
    }

    void OnDestroy() override {
        if (_instance.Get() != static_cast<T*>(this))
            return;
        Say(fw::MessageLevel::Info, "Unbinding instance.");
        _instance.Reset();
    }

private:
    static std::string Name() { return fw::ShortTypeName(typeid(T)); }
    static void Say(fw::MessageLevel level, std::string_view text) {
        fw::Log(level, "[" + Name() + "]" + std::string(text));
    }

    static inline fw::Ref<T> _instance;
};

} // namespace kestal
