#include "tabletop/PrefabFactory.h"

#include "framework/Blueprints.h"
#include "framework/GameLog.h"
#include "framework/ui/UiRect.h"
#include "saves/ApplicationException.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"

#include <exception>

namespace kestal {

PrefabFactory& PrefabFactory::Instance() {
    // Every token made asks for the factory, and a load makes hundreds: a
    // search through every component of the scene for each one grows with
    // the square of the board. The last one found stands while it is live.
    static fw::Ref<PrefabFactory> found;
    PrefabFactory* factory = found.Get();
    if (factory == nullptr || !factory->IsActiveAndEnabled()) {
        factory = fw::GameObject::FindComponent<PrefabFactory>();
        found = factory;
    }
    if (factory == nullptr)
        throw ApplicationException("No prefab factory in scene");
    return *factory;
}

std::string PrefabFactory::CheckRegistered(std::string_view typeName) {
    const std::string name(typeName);
    if (!fw::Blueprints::Has(name))
        throw ApplicationException(name +
                                   " not registered in prefab factory; must have field name and type both '" +
                                   name + "', must have field populated in editor");
    return name;
}

fw::GameObject* PrefabFactory::Instantiate(const std::string& templateName, fw::GameObject& parent) {
    try {
        // An object made under a switched-off one (the storage of a closed
        // window, where a running recipe makes its cards) would not wake until
        // that one is switched on, and a token not yet awake has no rectangle:
        // it is made awake at the scene's root, then moved.
        const bool asleep = !parent.IsActiveInHierarchy();
        fw::GameObject* made = fw::Blueprints::Spawn(templateName, asleep ? nullptr : &parent, false);
        if (made && asleep)
            made->SetParent(&parent, false);
        if (auto* rect = made ? made->Get<fw::UiRect>() : nullptr)
            rect->SetLocalScale({1, 1, 1});
        return made;
    } catch (const std::exception& error) {
        fw::GameLog::Log("Couldn't instantiate prefab kestal::" + templateName + "\n" + error.what(),
                         fw::MessageLevel::Info);
        return nullptr;
    }
}

void PrefabFactory::PutOnTable(DraggableToken& token, const std::string& saveLocationInfo) {
    try {
        TabletopTokenContainer* table = Instance().tabletop.Get();
        token.SetTokenContainer(table, Context(Context::ActionSource::Unknown));
        if (!saveLocationInfo.empty())
            token.SetSaveLocationInfo(saveLocationInfo);
    } catch (const std::exception&) {
        fw::GameLog::Log("problem: " + saveLocationInfo, fw::MessageLevel::Info);
    }
}

} // namespace kestal
