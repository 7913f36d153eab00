#pragma once

#include <string>

namespace kestal {

// Rewrites the tokens of a content text (the previous run's facts such as the
// last book) for the current run. The engine's implementation knows the run's
// character; the compendium only applies it.
class ITokenReplacer {
public:
    virtual ~ITokenReplacer() = default;
    virtual std::string ReplaceTextFor(const std::string& text) const = 0;
};

} // namespace kestal
