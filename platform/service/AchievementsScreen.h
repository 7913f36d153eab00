#pragma once

#include "framework/Component.h"
#include "framework/Signal.h"
#include "platform/service/LocalAchievementRecord.h"

#include <vector>

namespace kestal {

// The local service's achievements screen: every achievement it has heard
// of with its progress, in a list that scrolls, and a close button.
class AchievementsScreen : public fw::Component {
public:
    // Builds it on a canvas of its own, named "AchievementsScreen".
    static AchievementsScreen* Open(const std::vector<LocalAchievementRecord::Entry>& entries);
    // The open screen, or null.
    static AchievementsScreen* Current();

    void Close();
    void OnDestroy() override;

private:
    fw::Connection _close;
};

} // namespace kestal
