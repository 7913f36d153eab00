#pragma once

#include "seams/INotifier.h"
#include "seams/ViewTypes.h"

#include <string>

namespace kestal {

// Draws pictures burnt into the table under a token, as the notifier asks.
class IImageBurner {
public:
    virtual ~IImageBurner() = default;
    virtual void ShowImageBurn(const std::string& spriteName, DraggableToken* token, float duration,
                               float scale, ImageLayoutConfig alignment) = 0;
};

} // namespace kestal
