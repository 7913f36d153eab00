/*
 * Builds one exception message from a list of warnings: a heading line, then one warning per line.
 */
#include "content/json/SimpleJsonException.h"

namespace kestal {

namespace {

std::string JoinWarnings(const std::vector<std::string>& warnings) {
    std::string message = "Failed to fully parse JSON:\n";
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        if (i > 0)
            message += '\n';
        message += warnings[i];
    }
    return message;
}

} // namespace

// The base is initialised before the member, so the message is joined before the list is moved
// away.
SimpleJsonException::SimpleJsonException(std::vector<std::string> warnings)
    : std::runtime_error(JoinWarnings(warnings)), _warnings(std::move(warnings)) {}

} // namespace kestal
