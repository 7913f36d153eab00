/*
 * Keeps two process-wide switches in one static object behind static accessors, and builds the
 * version afresh from the application on each call.
 */
#include "content/services/KestalUtility.h"

#include "framework/Application.h"

namespace kestal {

namespace {

struct GameSwitches {
    bool achievementsActive = true;
    bool tolvenEdition = false;
};

GameSwitches& Switches() {
    static GameSwitches switches;
    return switches;
}

} // namespace

VersionNumber KestalUtility::VersionNumber() {
    // The qualifier is needed: inside this member function the plain name means the function, not
    // the class.
    return kestal::VersionNumber(fw::Application::Version());
}

bool KestalUtility::AchievementsActive() {
    return Switches().achievementsActive;
}
void KestalUtility::SetAchievementsActive(bool active) {
    Switches().achievementsActive = active;
}
bool KestalUtility::TolvenEdition() {
    return Switches().tolvenEdition;
}
void KestalUtility::SetTolvenEdition(bool edition) {
    Switches().tolvenEdition = edition;
}

void KestalUtility::ResetForTests() {
    // Assigning a fresh object restores the defaults: achievements on, edition off.
    Switches() = GameSwitches();
}

} // namespace kestal
