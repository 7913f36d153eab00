#pragma once

namespace kestal {

namespace fw {
class Button;
class GameObject;
} // namespace fw

class OptionsPanel;
class TabletopManager;

// The settings panel joined to the game scene: built over the table's
// interface canvas with the pause menu's actions, the help guide above it,
// a button beside the speed buttons that opens it, the scene's music (whose
// impending doom the table signals), and the panel acting on the run
// through a TableSession. The save-error window's continue button is the
// panel's answer to it. The stored settings go into effect as it joins.
// Setting the developer console's access code on the sliders opens the
// console (the only way to it on a phone, which has no keyboard).
struct TableOptionsAddition {
    static constexpr const char* SettingsButtonName = "SettingsButton";

    // A scene addition of the game scene.
    static void Add(TabletopManager& manager, fw::GameObject& menuCanvas);

private:
    static fw::Button& BuildSettingsButton(fw::GameObject& menuCanvas);
    static void OpenConsoleOnAccessCode(OptionsPanel& panel, TabletopManager& manager);
};

} // namespace kestal
