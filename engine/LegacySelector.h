#pragma once

#include "content/compendium/ICompendium.h"
#include "content/model/Ending.h"
#include "engine/IRandomSource.h"

#include <memory>
#include <vector>

namespace kestal {

// Chooses the legacies offered after a run: the one tied to the ending just
// reached, then generally available ones at random, three in all when there
// are enough.
class LegacySelector {
public:
    explicit LegacySelector(const ICompendium& compendium, std::shared_ptr<IRandomSource> random = nullptr);

    std::vector<std::shared_ptr<Legacy>> DetermineLegacies(const Ending& ending);

private:
    const ICompendium& _compendium;
    std::shared_ptr<IRandomSource> _random;
};

} // namespace kestal
