#pragma once

#include "content/model/AspectsDictionary.h"

#include <memory>
#include <string_view>

namespace kestal {

// The three aspect maps a recipe's requirements are tested against. Any of them
// may be absent; the recipe query insists on all three.
class AspectsInContext {
public:
    AspectsInContext(std::shared_ptr<const IAspectsDictionary> aspectsInSituation,
                     std::shared_ptr<const IAspectsDictionary> aspectsOnTable,
                     std::shared_ptr<const IAspectsDictionary> aspectsExtant);

    const std::shared_ptr<const IAspectsDictionary>& AspectsInSituation() const {
        return _aspectsInSituation;
    }
    const std::shared_ptr<const IAspectsDictionary>& AspectsOnTable() const { return _aspectsOnTable; }
    const std::shared_ptr<const IAspectsDictionary>& AspectsExtant() const { return _aspectsExtant; }

    // Throws std::runtime_error naming the first absent map (situation, table,
    // extant) and the verb.
    void ThrowErrorIfNotPopulated(std::string_view verbId) const;

private:
    std::shared_ptr<const IAspectsDictionary> _aspectsInSituation;
    std::shared_ptr<const IAspectsDictionary> _aspectsOnTable;
    std::shared_ptr<const IAspectsDictionary> _aspectsExtant;
};

} // namespace kestal
