#pragma once

#include "engine/IDice.h"

namespace kestal {

// Always 100: predictions show what happens when every chance succeeds.
class DefaultDice : public IDice {
public:
    int Rolld100(const Recipe*) override { return 100; }
};

} // namespace kestal
