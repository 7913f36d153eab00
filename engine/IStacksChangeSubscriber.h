#pragma once

namespace kestal {

// Hears of every change to any card stack of any container.
class IStacksChangeSubscriber {
public:
    virtual ~IStacksChangeSubscriber() = default;
    virtual void NotifyStacksChanged() = 0;
};

} // namespace kestal
