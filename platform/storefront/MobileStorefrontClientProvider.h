#pragma once

#include "platform/storefront/IStoreFrontClientProvider.h"

namespace kestal {

// Achievements of the mobile edition: progress 100 (set) or 0 (reset)
// reported through the SocialManager. Without one it throws, so the
// storefront logs the achievement as not set.
class MobileStorefrontClientProvider : public IStoreFrontClientProvider {
public:
    void SetAchievement(const std::string& achievementId, bool setStatus) override;
};

} // namespace kestal
