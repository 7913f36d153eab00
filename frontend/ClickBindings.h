#pragma once

#include "framework/Signal.h"
#include "framework/ui/Button.h"

#include <functional>
#include <vector>

namespace kestal {

// The handlers a screen gives its buttons, kept for as long as the screen
// lives: a screen's controller holds one, so its handlers go with it.
class ClickBindings {
public:
    void Bind(fw::Button* button, std::function<void()> action) {
        if (button != nullptr)
            _connections.push_back(button->onClick.Connect(std::move(action)));
    }

private:
    std::vector<fw::Connection> _connections;
};

} // namespace kestal
