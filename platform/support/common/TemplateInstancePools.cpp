/*
 * Keeps one stack of switched-off instances per template name, in a map shared by the whole
 * program. A request pops a stored instance or spawns a new one, and Store puts it back under the
 * name the caller gives. Instances are held through Ref, so the pools can notice that one has been
 * destroyed meanwhile.
 */
#include "platform/support/common/TemplateInstancePools.h"

#include "framework/Blueprints.h"
#include "framework/GameObject.h"
#include "framework/Log.h"
#include "framework/ui/UiRect.h"

#include <map>
#include <string>

namespace kestal {

namespace {

// Built at first use; std::less<> lets a string_view be looked up without making a string.
std::map<std::string, TemplateInstancePools::InstancePool, std::less<>>& Pools() {
    static std::map<std::string, TemplateInstancePools::InstancePool, std::less<>> pools;
    return pools;
}

} // namespace

// The reference stays good while pools for other templates are added, since map entries don't
// move; Clear ends it.
TemplateInstancePools::InstancePool& TemplateInstancePools::GetTemplatePool(std::string_view templateName) {
    auto& pools = Pools();
    auto found = pools.find(templateName);
    if (found == pools.end())
        found = pools.emplace(std::string(templateName), InstancePool{}).first;
    return found->second;
}

fw::GameObject* TemplateInstancePools::CreateInstance(std::string_view templateName) {
    fw::GameObject* instance = fw::Blueprints::Spawn(templateName);
    if (instance != nullptr)
        instance->SetActive(false);
    return instance;
}

fw::GameObject* TemplateInstancePools::GetInactive(std::string_view templateName, bool suppressWarning) {
    InstancePool& pool = GetTemplatePool(templateName);
    // The last one stored comes out first, and dead entries are thrown away on the way: with A
    // stored, then B, and B destroyed since, B is dropped and A returned.
    while (!pool.empty()) {
        fw::Ref<fw::GameObject> stored = pool.back();
        pool.pop_back();
        if (fw::GameObject* instance = stored.Get(); instance && !instance->IsPendingDestroy())
            return instance;
    }
    if (!suppressWarning)
        fw::Log(fw::MessageLevel::Warning,
                "Pool of " + std::string(templateName) + " is empty, creating from scratch");
    return CreateInstance(templateName);
}

fw::GameObject* TemplateInstancePools::Get(std::string_view templateName, bool suppressWarning) {
    fw::GameObject* instance = GetInactive(templateName, suppressWarning);
    if (instance != nullptr)
        instance->SetActive(true);
    return instance;
}

fw::GameObject* TemplateInstancePools::Get(std::string_view templateName, fw::Vec3 position, float rotationZ,
                                           bool suppressWarning) {
    fw::GameObject* instance = GetInactive(templateName, suppressWarning);
    if (instance == nullptr)
        return nullptr;
    // Placed before it is switched on, so it is never active at its old place. An object without a
    // UiRect is switched on where it is.
    if (fw::UiRect* rect = instance->Get<fw::UiRect>()) {
        rect->SetWorldPosition(position);
        rect->SetRotation(rotationZ);
    }
    instance->SetActive(true);
    return instance;
}

void TemplateInstancePools::Store(std::string_view templateName, fw::GameObject& instance) {
    instance.SetParent(nullptr);
    instance.SetActive(false);
    // The pool doesn't look for duplicates, so an instance must be stored once per use, or two
    // requests could get the same object.
    GetTemplatePool(templateName).push_back(&instance);
}

void TemplateInstancePools::Store(std::string_view templateName, int count) {
    for (int i = 0; i < count; ++i)
        if (fw::GameObject* instance = CreateInstance(templateName))
            GetTemplatePool(templateName).push_back(instance);
}

void TemplateInstancePools::Clear() {
    Pools().clear();
}

} // namespace kestal
