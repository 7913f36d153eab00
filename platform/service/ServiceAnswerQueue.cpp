#include "platform/service/ServiceAnswerQueue.h"

#include "framework/App.h"
#include "framework/Time.h"

#include <algorithm>

namespace kestal {

ServiceAnswerQueue::ServiceAnswerQueue()
    : _endOfFrame(fw::App::EndOfFrame().Connect([this] { DeliverDue(); })) {}

void ServiceAnswerQueue::Queue(int frames, std::function<void()> answer) {
    const auto delay = static_cast<std::uint64_t>(std::max(1, frames));
    _pending.push_back({fw::Time::FrameCount() + delay, std::move(answer)});
}

// An answer may make new requests; theirs wait for a later frame, so the
// due ones are taken out before any is delivered.
void ServiceAnswerQueue::DeliverDue() {
    const std::uint64_t now = fw::Time::FrameCount();
    std::vector<Answer> due;
    auto firstLater = std::stable_partition(_pending.begin(), _pending.end(),
                                            [now](const Answer& answer) { return answer.dueFrame <= now; });
    std::move(_pending.begin(), firstLater, std::back_inserter(due));
    _pending.erase(_pending.begin(), firstLater);
    for (Answer& answer : due)
        answer.deliver();
}

} // namespace kestal
