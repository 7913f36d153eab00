#pragma once

#include "content/services/ServiceName.h"

namespace kestal {

class Recipe;

// The d100 every chance of the rules is rolled on.
class IDice {
public:
    virtual ~IDice() = default;
    // 1..100. recipe is the one whose links are weighed; null for inductions and
    // cross-triggers.
    virtual int Rolld100(const Recipe* recipe) = 0;
};

KESTAL_SERVICE_NAME(IDice)

} // namespace kestal
