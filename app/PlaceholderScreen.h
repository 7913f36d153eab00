#pragma once

#include "framework/Component.h"
#include "framework/Signal.h"

#include <SDL.h>

namespace kestal {

// Stands in for a scene that is not built yet: a few plain card shapes on
// the table colour.
class PlaceholderScreen : public fw::Component {
public:
    explicit PlaceholderScreen(int sceneNumber) : _sceneNumber(sceneNumber) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Draw(SDL_Renderer* renderer) const;

    int _sceneNumber;
    fw::Connection _render;
};

// Registers a placeholder for each scene of the chain that has no builder.
void RegisterPlaceholderScenes();

} // namespace kestal
