/*
 * Maps names to builder functions and turns a name into a finished object. Register fills the
 * table; Spawn looks up the builder, runs it on a new object and then attaches that object to the
 * parent.
 */
#include "framework/Blueprints.h"

#include "framework/GameObject.h"
#include "framework/World.h"

#include <map>

namespace kestal::fw {

namespace {

std::map<std::string, Blueprints::Builder, std::less<>>& Registry() {
    static std::map<std::string, Blueprints::Builder, std::less<>> builders;
    return builders;
}

} // namespace

void Blueprints::Register(std::string name, Builder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool Blueprints::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

GameObject* Blueprints::Spawn(std::string_view name, GameObject* parent, bool keepWorld) {
    auto found = Registry().find(name);
    if (found == Registry().end())
        return nullptr;
    // "FX/CardPingEffect" names the object "CardPingEffect"; a name without a slash is used whole.
    auto slash = name.rfind('/');
    std::string objectName(slash == std::string_view::npos ? name : name.substr(slash + 1));
    // Lasts until Spawn returns, so it also covers SetParent and, when the builder throws,
    // DestroyNow.
    BuildScope scope;
    // Built at the root first so the parent's move hook sees a whole object.
    GameObject* object = GameObject::Create(std::move(objectName));
    try {
        found->second(*object);
    } catch (...) {
        object->DestroyNow();
        throw;
    }
    if (parent != nullptr)
        object->SetParent(parent, keepWorld);
    return object;
}

void Blueprints::ResetForTests() {
    Registry().clear();
}

} // namespace kestal::fw
