#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace kestal::fw {

// A lazy task that yields values to the caller who steps it: nothing runs
// until the first Next(), and each Next() runs the body up to its next
// co_yield. Used where the caller decides when work happens (a save that
// reports "not yet" once a frame and finally its result).
//
// An exception from the body comes out of the Next() that ran it.
template <typename T> class Generator {
public:
    struct promise_type {
        std::optional<T> value;
        std::exception_ptr error;

        Generator get_return_object() { return Generator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <typename U> std::suspend_always yield_value(U&& produced) {
            value.emplace(std::forward<U>(produced));
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Generator() = default;
    Generator(Generator&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() { Destroy(); }

    // Runs to the next value; false once the body has ended.
    bool Next() {
        if (Done())
            return false;
        _handle.promise().value.reset();
        _handle.resume();
        if (auto error = std::exchange(_handle.promise().error, nullptr))
            std::rethrow_exception(error);
        return !_handle.done();
    }
    // The value of the last successful Next().
    const T& Value() const { return *_handle.promise().value; }
    bool Done() const { return !_handle || _handle.done(); }
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    explicit Generator(Handle handle) : _handle(handle) {}
    void Destroy() {
        if (_handle)
            std::exchange(_handle, {}).destroy();
    }

    Handle _handle;
};

} // namespace kestal::fw
