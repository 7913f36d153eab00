#pragma once

#include "content/compendium/IGameEntityStorage.h"

namespace kestal {

// The facts a first run inherits when no earlier run recorded them.
class HistoryBuilder {
public:
    static constexpr const char* DEFAULT_CHARACTER_NAME = "R.O. Razavive";

    // Adds every record missing from the map with its default; present ones stay.
    static IGameEntityStorage::LegacyEventRecords
    FillInDefaultPast(IGameEntityStorage::LegacyEventRecords past);
};

} // namespace kestal
