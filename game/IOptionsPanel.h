#pragma once

namespace kestal {

class SpeedController;

// The settings panel as the game scene uses it: shown and hidden by the
// hotkeys and the app going to the background, and applying the stored
// settings when the scene starts.
class IOptionsPanel {
public:
    virtual ~IOptionsPanel() = default;

    // Shown, it holds the game in pause through the speed controller.
    virtual void ToggleVisibility() = 0;
    virtual bool GetVisibility() const = 0;
    // Applies every stored setting through the table's setters.
    virtual void InitPreferences(SpeedController* speedController, bool isInGame) = 0;
    // Re-applies the interface size.
    virtual void UpdateCanvasScaleSize() = 0;
};

} // namespace kestal
