#pragma once

#include <string>

namespace kestal {

// The on-table log of short messages, as the notifier writes to it.
class IMessageLog {
public:
    virtual ~IMessageLog() = default;
    virtual void AddText(const std::string& text) = 0;
};

} // namespace kestal
