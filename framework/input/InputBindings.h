#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestal::fw {

// Which keys (by SDL key name: "Space", "Escape", "Return", "Left", "A")
// drive each named button and axis. The game reads names only, so the
// bindings can change without touching the code that reads them.
class InputBindings {
public:
    struct Axis {
        std::vector<std::string> negative;
        std::vector<std::string> positive;
    };

    // The table the game ships with: "Pause", "Cancel", "Stack Cards" as
    // buttons; "Start Recipe", "Collect All", "Horizontal", "Vertical" as
    // axes (the first two only have a positive side).
    static InputBindings Defaults();

    void BindButton(std::string name, std::vector<std::string> keys);
    void BindAxis(std::string name, std::vector<std::string> negative, std::vector<std::string> positive);

    // Null for a name that is not bound.
    const std::vector<std::string>* ButtonKeys(std::string_view name) const;
    const Axis* AxisKeys(std::string_view name) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> _buttons;
    std::map<std::string, Axis, std::less<>> _axes;
};

} // namespace kestal::fw
