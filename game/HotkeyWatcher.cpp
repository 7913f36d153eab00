/*
 * Polls keys and named inputs and passes them on as commands to the speed controller, the open
 * situation, the options panel and the tabletop. Initialise must supply these before
 * WatchForGameplayHotkeys does anything. In each call the console has the first say, then the text
 * field check, and only then do the game commands run, independently of one another.
 */
#include "game/HotkeyWatcher.h"

#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "framework/Input.h"
#include "framework/input/NamedInputs.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/InputField.h"
#include "game/IDebugConsole.h"
#include "game/IOptionsPanel.h"
#include "game/SpeedController.h"
#include "seams/ITabletopManager.h"
#include "seams/ITokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"

#include <cmath>

namespace kestal {

void HotkeyWatcher::Initialise(SpeedController& speedController, IOptionsPanel* optionsPanel,
                               SituationsCatalogue& situations, ITabletopManager& tabletop) {
    _speedController = &speedController;
    _optionsPanel = optionsPanel;
    _situations = &situations;
    _tabletop = &tabletop;
}

void HotkeyWatcher::WatchForGameplayHotkeys() {
    if (!IsActiveAndEnabled() || !_speedController || !_situations)
        return;
    // A true result means the console has used this frame's keys, so neither the commands nor the
    // text field flag are touched.
    if (IDebugConsole* console = debugConsole.Get(); console && console->HandleFrameKeys())
        return;
    UpdateInputFieldState();
    if (inInputField)
        return;

    if (GameKeyPressed(NormalSpeedKey))
        _speedController->SetNormalSpeed();
    if (GameKeyPressed(FastSpeedKey))
        _speedController->SetFastForward();
    if (fw::NamedInputs::ButtonDown(PauseInput))
        _speedController->TogglePause();
    if (fw::NamedInputs::ButtonDown(CancelInput)) {
        if (SituationController* open = FirstOpenSituation())
            open->CloseWindow(false);
        else if (_optionsPanel)
            _optionsPanel->ToggleVisibility();
    }
    if (AxisAtFullValue(StartRecipeAxis)) {
        // A card held out of a slot is still on its way: starting the
        // recipe would start it without that card.
        DraggableToken* held = DraggableToken::itemBeingDragged.Get();
        const ITokenContainer* from = held ? held->TokenContainer() : nullptr;
        // A container that refuses stack merging is taken to be a slot. With no card held, or one
        // without a container, this is false and the recipe may start.
        const bool heldFromSlot = from && !from->AllowStackMerge();
        if (SituationController* open = FirstOpenSituation(); open && !heldFromSlot)
            open->AttemptActivateRecipe();
    }
    if (AxisAtFullValue(CollectAllAxis))
        if (SituationController* open = FirstOpenSituation())
            open->DumpAllResults();
    if (fw::NamedInputs::ButtonDown(StackCardsInput) && _tabletop)
        _tabletop->GroupAllStacks();
}

// Without a console the key press alone decides.
bool HotkeyWatcher::GameKeyPressed(const char* key) const {
    const IDebugConsole* console = debugConsole.Get();
    return fw::Input::KeyPressed(key) && (!console || console->AllowsGameKey(key));
}

bool HotkeyWatcher::IsPressingAbortHotkey() const {
    return fw::NamedInputs::ButtonDown(CancelInput);
}

void HotkeyWatcher::UpdateInputFieldState() {
    if (fw::InputField::AnyFocused())
        inInputField = true;
    else if (!fw::EventSystem::Selected())
        inInputField = false;
    // Anything else selected keeps the flag: the focus moving from a field
    // to a button does not make keys commands again until nothing is
    // selected.
}

// Takes the first open situation in the catalogue's order, or null when none is open. The
// catalogue is not tested here, as WatchForGameplayHotkeys has already done so.
SituationController* HotkeyWatcher::FirstOpenSituation() const {
    for (const auto& situation : _situations->GetRegisteredSituations())
        if (situation->IsOpen)
            return situation.get();
    return nullptr;
}

// Truncation drops a partial push: 0.99 becomes 0 and does not count, 1.0 does, and negative
// values never do.
bool HotkeyWatcher::AxisAtFullValue(const char* axis) {
    return std::trunc(fw::NamedInputs::Axis(axis)) >= 1;
}

} // namespace kestal
