#pragma once

#include "engine/IRandomSource.h"

#include <memory>

namespace kestal {

// The random source rules objects use when none is injected. Tests replace it
// (or inject their own per object); ResetForTests puts the default back.
class RulesRandom {
public:
    static std::shared_ptr<IRandomSource> Shared();
    static void SetShared(std::shared_ptr<IRandomSource> random);
    static void ResetForTests();
    // The given source, or the shared one when it is null.
    static std::shared_ptr<IRandomSource> OrShared(std::shared_ptr<IRandomSource> random);
};

} // namespace kestal
