#include "frontend/FrontEndScenes.h"

#include "frontend/menu/MenuDlcEntry.h"
#include "frontend/menu/MenuScene.h"
#include "frontend/startup/GlobalScenes.h"
#include "frontend/startup/StartupScenes.h"

#include <string>

namespace kestal {

void FrontEndScenes::RegisterScene(fw::SceneNumber number, fw::Scenes::Builder builder) {
    fw::Scenes::Register(static_cast<int>(number), std::string(fw::SceneNameOf(number)), std::move(builder));
}

void FrontEndScenes::Register() {
    GlobalScenes::Register();
    StartupScenes::Register();
    RegisterScene(fw::SceneNumber::MenuScene, MenuScene::Build);
    MenuDlcEntry::Register();
}

} // namespace kestal
