#pragma once

#include "framework/Component.h"
#include "framework/GameObject.h"
#include "framework/Ref.h"

namespace kestal {

// The base of a component of which the app keeps the first one made: it
// becomes the instance and its object outlives scene loads, so every scene
// can carry one; a later one destroys its own object. T is the derived class.
// A derived OnCreate calls the base's first and goes on only when
// IsInstance().
template <typename T> class FirstOfItsKind : public fw::Component {
public:
    static T* Instance() { return _instance.Get(); }

    void OnCreate() override {
        if (_instance && _instance.Get() != static_cast<T*>(this)) {
            Owner().Destroy();
            return;
        }
        _instance = static_cast<T*>(this);
        Owner().MarkPersistent();
    }

protected:
    bool IsInstance() const { return _instance.Get() == static_cast<const T*>(this); }

private:
    static inline fw::Ref<T> _instance;
};

} // namespace kestal
