#pragma once

namespace kestal {

namespace fw {
class GameObject;
}

class OptionsPanel;

// Builds the settings panel under a canvas, closed: a dimmed backdrop that
// takes every touch and a sheet with the nine settings in two columns (the
// system settings behind a second tab), the help, saves-folder and close
// buttons, and over the table a second row with the pause menu's actions.
// The sheet fills the screen, whatever the interface size, keeping its
// proportions and clear of a display cut-out; every button keeps at least a
// thumb's size.
struct OptionsPanelTemplate {
    enum class Place { Menu, Table };

    static OptionsPanel& Build(fw::GameObject& canvas, Place place);
};

} // namespace kestal
