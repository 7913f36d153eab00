#pragma once

#include "framework/SceneNumber.h"
#include "framework/Scenes.h"

namespace kestal {

// Every scene of the game's chain the front end builds (the service scenes,
// the start-up scenes, the menu, the end screen and the legacy choice) and
// the object templates they make, registered by number and name.
class FrontEndScenes {
public:
    // withGamesService: see GlobalScenes::Register.
    static void Register(bool withGamesService = true);
    // One scene of the chain, under its number's name.
    static void RegisterScene(fw::SceneNumber number, fw::Scenes::Builder builder);
};

} // namespace kestal
