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
    // A listener that only shows what the stacks come to may hear a run of
    // changes (a load, "Stack Cards") once, as the run ends, rather than
    // recount after each (StackManagersCatalogue::ChangeRun).
    virtual bool HearsRunsOnce() const { return false; }
};

} // namespace kestal
