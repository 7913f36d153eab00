#pragma once

#include "framework/Component.h"
#include "framework/Ref.h"

namespace kestal {

class IDebugConsole;
class IOptionsPanel;
class ITabletopManager;
class SituationController;
class SituationsCatalogue;
class SpeedController;

// Turns the keyboard and the named inputs into game commands each frame:
// normal and fast speed (N, M), "Pause", "Cancel" (the first open window
// closes, else the settings show or hide), "Start Recipe" and "Collect All"
// on the first open window while held, and "Stack Cards". Nothing works
// while the player types into a text field. A developer console, where one
// is hosted, sees the keys first and may hold the speed keys back.
class HotkeyWatcher : public fw::Component {
public:
    static constexpr const char* NormalSpeedKey = "N";
    static constexpr const char* FastSpeedKey = "M";
    static constexpr const char* PauseInput = "Pause";
    static constexpr const char* CancelInput = "Cancel";
    static constexpr const char* StartRecipeAxis = "Start Recipe";
    static constexpr const char* CollectAllAxis = "Collect All";
    static constexpr const char* StackCardsInput = "Stack Cards";

    // All must outlive the watcher's scene; the panel may be absent.
    void Initialise(SpeedController& speedController, IOptionsPanel* optionsPanel,
                    SituationsCatalogue& situations, ITabletopManager& tabletop);
    void WatchForGameplayHotkeys();
    // A game key pressed this frame that the console, if any, lets through.
    bool GameKeyPressed(const char* key) const;
    // A text field has the focus: keys are text, not commands.
    static bool IsInInputField() { return inInputField; }
    // "Cancel" went down this frame.
    bool IsPressingAbortHotkey() const;

    static inline bool inInputField = false;
    // Set by the layer that hosts the console; none in a store build.
    fw::Ref<IDebugConsole> debugConsole;

protected:
    void OnDisable() override { inInputField = false; }

private:
    static void UpdateInputFieldState();
    SituationController* FirstOpenSituation() const;
    static bool AxisAtFullValue(const char* axis);

    fw::Ref<SpeedController> _speedController;
    IOptionsPanel* _optionsPanel = nullptr;
    SituationsCatalogue* _situations = nullptr;
    ITabletopManager* _tabletop = nullptr;
};

} // namespace kestal
