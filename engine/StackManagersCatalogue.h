#pragma once

#include "content/services/ServiceName.h"
#include "engine/IStacksChangeSubscriber.h"

#include <vector>

namespace kestal {

class IElementStacksManager;

// Every live stacks manager of the game scene, and the listeners that hear of
// every stack change. Managers register themselves when created.
class StackManagersCatalogue {
public:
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
    std::vector<IElementStacksManager*> _currentElementStackManagers;
    std::vector<IStacksChangeSubscriber*> _subscribers;
};

KESTAL_SERVICE_NAME(StackManagersCatalogue)

} // namespace kestal
