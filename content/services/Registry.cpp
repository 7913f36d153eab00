/*
 * Holds the table behind the registry's typed templates, which turn a type into its key and cast
 * the stored void pointer back.
 */
#include "content/services/Registry.h"

#include <unordered_map>

namespace kestal {

namespace {

std::unordered_map<std::type_index, std::shared_ptr<void>>& Registered() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> registered;
    return registered;
}

} // namespace

void Registry::Store(std::type_index type, std::shared_ptr<void> service) {
    Registered().insert_or_assign(type, std::move(service));
}

// The pointer aims into the table: it survives later insertions but not ResetForTests, and
// replacing the entry changes what it shows.
const std::shared_ptr<void>* Registry::Lookup(std::type_index type) {
    const auto found = Registered().find(type);
    return found == Registered().end() ? nullptr : &found->second;
}

void Registry::ResetForTests() {
    Registered().clear();
}

} // namespace kestal
