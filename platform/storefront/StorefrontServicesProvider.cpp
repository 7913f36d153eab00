/*
 * Passes achievement changes on to the mobile provider, which is made by an initialise call for
 * Mobile; until that call, requests are dropped without a log line.
 */
#include "platform/storefront/StorefrontServicesProvider.h"

#include "content/services/KestalUtility.h"
#include "framework/GameLog.h"
#include "platform/storefront/MobileStorefrontClientProvider.h"

#include <exception>

namespace kestal {

void StorefrontServicesProvider::InitialiseForStorefrontClientType(StoreClient clientType) {
    // A repeated call for Mobile replaces the provider with a fresh one.
    if (clientType == StoreClient::Mobile)
        _mobileClientProvider = std::make_unique<MobileStorefrontClientProvider>();
}

void StorefrontServicesProvider::SetAchievementForCurrentStorefronts(const std::string& achievementId,
                                                                     bool setStatus) {
    if (!KestalUtility::AchievementsActive() || !_mobileClientProvider)
        return;
    // A missing SocialManager arrives here as a std::runtime_error; exceptions not derived from
    // std::exception would still pass through.
    try {
        _mobileClientProvider->SetAchievement(achievementId, setStatus);
    } catch (const std::exception& error) {
        fw::GameLog::Log("WARNING: tried to set achievement" + achievementId +
                             ", but failed: " + error.what(),
                         fw::MessageLevel::Info, 0);
    }
}

} // namespace kestal
