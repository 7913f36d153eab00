#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kestal::fw {

namespace detail {

struct SignalSlotBase {
    bool connected = true;
};

struct SignalStateBase {
    virtual ~SignalStateBase() = default;
    virtual void Remove(const SignalSlotBase* slot) = 0;
};

} // namespace detail

// Keeps one handler subscribed while it lives; destroying or resetting it
// unsubscribes. Safe to outlive the signal.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalStateBase> state, std::weak_ptr<detail::SignalSlotBase> slot)
        : _state(std::move(state)), _slot(std::move(slot)) {}
    ~Connection() { Disconnect(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _state = std::move(other._state);
            _slot = std::move(other._slot);
        }
        return *this;
    }

    void Disconnect() {
        auto slot = _slot.lock();
        auto state = _state.lock();
        if (slot)
            slot->connected = false;
        if (slot && state)
            state->Remove(slot.get());
        _slot.reset();
        _state.reset();
    }
    bool Connected() const {
        auto slot = _slot.lock();
        return slot && slot->connected && !_state.expired();
    }

private:
    std::weak_ptr<detail::SignalStateBase> _state;
    std::weak_ptr<detail::SignalSlotBase> _slot;
};

// Handlers run in subscription order. A handler may connect or disconnect
// others during Emit: one disconnected mid-emit does not run, one connected
// mid-emit first runs on the next Emit.
template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : _state(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        _state->slots.push_back(slot);
        return Connection(_state, slot);
    }

    void Emit(Args... args) {
        // A copy, so handlers may change the list; the state is held alive
        // in case a handler destroys the signal's owner.
        auto state = _state;
        auto snapshot = state->slots;
        for (const auto& slot : snapshot) {
            if (slot->connected)
                slot->handler(args...);
        }
    }

    void DisconnectAll() {
        for (auto& slot : _state->slots)
            slot->connected = false;
        _state->slots.clear();
    }

    size_t HandlerCount() const { return _state->slots.size(); }

private:
    struct Slot : detail::SignalSlotBase {
        Handler handler;
    };
    struct State : detail::SignalStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        void Remove(const detail::SignalSlotBase* slot) override {
            std::erase_if(slots, [slot](const auto& candidate) { return candidate.get() == slot; });
        }
    };

    std::shared_ptr<State> _state;
};

} // namespace kestal::fw
