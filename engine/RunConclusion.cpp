/*
 * Closes a run by chronicling it and choosing the legacies to offer, then bundles both with the
 * ending and character.
 */
#include "engine/RunConclusion.h"

#include "content/services/Registry.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"

namespace kestal {

RunConclusion RunConclusion::Conclude(std::shared_ptr<kestal::Ending> ending,
                                      std::shared_ptr<Character> character, Chronicler& chronicler,
                                      LegacySelector& legacySelector) {
    Registry registry;
    // The ending must not be null, as it is dereferenced here and again below. It is moved into
    // the result only after both uses.
    chronicler.ChronicleGameEnd(registry.Retrieve<SituationsCatalogue>()->GetRegisteredSituations(),
                                registry.Retrieve<StackManagersCatalogue>()->GetRegisteredStackManagers(),
                                *ending);
    std::vector<std::shared_ptr<Legacy>> legacies = legacySelector.DetermineLegacies(*ending);
    return RunConclusion{std::move(ending), std::move(character), std::move(legacies)};
}

} // namespace kestal
