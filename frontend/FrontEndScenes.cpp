/*
 * Registers the front end's scenes, each paired with the function that builds it. The service and
 * start-up scenes go through their own classes, and the object templates follow.
 */
#include "frontend/FrontEndScenes.h"

#include "frontend/menu/MenuDlcEntry.h"
#include "frontend/menu/MenuScene.h"
#include "frontend/screens/EndScene.h"
#include "frontend/screens/NewGameScene.h"
#include "frontend/startup/GlobalScenes.h"
#include "frontend/startup/StartupScenes.h"
#include "tabletop/cards/CardTemplate.h"

#include <string>

namespace kestal {

// Key and name both come from the one number, so a caller cannot pair them wrongly.
void FrontEndScenes::RegisterScene(fw::SceneNumber number, fw::Scenes::Builder builder) {
    fw::Scenes::Register(static_cast<int>(number), std::string(fw::SceneNameOf(number)), std::move(builder));
}

void FrontEndScenes::Register(bool withGamesService) {
    GlobalScenes::Register(withGamesService);
    StartupScenes::Register();
    RegisterScene(fw::SceneNumber::MenuScene, MenuScene::Build);
    RegisterScene(fw::SceneNumber::EndScene, EndScene::Build);
    RegisterScene(fw::SceneNumber::NewGameScene, NewGameScene::Build);
    MenuDlcEntry::Register();
    CardTemplate::Register();
}

} // namespace kestal
