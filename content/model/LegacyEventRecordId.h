#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kestal {

// The facts one run hands down to the next. Saves and "lever_" ids name them
// by these exact names.
enum class LegacyEventRecordId {
    LastCharacterName = 0,
    LastDesire = 1,
    LastTool = 2,
    LastBook = 3,
    LastSignificantPainting = 4,
    LastCult = 5,
    LastHeadquarters = 6,
    LastFollower = 7,
    LastPersonKilled = 8,
};

inline constexpr std::array<LegacyEventRecordId, 9> AllLegacyEventRecordIds = {
    LegacyEventRecordId::LastCharacterName,
    LegacyEventRecordId::LastDesire,
    LegacyEventRecordId::LastTool,
    LegacyEventRecordId::LastBook,
    LegacyEventRecordId::LastSignificantPainting,
    LegacyEventRecordId::LastCult,
    LegacyEventRecordId::LastHeadquarters,
    LegacyEventRecordId::LastFollower,
    LegacyEventRecordId::LastPersonKilled,
};

// "LastBook" for LastBook, and so on.
std::string_view LegacyEventRecordIdName(LegacyEventRecordId id);
// The value whose name is exactly the text, or nothing.
std::optional<LegacyEventRecordId> LegacyEventRecordIdFromName(std::string_view name);

} // namespace kestal
