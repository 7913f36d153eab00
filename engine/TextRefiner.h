#pragma once

#include "content/model/AspectsDictionary.h"

#include <string>
#include <string_view>

namespace kestal {

// Picks, inside a content text, the variant of its "@...@" block whose aspect
// is present: "intro @lore|You read.#|You wait.@ outro". A malformed block
// never throws out: its message replaces the text, so the fault shows in play.
class TextRefiner {
public:
    // The aspects are read, not copied; they must outlive the refiner.
    explicit TextRefiner(const IAspectsDictionary& aspectsInContext) : _aspects(aspectsInContext) {}

    std::string RefineString(std::string_view stringToRefine) const;

private:
    const IAspectsDictionary& _aspects;
};

} // namespace kestal
