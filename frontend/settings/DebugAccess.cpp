/*
 * Compares three slider values exactly with one fixed combination, and only in builds with
 * developer tools.
 */
#include "frontend/settings/DebugAccess.h"

namespace kestal {

bool DebugAccess::Built() {
    return KESTAL_DEVTOOLS != 0;
}

bool DebugAccess::Matches(float music, float sound, float notificationTime) {
    return Built() && music == Code.music && sound == Code.sound && notificationTime == Code.notificationTime;
}

} // namespace kestal
