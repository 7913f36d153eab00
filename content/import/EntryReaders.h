#pragma once

#include "content/json/JsonValue.h"
#include "content/model/Expulsion.h"
#include "content/model/LinkedRecipeDetails.h"
#include "content/model/SlotSpecification.h"

#include <memory>
#include <optional>
#include <vector>

namespace kestal {

class ImportContext;

// Readers for the parts that several entry types share.
class EntryReaders {
public:
    // A slot without "id" throws; any later fault is reported and the slot
    // kept with what was read before it.
    static std::vector<std::shared_ptr<SlotSpecification>> AddSlotsFromArrayList(const JsonList& slots,
                                                                                 ImportContext& context);
    // Null when the entry has no "expulsion" map; one without "filter" throws.
    static std::optional<Expulsion> GetExpulsionDetailsIfAny(const JsonMap& entry);
    // A link of a recipe: without a chance it is certain, unless challenges
    // decide it.
    static LinkedRecipeDetails ReadLink(const JsonMap& entry);

private:
    static void ReadSlotProperties(const JsonMap& entry, SlotSpecification& slot);
};

} // namespace kestal
