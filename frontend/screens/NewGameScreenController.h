#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"
#include "framework/Signal.h"
#include "framework/Task.h"
#include "framework/TaskHost.h"
#include "frontend/ClickBindings.h"

#include <memory>
#include <vector>

namespace kestal::fw {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
} // namespace kestal::fw

namespace kestal {

class CanvasGroupFader;
class ICompendium;
class Legacy;
class ScreenFade;

// The choice of the next run's legacy: one slot per legacy on offer (its
// art on a toggle), and for the one selected its text, the cards it starts
// with and, for the legacy the last ending unlocked, a line saying so. It
// starts the chosen legacy on the table, or saves and returns to the menu.
//
// Legacies come from the state between runs; when it offers none (a save
// that lost them), they are chosen anew from its ending, so there is always
// something to begin. More legacies than slots are shown as far as the
// slots go.
class NewGameScreenController : public fw::Component {
public:
    std::vector<fw::Ref<fw::Toggle>> legacyButtons;
    std::vector<fw::Ref<fw::Image>> legacyArtwork;
    // The starting cards of the legacy shown, made from the
    // "ElementStackSimple" template.
    fw::Ref<fw::GameObject> elementsHolder;

    int selectedLegacy = -1;
    bool canInteract = false;

    fw::Ref<CanvasGroupFader> canvasFader;
    fw::Ref<fw::Text> title;
    fw::Ref<fw::Text> description;
    fw::Ref<fw::Text> availableBecause;
    fw::Ref<fw::Button> startGameButton;
    fw::Ref<ScreenFade> fadeOverlay;
    float fadeDuration = 0.25f;
    // The handlers of its buttons, which go with the screen.
    ClickBindings clicks;

    void SelectLegacy(int index);
    void PrevLegacy();
    void NextLegacy();
    void HideLegacyInfo();
    void StartGame();
    // Also the back key.
    void ReturnToMenu();

    // The legacies in their slots.
    const std::vector<std::shared_ptr<Legacy>>& ShownLegacies() const { return _legacies; }

    void OnStart() override;
    void OnUpdate() override;

private:
    fw::Task Init();
    fw::Task EnsureCompendium();
    void ChooseLegacies();
    void ShowSlots();
    fw::Task DoShowLegacy(int index);
    void UpdateSelectedLegacyInfo();
    void ShowStartingCards(const Legacy& legacy);
    void SelectFromToggles(int index);
    void FadeOut();

    std::shared_ptr<ICompendium> _compendium;
    std::vector<std::shared_ptr<Legacy>> _legacies;
    std::vector<fw::Connection> _toggleHandlers;
    // Hosts the content import's loaders when nothing was imported yet.
    fw::TaskHost _importHost;
};

} // namespace kestal
