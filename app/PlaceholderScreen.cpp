/*
 * Draws a centred row of card shapes, one more than the scene's number, so the screen itself tells
 * which scene is on. The component listens to the render signal only between OnEnable and
 * OnDisable. RegisterPlaceholderScenes fills whichever scene numbers are free when it is called,
 * so the real scenes have to be registered before it.
 */
#include "app/PlaceholderScreen.h"

#include "framework/App.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/Log.h"
#include "framework/Scene.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"

#include <algorithm>
#include <string>

namespace kestal {

void PlaceholderScreen::OnEnable() {
    _render = fw::App::Render().Connect([this](SDL_Renderer* renderer) { Draw(renderer); });
}

void PlaceholderScreen::OnDisable() {
    _render.Disconnect();
}

void PlaceholderScreen::OnStart() {
    fw::Log(fw::MessageLevel::Info, "Placeholder for scene " + std::to_string(_sceneNumber) + " (" +
                                        Owner().OwnerScene()->Name() + ")");
}

void PlaceholderScreen::Draw(SDL_Renderer* renderer) const {
    int width = fw::Display::ScreenWidth(), height = fw::Display::ScreenHeight();
    // At 1280 by 720 a card is 213 by 319 with a gap of 53. Scene 2 gets three cards, a row of 745
    // that starts at x = 267.
    int cardWidth = std::max(8, width / 6), cardHeight = cardWidth * 3 / 2;
    int gap = cardWidth / 4;
    int count = _sceneNumber + 1;
    int rowWidth = count * cardWidth + (count - 1) * gap;
    int left = (width - rowWidth) / 2, top = (height - cardHeight) / 2;
    for (int i = 0; i < count; ++i) {
        SDL_Rect card{left + i * (cardWidth + gap), top, cardWidth, cardHeight};
        SDL_SetRenderDrawColor(renderer, 196, 178, 140, 255);
        SDL_RenderFillRect(renderer, &card);
        SDL_SetRenderDrawColor(renderer, 92, 70, 44, 255);
        SDL_RenderDrawRect(renderer, &card);
    }
}

void RegisterPlaceholderScenes() {
    using fw::SceneNumber;
    for (int number = 0; number < fw::SceneCount; ++number) {
        if (fw::Scenes::IsRegistered(number))
            continue;
        // The builder copies the number, since it can run after this loop has ended.
        fw::Scenes::Register(number, std::string(fw::SceneNameOf(SceneNumber(number))),
                             [number](fw::Scene& scene) {
                                 scene.CreateObject("Placeholder")->AddComponent<PlaceholderScreen>(number);
                             });
    }
}

} // namespace kestal
