#pragma once

#include <optional>
#include <string>

namespace kestal {

// A build's version "year.month.minor.build": year, month and build decimal,
// minor exactly one character. Any text is accepted; a malformed part makes
// its own accessor throw std::runtime_error.
class VersionNumber {
public:
    // Throws std::runtime_error for an absent version.
    VersionNumber(std::optional<std::string> version);

    const std::string& Version() const { return _version; }
    const std::string& ToString() const { return _version; }

    int GetVersionYear() const;
    int GetVersionMonth() const;
    char GetVersionMinor() const;
    int GetVersionBuildNumber() const;

    // Same year and month; minor and build are ignored.
    bool MajorVersionMatches(const VersionNumber& matchingversion) const;

private:
    std::string Part(std::size_t index) const;
    int NumericPart(std::size_t index) const;

    std::string _version;
};

} // namespace kestal
