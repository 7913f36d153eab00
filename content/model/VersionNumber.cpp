/*
 * Keeps a version as one text and cuts it up only when a part is asked for. The part accessors go
 * through Part, which finds the piece between dots at a zero-based index, and the decimal ones
 * then parse it in NumericPart. A malformed version can therefore be stored, and the exception
 * comes later from the accessor that needs the bad part.
 */
#include "content/model/VersionNumber.h"

#include "content/util/NumberParsing.h"

#include <stdexcept>
#include <vector>

namespace kestal {

VersionNumber::VersionNumber(std::optional<std::string> version) {
    if (!version)
        throw std::runtime_error("Can't have a null version for VersionNumber");
    _version = std::move(*version);
}

std::string VersionNumber::Part(std::size_t index) const {
    std::size_t start = 0;
    // Each round steps past one dot: for "2020.3.a.7" and index 2, start goes from 0 to 5 to 7,
    // where "a" begins.
    for (std::size_t i = 0; i < index; ++i) {
        start = _version.find('.', start);
        if (start == std::string::npos)
            throw std::runtime_error("Version '" + _version + "' has no part " + std::to_string(index + 1));
        ++start;
    }
    // For the last part find gives npos, and npos - start still reaches past the end, so substr
    // takes all that is left.
    return _version.substr(start, _version.find('.', start) - start);
}

int VersionNumber::NumericPart(std::size_t index) const {
    const std::string part = Part(index);
    const auto number = ParseIntAllowingBlanks(part);
    if (!number)
        throw std::runtime_error("Version part '" + part + "' of '" + _version + "' is not a number");
    return *number;
}

int VersionNumber::GetVersionYear() const {
    return NumericPart(0);
}
int VersionNumber::GetVersionMonth() const {
    return NumericPart(1);
}
int VersionNumber::GetVersionBuildNumber() const {
    return NumericPart(3);
}

char VersionNumber::GetVersionMinor() const {
    const std::string part = Part(2);
    if (part.size() != 1)
        throw std::runtime_error("Version minor part '" + part + "' of '" + _version +
                                 "' is not one character");
    return part[0];
}

// Months are parsed only when the years are equal, so a malformed month throws only then.
bool VersionNumber::MajorVersionMatches(const VersionNumber& matchingversion) const {
    return GetVersionYear() == matchingversion.GetVersionYear() &&
           GetVersionMonth() == matchingversion.GetVersionMonth();
}

} // namespace kestal
