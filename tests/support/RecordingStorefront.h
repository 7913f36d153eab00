/*
 * Stands in for a storefront and keeps the ids of the achievements that were set.
 */
#pragma once

#include "engine/IStorefront.h"

#include <string>
#include <vector>

namespace kestal::test {

// Remembers every achievement reported, in order.
class RecordingStorefront : public IStorefront {
public:
    void SetAchievementForCurrentStorefronts(const std::string& achievementId, bool setStatus) override {
        // A call with false neither adds nor removes an id, and an id set twice is listed twice.
        if (setStatus)
            achievements.push_back(achievementId);
    }

    std::vector<std::string> achievements;
};

} // namespace kestal::test
