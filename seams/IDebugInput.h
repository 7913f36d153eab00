#pragma once

#include "content/services/ServiceName.h"

#include <optional>
#include <string>

namespace kestal {

// Where a clicked card or verb token puts its id for the developer console:
// registered only where a console is hosted, so without one a click does
// nothing more.
class IDebugInput {
public:
    virtual ~IDebugInput() = default;

    // Ignored while the console is closed, and for no id at all (a verb
    // with nothing running).
    virtual void SetInput(const std::optional<std::string>& text) = 0;
};

KESTAL_SERVICE_NAME(IDebugInput)

} // namespace kestal
