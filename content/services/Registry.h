#pragma once

#include "content/services/ServiceName.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace kestal {

class RegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's service locator: one app-wide table from a type to the object
// registered under it, kept across scenes. The key is the exact type named at
// the call, not the object's dynamic type. A handle has no state of its own.
class Registry {
public:
    // Replaces an earlier entry of T; a null object may be stored.
    template <typename T> void Register(std::shared_ptr<T> toRegister) {
        Store(std::type_index(typeid(T)), std::move(toRegister));
    }

    // Throws RegistryException "<T's short name> wasn't registered".
    template <typename T> std::shared_ptr<T> Retrieve() const {
        const std::shared_ptr<void>* found = Lookup(std::type_index(typeid(T)));
        if (found == nullptr)
            throw RegistryException(std::string(ServiceName<T>::Value) + " wasn't registered");
        return std::static_pointer_cast<T>(*found);
    }

    // For callers that can live without the service: null when absent.
    template <typename T> std::shared_ptr<T> TryRetrieve() const {
        const std::shared_ptr<void>* found = Lookup(std::type_index(typeid(T)));
        return found == nullptr ? nullptr : std::static_pointer_cast<T>(*found);
    }

    static void ResetForTests();

private:
    static void Store(std::type_index type, std::shared_ptr<void> service);
    static const std::shared_ptr<void>* Lookup(std::type_index type);
};

} // namespace kestal
