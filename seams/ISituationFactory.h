#pragma once

#include "content/services/ServiceName.h"
#include "seams/ViewTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestal {

class IElementStack;

// Makes a whole situation: its rules (the controller), its verb token and its
// window, wired together and registered. The game scene builds the views from
// object templates; headless runs and tests build fakes. New situations from
// recipes and inductions and the situations of a loaded game all come through
// here, so every situation is made the same way.
class ISituationFactory {
public:
    virtual ~ISituationFactory() = default;

    // locatorInfo is the token's saved place on the table, or none for a new
    // situation (the table then chooses a place).
    virtual std::shared_ptr<SituationController>
    CreateSituation(const SituationCreationCommand& command,
                    const std::optional<std::string>& locatorInfo) = 0;
    // A new situation (placed by the table) holding these cards from the
    // start: they are stored before its clock can run, so a recipe without
    // warmup, run while the situation is set up, sees them.
    virtual std::shared_ptr<SituationController>
    CreateSituationWithStacks(const SituationCreationCommand& command,
                              const std::vector<std::shared_ptr<IElementStack>>& storedStacks) = 0;
};

KESTAL_SERVICE_NAME(ISituationFactory)

} // namespace kestal
