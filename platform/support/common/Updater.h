#pragma once

#include "platform/support/common/Singleton.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kestal {

// One frame callback for code that is not a component: handlers are called
// every frame in the order they were added.
class Updater : public Singleton<Updater> {
public:
    using Handler = std::function<void()>;

    // The returned id removes the handler; the same handler may be added
    // more than once.
    std::uint64_t Add(Handler handler);
    void Remove(std::uint64_t id);
    // Adds the owner's handler after removing one it added earlier, so an
    // owner is called at most once a frame however often it subscribes.
    void AddUnique(const void* owner, Handler handler);
    void RemoveUnique(const void* owner);

    void OnUpdate() override;

private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    std::uint64_t _nextId = 1;
};

} // namespace kestal
