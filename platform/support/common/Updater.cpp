/*
 * Keeps the frame callbacks in one list, each under a fresh id, and runs through it on every
 * OnUpdate.
 */
#include "platform/support/common/Updater.h"

#include <algorithm>

namespace kestal {

std::uint64_t Updater::Add(Handler handler) {
    const std::uint64_t id = _nextId++;
    _handlers.push_back({id, nullptr, std::move(handler)});
    return id;
}

void Updater::Remove(std::uint64_t id) {
    std::erase_if(_handlers, [id](const Entry& entry) { return entry.id == id; });
}

void Updater::AddUnique(const void* owner, Handler handler) {
    // An owner that subscribes again moves to the end of the calling order.
    RemoveUnique(owner);
    _handlers.push_back({_nextId++, owner, std::move(handler)});
}

void Updater::RemoveUnique(const void* owner) {
    std::erase_if(_handlers, [owner](const Entry& entry) { return entry.owner == owner; });
}

// Over a copy, so a handler may add or remove handlers as it runs.
void Updater::OnUpdate() {
    // A handler removed during the pass still runs in it; one added waits for the next.
    const std::vector<Entry> handlers = _handlers;
    for (const Entry& entry : handlers)
        entry.handler();
}

} // namespace kestal
