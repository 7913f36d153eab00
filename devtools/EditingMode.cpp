/*
 * Keeps one program-wide flag, off at start, which SwitchOn sets only where KESTAL_DEVTOOLS is
 * non-zero.
 */
#include "devtools/EditingMode.h"

namespace kestal {

namespace {

bool editing = false;

} // namespace

bool EditingMode::IsOn() {
    return editing;
}

bool EditingMode::SwitchOn() {
    editing = KESTAL_DEVTOOLS != 0;
    return editing;
}

void EditingMode::ResetForTests() {
    editing = false;
}

} // namespace kestal
