/*
 * Turns record ids into names and back through one table indexed by the enum's number.
 */
#include "content/model/LegacyEventRecordId.h"

namespace kestal {

namespace {

// The order must follow the enum's values: LastBook is 3 and has to stand at index 3, or lookups
// go wrong in both directions.
constexpr std::array<std::string_view, 9> Names = {
    "LastCharacterName", "LastDesire",       "LastTool",     "LastBook",         "LastSignificantPainting",
    "LastCult",          "LastHeadquarters", "LastFollower", "LastPersonKilled",
};

} // namespace

// at() throws std::out_of_range for a value cast from outside 0 to 8.
std::string_view LegacyEventRecordIdName(LegacyEventRecordId id) {
    return Names.at(static_cast<std::size_t>(id));
}

std::optional<LegacyEventRecordId> LegacyEventRecordIdFromName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name)
            return static_cast<LegacyEventRecordId>(i);
    return std::nullopt;
}

} // namespace kestal
