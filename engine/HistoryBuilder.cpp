/*
 * Completes a map of past-run records so that each id in a fixed table has a value.
 */
#include "engine/HistoryBuilder.h"

#include <utility>

namespace kestal {

IGameEntityStorage::LegacyEventRecords
HistoryBuilder::FillInDefaultPast(IGameEntityStorage::LegacyEventRecords past) {
    static const std::pair<LegacyEventRecordId, const char*> defaults[] = {
        {LegacyEventRecordId::LastCharacterName, DEFAULT_CHARACTER_NAME},
        {LegacyEventRecordId::LastBook, "textbooksanskrit"},
        {LegacyEventRecordId::LastDesire, "ascensionsensationa"},
        {LegacyEventRecordId::LastTool, "toolcobaltb"},
        {LegacyEventRecordId::LastSignificantPainting, "paintingvoderu"},
        {LegacyEventRecordId::LastCult, "cultcoral_1"},
        {LegacyEventRecordId::LastHeadquarters, "generichq"},
        {LegacyEventRecordId::LastPersonKilled, "neville_a"},
        {LegacyEventRecordId::LastFollower, "rose_b"},
    };
    // An existing key is left alone, even if its value is an empty string. The map comes in by
    // value, so the caller has to use the returned one.
    for (const auto& [id, value] : defaults)
        past.try_emplace(id, value);
    return past;
}

} // namespace kestal
