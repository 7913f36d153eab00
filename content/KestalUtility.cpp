/*
 * Messages go to standard error whatever their level: the VerbosityLevel overload only casts and
 * forwards, and nothing is filtered.
 */
#include "content/KestalUtility.h"

#include <iostream>

namespace kestal {

void KestalUtility::Log(std::string_view message, int, int) {
    std::cerr << message << '\n';
}
void KestalUtility::Log(std::string_view message, int messageLevel, VerbosityLevel verbosityNeeded) {
    Log(message, messageLevel, static_cast<int>(verbosityNeeded));
}

} // namespace kestal
