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
// Every slider and button is a thumb's size at any interface size; the
// sheet shrinks to fit a small screen, keeps its proportions and stays clear
// of a display cut-out.
struct OptionsPanelTemplate {
    enum class Place { Menu, Table };

    static OptionsPanel& Build(fw::GameObject& canvas, Place place);
};

} // namespace kestal
