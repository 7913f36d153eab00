/*
 * Stores key names under button and axis names in two separate maps, so a button and an axis may
 * share a name without clashing. It only holds the table; reading the keyboard is left to whoever
 * looks the names up.
 */
#include "framework/input/InputBindings.h"

namespace kestal::fw {

InputBindings InputBindings::Defaults() {
    InputBindings bindings;
    bindings.BindButton("Pause", {"Space"});
    // The back key of a device arrives as Escape.
    bindings.BindButton("Cancel", {"Escape"});
    bindings.BindButton("Stack Cards", {"G"});
    // The empty negative list means this axis can never go below 0.
    bindings.BindAxis("Start Recipe", {}, {"Return", "Keypad Enter"});
    bindings.BindAxis("Collect All", {}, {"C"});
    bindings.BindAxis("Horizontal", {"Left", "A"}, {"Right", "D"});
    bindings.BindAxis("Vertical", {"Down", "S"}, {"Up", "W"});
    return bindings;
}

void InputBindings::BindButton(std::string name, std::vector<std::string> keys) {
    // Binding a name again replaces its whole key list rather than adding to it.
    _buttons[std::move(name)] = std::move(keys);
}

void InputBindings::BindAxis(std::string name, std::vector<std::string> negative,
                             std::vector<std::string> positive) {
    _axes[std::move(name)] = Axis{std::move(negative), std::move(positive)};
}

const std::vector<std::string>* InputBindings::ButtonKeys(std::string_view name) const {
    // The maps compare with std::less<>, so no temporary string is built.
    auto found = _buttons.find(name);
    return found == _buttons.end() ? nullptr : &found->second;
}

const InputBindings::Axis* InputBindings::AxisKeys(std::string_view name) const {
    auto found = _axes.find(name);
    return found == _axes.end() ? nullptr : &found->second;
}

} // namespace kestal::fw
