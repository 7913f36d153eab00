#pragma once

#include <stdexcept>

namespace kestal {

// A rule of the game's own bookkeeping was broken (as opposed to bad content
// or a bad save): the caller asked for something that must never happen.
class ApplicationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kestal
