#pragma once

#include "content/services/ServiceName.h"
#include "engine/IStacksChangeSubscriber.h"

#include <cstddef>
#include <vector>

namespace kestal {

class IElementStacksManager;

// Every live stacks manager of the game scene, and the listeners that hear of
// every stack change. Managers register themselves when created.
class StackManagersCatalogue {
public:
    // While one is held, the listeners that hear a run of changes once
    // (IStacksChangeSubscriber::HearsRunsOnce) are told once, as the
    // outermost ends; the others still hear every change as it happens.
    class ChangeRun {
    public:
        explicit ChangeRun(StackManagersCatalogue& catalogue);
        ~ChangeRun();
        ChangeRun(const ChangeRun&) = delete;
        ChangeRun& operator=(const ChangeRun&) = delete;

    private:
        StackManagersCatalogue& _catalogue;
    };

    void RegisterStackManager(IElementStacksManager* manager);
    void DeregisterStackManager(IElementStacksManager* manager);
    // A copy, in registration order.
    std::vector<IElementStacksManager*> GetRegisteredStackManagers() const {
        return _currentElementStackManagers;
    }

    // A listener subscribed twice is notified once.
    void Subscribe(IStacksChangeSubscriber* subscriber);
    void Unsubscribe(IStacksChangeSubscriber* subscriber);
    // changed names the container whose stacks changed, when it is known.
    void NotifyStacksChanged(const IElementStacksManager* changed = nullptr);

private:
    void EndChangeRun();
    void Tell(IStacksChangeSubscriber& subscriber, const IElementStacksManager* changed);

    std::vector<IElementStacksManager*> _currentElementStackManagers;
    // A listener that leaves while the listeners are being told leaves a
    // gap, closed once the telling is over.
    std::vector<IStacksChangeSubscriber*> _subscribers;
    int _telling = 0;
    int _changeRuns = 0;
    // The listeners that will hear once at the end of the change run.
    std::vector<IStacksChangeSubscriber*> _toldAtRunEnd;
};

KESTAL_SERVICE_NAME(StackManagersCatalogue)

} // namespace kestal
