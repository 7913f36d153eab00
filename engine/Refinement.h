#pragma once

#include <string>
#include <string_view>

namespace kestal {

// One candidate of a refinement block: "aspectid|text". An empty aspect id
// always matches.
class Refinement {
public:
    // Line breaks are dropped before splitting; anything but exactly one "|"
    // throws std::runtime_error "Malformed refinement candidate " + candidate.
    explicit Refinement(std::string_view refinementString);

    const std::string& ForAspectId() const { return _forAspectId; }
    const std::string& Text() const { return _text; }

private:
    std::string _forAspectId;
    std::string _text;
};

} // namespace kestal
