/*
 * Turns an achievement's set or reset state into a progress report to the SocialManager, dropping
 * an empty id before the manager is even looked up.
 */
#include "platform/storefront/MobileStorefrontClientProvider.h"

#include "platform/social/SocialManager.h"

#include <stdexcept>

namespace kestal {

void MobileStorefrontClientProvider::SetAchievement(const std::string& achievementId, bool setStatus) {
    if (achievementId.empty())
        return;
    SocialManager* social = SocialManager::Instance();
    if (social == nullptr)
        throw std::runtime_error("there is no SocialManager");
    social->ReportAchievement(achievementId, setStatus ? 100.0 : 0.0);
}

} // namespace kestal
