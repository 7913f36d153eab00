#pragma once

#include <stdexcept>
#include <string>

namespace kestal {

// A content entry that cannot be read as the format asks. The importers
// catch it where the format says a problem is recorded and reading goes on.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace kestal
