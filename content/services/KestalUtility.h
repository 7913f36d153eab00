#pragma once

#include "content/model/VersionNumber.h"

namespace kestal {

// The running build's version and the game's two global switches.
class KestalUtility {
public:
    // The running build's version, as the platform reports it.
    static kestal::VersionNumber VersionNumber();

    // Achievements reach the store providers only while this is true (the
    // default); nothing in the game clears it.
    static bool AchievementsActive();
    static void SetAchievementsActive(bool active);
    // The special edition, set by the main menu when its marker resource holds text.
    static bool TolvenEdition();
    static void SetTolvenEdition(bool edition);

    static void ResetForTests();
};

} // namespace kestal
