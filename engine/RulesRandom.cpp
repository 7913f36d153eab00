/*
 * Keeps one process-wide random source, created when first asked for and replaceable at run time.
 */
#include "engine/RulesRandom.h"

#include "engine/SeededRandomSource.h"

#include <random>

namespace kestal {
namespace {

std::shared_ptr<IRandomSource>& SharedSlot() {
    static std::shared_ptr<IRandomSource> shared;
    return shared;
}

} // namespace

std::shared_ptr<IRandomSource> RulesRandom::Shared() {
    auto& shared = SharedSlot();
    // Also true after a reset or after null was set, so the next call makes a newly seeded source.
    // Objects already holding the old one keep it.
    if (!shared)
        shared = std::make_shared<SeededRandomSource>(std::random_device{}());
    return shared;
}

void RulesRandom::SetShared(std::shared_ptr<IRandomSource> random) {
    SharedSlot() = std::move(random);
}

void RulesRandom::ResetForTests() {
    SharedSlot().reset();
}

std::shared_ptr<IRandomSource> RulesRandom::OrShared(std::shared_ptr<IRandomSource> random) {
    return random ? random : Shared();
}

} // namespace kestal
