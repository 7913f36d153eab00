#pragma once

namespace kestal {

// The settings panel as the game scene uses it: shown and hidden by the
// hotkeys and the app going to the background, and asked for the interface
// size again once the run has begun. The panel puts the stored settings into
// effect itself as it joins the scene.
class IOptionsPanel {
public:
    virtual ~IOptionsPanel() = default;

    // Shown, it holds the game in pause.
    virtual void ToggleVisibility() = 0;
    virtual bool GetVisibility() const = 0;
    // Re-applies the interface size.
    virtual void UpdateCanvasScaleSize() = 0;
};

} // namespace kestal
