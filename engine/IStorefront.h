#pragma once

#include "content/services/ServiceName.h"

#include <string>

namespace kestal {

// Where achievements go: the storefront services of the platform, or a fake.
class IStorefront {
public:
    virtual ~IStorefront() = default;
    virtual void SetAchievementForCurrentStorefronts(const std::string& achievementId, bool setStatus) = 0;
};

KESTAL_SERVICE_NAME(IStorefront)

} // namespace kestal
