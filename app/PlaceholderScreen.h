#pragma once

#include "framework/Component.h"
#include "framework/Signal.h"

#include <SDL.h>

namespace kestal {

// Stands in for a scene that is not built yet: a few plain card shapes on
// the table colour, then, for the start-up scenes, on to the next scene.
class PlaceholderScreen : public fw::Component {
public:
    PlaceholderScreen(int sceneNumber, int nextScene) : _sceneNumber(sceneNumber), _nextScene(nextScene) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Draw(SDL_Renderer* renderer) const;

    int _sceneNumber;
    int _nextScene;
    fw::Connection _render;
};

// Registers a placeholder for each scene of the chain that has no builder.
void RegisterPlaceholderScenes();

} // namespace kestal
