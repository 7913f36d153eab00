/*
 * Picks legacies in two draws from the compendium. The first finds one tied to the ending, and
 * that result sets both the size of the second draw and which legacies are barred from it.
 */
#include "engine/LegacySelector.h"

#include "engine/RulesRandom.h"
#include "engine/Shuffle.h"
#include "framework/GameLog.h"

#include <algorithm>

namespace kestal {

LegacySelector::LegacySelector(const ICompendium& compendium, std::shared_ptr<IRandomSource> random)
    : _compendium(compendium), _random(RulesRandom::OrShared(std::move(random))) {}

std::vector<std::shared_ptr<Legacy>> LegacySelector::DetermineLegacies(const Ending& ending) {
    std::vector<std::shared_ptr<Legacy>> selected;
    std::size_t toDraw = 2;

    // Shuffling before the search makes the choice random when several legacies name the same
    // ending.
    const auto shuffled = ShuffledByRandomKeys(_compendium.GetAllLegacies(), *_random);
    auto endingDependent = std::find_if(shuffled.begin(), shuffled.end(),
                                        [&](const auto& legacy) { return legacy->FromEnding == ending.Id; });
    const std::shared_ptr<Legacy> endingLegacy =
        endingDependent == shuffled.end() ? nullptr : *endingDependent;
    if (endingLegacy) {
        selected.push_back(endingLegacy);
    } else {
        fw::GameLog::Log("Couldn't find a death-dependent ending for " + ending.Id +
                             " so we'll draw a full 3 randoms. But this is a problem!",
                         fw::MessageLevel::Warning);
        // The total stays at three: one tied legacy plus two drawn, or three drawn.
        toDraw = 3;
    }

    std::vector<std::shared_ptr<Legacy>> candidates;
    for (const auto& legacy : _compendium.GetAllLegacies()) {
        const bool excluded = endingLegacy && std::find(endingLegacy->ExcludesOnEnding.begin(),
                                                        endingLegacy->ExcludesOnEnding.end(),
                                                        legacy->Id) != endingLegacy->ExcludesOnEnding.end();
        // Exclusions come from the chosen ending legacy alone, so without one nothing is excluded.
        if (legacy->AvailableWithoutEndingMatch && !excluded)
            candidates.push_back(legacy);
    }
    candidates = ShuffledByRandomKeys(std::move(candidates), *_random);
    fw::GameLog::Log(std::to_string(candidates.size()) + " legacies available to draw from",
                     fw::MessageLevel::Info);
    fw::GameLog::Log(std::to_string(toDraw) + "  legacies drawing", fw::MessageLevel::Info);

    // The ending legacy may also be generally available; without this it could be offered twice.
    if (endingLegacy)
        std::erase_if(candidates, [&](const auto& legacy) { return legacy->Id == endingLegacy->Id; });
    // Stops early when candidates run short: an ending legacy and one candidate give two legacies
    // in all.
    for (std::size_t i = 0; i < candidates.size() && i < toDraw; ++i)
        selected.push_back(candidates[i]);
    return selected;
}

} // namespace kestal
