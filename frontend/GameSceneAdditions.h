#pragma once

#include "game/GameSceneTemplate.h"

namespace kestal {

// What the front end adds to the game scene as the binary runs it.
class GameSceneAdditions {
public:
    // The settings panel over the table, then every one below, in order.
    static GameSceneTemplate::SceneAdditions All();
    // The run's saves reach the games service's saved game: each save is
    // committed to the cloud copy too, and a load takes the newer copy.
    static GameSceneTemplate::SceneAddition CloudCopy();
    // The spinner the menu started for the load stops once the table's
    // start-up ran.
    static GameSceneTemplate::SceneAddition SpinnerStop();
};

} // namespace kestal
