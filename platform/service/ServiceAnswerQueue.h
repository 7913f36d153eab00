#pragma once

#include "framework/Signal.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kestal {

// Holds a service's answers back until a later frame and delivers them on
// the main thread at the end of that frame, in the order they were queued,
// as a real service's callbacks arrive: never inside the request.
class ServiceAnswerQueue {
public:
    ServiceAnswerQueue();
    ServiceAnswerQueue(const ServiceAnswerQueue&) = delete;
    ServiceAnswerQueue& operator=(const ServiceAnswerQueue&) = delete;

    // Delivered at the end of the frame that many frames after this one
    // (at least the next).
    void Queue(int frames, std::function<void()> answer);
    std::size_t Pending() const { return _pending.size(); }

private:
    struct Answer {
        std::uint64_t dueFrame;
        std::function<void()> deliver;
    };

    void DeliverDue();

    std::vector<Answer> _pending;
    fw::Connection _endOfFrame;
};

} // namespace kestal
