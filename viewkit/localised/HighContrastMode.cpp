/*
 * Keeps one flag for the whole process, off at first, and announces a change only after storing
 * it, so a listener that reads the flag sees the new value.
 */
#include "viewkit/localised/HighContrastMode.h"

#include "content/language/LanguageManager.h"

namespace kestal {

namespace {

bool& Mode() {
    static bool on = false;
    return on;
}

} // namespace

bool HighContrastMode::IsOn() {
    return Mode();
}

void HighContrastMode::Set(bool on) {
    if (Mode() == on) {
        return;
    }
    Mode() = on;
    LanguageManager::LanguageChangeHasOccurred();
}

void HighContrastMode::ResetForTests() {
    Mode() = false;
}

} // namespace kestal
