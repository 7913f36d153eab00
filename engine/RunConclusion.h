#pragma once

#include "content/model/Ending.h"
#include "content/model/Legacy.h"
#include "engine/Character.h"
#include "engine/Chronicler.h"
#include "engine/LegacySelector.h"

#include <memory>
#include <vector>

namespace kestal {

// What the end of a run hands to the next: the ending reached, the run's
// character (whose future records become the next character's past) and the
// legacies offered. The game scene keeps it in the cross-scene state and
// writes the between-runs save from it.
struct RunConclusion {
    std::shared_ptr<kestal::Ending> Ending;
    std::shared_ptr<Character> DefunctCharacter;
    std::vector<std::shared_ptr<Legacy>> AvailableLegacies;

    // Chronicles the end of the run over every registered situation and stacks
    // manager, then chooses the legacies for the ending.
    static RunConclusion Conclude(std::shared_ptr<kestal::Ending> ending,
                                  std::shared_ptr<Character> character, Chronicler& chronicler,
                                  LegacySelector& legacySelector);
};

} // namespace kestal
