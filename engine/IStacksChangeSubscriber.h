#pragma once

namespace kestal {

class IElementStacksManager;

// Hears of every change to any card stack of any container.
class IStacksChangeSubscriber {
public:
    virtual ~IStacksChangeSubscriber() = default;
    virtual void NotifyStacksChanged() = 0;
    // A change known to be in one container's stacks, for a listener that
    // keeps something per container; others hear it as any change.
    virtual void NotifyStacksChangedIn(const IElementStacksManager&) { NotifyStacksChanged(); }
};

} // namespace kestal
