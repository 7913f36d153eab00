#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace kestal {

// Thrown by SimpleJsonImporter when a text produced any warning. It carries
// every warning of the read, so one failure shows all that is wrong.
class SimpleJsonException : public std::runtime_error {
public:
    explicit SimpleJsonException(std::vector<std::string> warnings);

    const std::vector<std::string>& Warnings() const { return _warnings; }

private:
    std::vector<std::string> _warnings;
};

} // namespace kestal
