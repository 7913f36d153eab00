#include "engine/StackManagersCatalogue.h"

#include <algorithm>

namespace kestal {

void StackManagersCatalogue::RegisterStackManager(IElementStacksManager* manager) {
    _currentElementStackManagers.push_back(manager);
}

void StackManagersCatalogue::DeregisterStackManager(IElementStacksManager* manager) {
    std::erase(_currentElementStackManagers, manager);
}

void StackManagersCatalogue::Subscribe(IStacksChangeSubscriber* subscriber) {
    if (std::find(_subscribers.begin(), _subscribers.end(), subscriber) == _subscribers.end())
        _subscribers.push_back(subscriber);
}

void StackManagersCatalogue::Unsubscribe(IStacksChangeSubscriber* subscriber) {
    std::erase(_subscribers, subscriber);
}

void StackManagersCatalogue::NotifyStacksChanged(const IElementStacksManager* changed) {
    // A listener may subscribe or leave while being told.
    for (auto* subscriber : std::vector(_subscribers)) {
        if (changed)
            subscriber->NotifyStacksChangedIn(*changed);
        else
            subscriber->NotifyStacksChanged();
    }
}

} // namespace kestal
