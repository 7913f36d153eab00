#pragma once

#include <string>

namespace kestal {

// One entry of the achievement cache.
struct Achievement {
    Achievement() = default;
    // A new entry is not reported yet.
    Achievement(std::string key_, double progress_) : key(std::move(key_)), progress(progress_) {}

    // The game's achievement id.
    std::string key;
    // 100 when set, 0 when reset.
    double progress = 0;
    // The service has accepted this progress.
    bool reported = false;
};

} // namespace kestal
