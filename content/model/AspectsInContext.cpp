/*
 * Bundles three shared, read-only aspect maps and checks on request that they are present. The
 * constructor accepts null pointers, so code that dereferences the maps needs
 * ThrowErrorIfNotPopulated to pass first.
 */
#include "content/model/AspectsInContext.h"

#include <stdexcept>
#include <string>

namespace kestal {

AspectsInContext::AspectsInContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation,
                                   std::shared_ptr<const IAspectsDictionary> aspectsOnTable,
                                   std::shared_ptr<const IAspectsDictionary> aspectsExtant)
    : _aspectsInSituation(std::move(aspectsInSituation)), _aspectsOnTable(std::move(aspectsOnTable)),
      _aspectsExtant(std::move(aspectsExtant)) {}

// Only a null pointer fails; an empty map passes. With several maps absent, the message names just
// the first.
void AspectsInContext::ThrowErrorIfNotPopulated(std::string_view verbId) const {
    const std::string verb(verbId);
    if (!_aspectsInSituation)
        throw std::runtime_error("Unpopulated Aspects in Situation passed to " + verb);
    if (!_aspectsOnTable)
        throw std::runtime_error("Unpopulated Aspects on Table passed to " + verb);
    if (!_aspectsExtant)
        throw std::runtime_error("Unpopulated Aspects Extant passed to " + verb);
}

} // namespace kestal
