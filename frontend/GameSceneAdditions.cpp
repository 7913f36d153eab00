#include "frontend/GameSceneAdditions.h"

#include "framework/GameObject.h"
#include "frontend/settings/TableOptionsAddition.h"
#include "frontend/startup/LoadingFinisher.h"
#include "game/TabletopManager.h"
#include "platform/social/SocialCloudSaveStore.h"

#include <memory>

namespace kestal {

GameSceneTemplate::SceneAdditions GameSceneAdditions::All() {
    return {TableOptionsAddition::Add, CloudCopy(), SpinnerStop()};
}

GameSceneTemplate::SceneAddition GameSceneAdditions::CloudCopy() {
    return [](TabletopManager& table, fw::GameObject&) {
        table.cloud = std::make_shared<SocialCloudSaveStore>();
    };
}

// Added after the manager, so it starts after the manager in the same start phase.
GameSceneTemplate::SceneAddition GameSceneAdditions::SpinnerStop() {
    return [](TabletopManager& table, fw::GameObject&) { table.Owner().AddComponent<LoadingFinisher>(); };
}

} // namespace kestal
