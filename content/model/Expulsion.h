#pragma once

#include "content/model/AspectsDictionary.h"

namespace kestal {

// Which stored cards go along when a link starts a new situation: at most Limit
// cards that have the Filter aspects.
struct Expulsion {
    AspectsDictionary Filter;
    int Limit = 0;

    bool operator==(const Expulsion&) const = default;
};

} // namespace kestal
