#pragma once

#include "content/util/OrderedMap.h"
#include "seams/IElementStack.h"
#include "seams/ISituationNote.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kestal {

using SituationNotes = std::vector<std::shared_ptr<ISituationNote>>;

// One value of a situation's save data: a plain value, or the cards or notes
// that the save writer turns into its own tables.
using SituationSaveValue =
    std::variant<bool, int, float, std::string, std::vector<std::shared_ptr<IElementStack>>, SituationNotes>;

// What a situation hands to the save writer, keyed by the save file's keys
// (SaveConstants) in the order they are written. Keys that do not apply are
// left out rather than given an empty value.
using SituationSaveData = OrderedMap<SituationSaveValue>;

} // namespace kestal
