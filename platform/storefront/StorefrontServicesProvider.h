#pragma once

#include "content/services/ServiceName.h"
#include "engine/IStorefront.h"
#include "platform/storefront/IStoreFrontClientProvider.h"
#include "platform/storefront/StoreClient.h"

#include <memory>

namespace kestal {

// Where the rules' achievements go: to the client provider of each store
// this edition is sold through. Only the mobile provider exists; the game
// scene registers the provider and initialises it for Mobile.
class StorefrontServicesProvider : public IStorefront {
public:
    // Mobile makes the mobile provider; any other kind changes nothing.
    void InitialiseForStorefrontClientType(StoreClient clientType);
    // Nothing while achievements are switched off or no provider is set. A
    // provider's failure is logged and goes no further: an achievement never
    // stops the game.
    void SetAchievementForCurrentStorefronts(const std::string& achievementId, bool setStatus) override;

private:
    // The other stores' providers would sit beside it; no edition of those
    // stores exists.
    std::unique_ptr<IStoreFrontClientProvider> _mobileClientProvider;
};

KESTAL_SERVICE_NAME(StorefrontServicesProvider)

} // namespace kestal
