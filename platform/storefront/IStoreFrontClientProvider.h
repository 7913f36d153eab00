#pragma once

#include <string>

namespace kestal {

// One store's way of setting and resetting an achievement.
class IStoreFrontClientProvider {
public:
    virtual ~IStoreFrontClientProvider() = default;
    virtual void SetAchievement(const std::string& achievementId, bool setStatus) = 0;
};

} // namespace kestal
