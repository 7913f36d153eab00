#pragma once

#include <functional>

namespace kestal {

// Decides when the asynchronous import gives control back to the frame
// loop: once a second of real time has passed since it last did. Every
// task of one import shares one pacer.
class ImportPacer {
public:
    static constexpr double Interval = 1.0;

    explicit ImportPacer(std::function<double()> realClock) : _realClock(std::move(realClock)) {}

    void Start() { _lastTime = _realClock(); }
    bool Due() const { return _realClock() - _lastTime >= Interval; }
    void Resumed() { _lastTime = _realClock(); }

private:
    std::function<double()> _realClock;
    double _lastTime = 0;
};

} // namespace kestal
