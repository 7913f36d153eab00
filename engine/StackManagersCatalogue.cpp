/*
 * Passes stack changes on to the subscribers, at once or, for those that prefer it, in one notice
 * when the outermost ChangeRun is destroyed. _changeRuns counts the runs now held, and _telling
 * counts the deliveries in progress, which nest when a subscriber causes another change. While
 * _telling is above zero a leaving subscriber is replaced by null, so the positions used by
 * running loops stay valid; the outermost delivery then removes the nulls.
 */
#include "engine/StackManagersCatalogue.h"

#include <algorithm>
#include <utility>

namespace kestal {

StackManagersCatalogue::ChangeRun::ChangeRun(StackManagersCatalogue& catalogue) : _catalogue(catalogue) {
    ++_catalogue._changeRuns;
}

StackManagersCatalogue::ChangeRun::~ChangeRun() {
    _catalogue.EndChangeRun();
}

void StackManagersCatalogue::RegisterStackManager(IElementStacksManager* manager) {
    _currentElementStackManagers.push_back(manager);
}

void StackManagersCatalogue::DeregisterStackManager(IElementStacksManager* manager) {
    std::erase(_currentElementStackManagers, manager);
}

void StackManagersCatalogue::Subscribe(IStacksChangeSubscriber* subscriber) {
    if (subscriber && std::find(_subscribers.begin(), _subscribers.end(), subscriber) == _subscribers.end())
        _subscribers.push_back(subscriber);
}

void StackManagersCatalogue::Unsubscribe(IStacksChangeSubscriber* subscriber) {
    // Without this, EndChangeRun would later call a listener that has already left.
    std::erase(_toldAtRunEnd, subscriber);
    if (_telling > 0)
        std::replace(_subscribers.begin(), _subscribers.end(), subscriber,
                     static_cast<IStacksChangeSubscriber*>(nullptr));
    else
        std::erase(_subscribers, subscriber);
}

void StackManagersCatalogue::NotifyStacksChanged(const IElementStacksManager* changed) {
    // A notice costs no allocation: a load or "Stack Cards" sends hundreds.
    // Listeners that join while being told hear from the next change on.
    ++_telling;
    const std::size_t listening = _subscribers.size();
    // Walked by index because a listener that subscribes another may make the vector reallocate,
    // which would invalidate an iterator.
    for (std::size_t index = 0; index < listening; ++index) {
        IStacksChangeSubscriber* subscriber = _subscribers[index];
        if (!subscriber)
            continue;
        if (_changeRuns > 0 && subscriber->HearsRunsOnce()) {
            if (std::find(_toldAtRunEnd.begin(), _toldAtRunEnd.end(), subscriber) == _toldAtRunEnd.end())
                _toldAtRunEnd.push_back(subscriber);
            continue;
        }
        Tell(*subscriber, changed);
    }
    if (--_telling == 0)
        std::erase(_subscribers, nullptr);
}

void StackManagersCatalogue::Tell(IStacksChangeSubscriber& subscriber, const IElementStacksManager* changed) {
    if (changed)
        subscriber.NotifyStacksChangedIn(*changed);
    else
        subscriber.NotifyStacksChanged();
}

void StackManagersCatalogue::EndChangeRun() {
    if (--_changeRuns > 0)
        return;
    // Each is told once of some change; one that left meanwhile is not.
    while (!_toldAtRunEnd.empty()) {
        IStacksChangeSubscriber* subscriber = _toldAtRunEnd.front();
        // Taken off the list before it is told, so the call may unsubscribe it or queue it again
        // without upsetting this loop.
        _toldAtRunEnd.erase(_toldAtRunEnd.begin());
        ++_telling;
        // A run may cover changes in several containers, so none is named.
        Tell(*subscriber, nullptr);
        if (--_telling == 0)
            std::erase(_subscribers, nullptr);
    }
}

} // namespace kestal
