/*
 * Holds the fixed list of game achievement ids and builds the mapping from them to the games
 * service's ids. Load reads a JSON resource, drops entries that are unknown or have no usable
 * value, and logs what it dropped and how many ids remain unmapped. A resource that cannot be used
 * yields an empty table rather than an error, so ServiceIdOf then finds nothing and callers need
 * no separate failure path.
 */
#include "platform/social/AchievementIdTable.h"

#include "content/json/SimpleJsonImporter.h"
#include "framework/Assets.h"
#include "framework/Log.h"

#include <algorithm>

namespace kestal {

const std::array<std::string_view, AchievementIdTable::GameIdCount>& AchievementIdTable::GameIds() {
    // The list has to hold exactly GameIdCount entries. One too many does not compile, but one too
    // few leaves an empty view at the end, which IsGameId would accept as an id. Change the
    // constant together with the list.
    static constexpr std::array<std::string_view, GameIdCount> ids = {
        "A_ENDING_MINORRUSSETVICTORY",
        "A_ENDING_MINORCORALVICTORY",
        "A_ENDING_MINORAMBERVICTORY",
        "A_ENDING_DEATHOFTHEBODY",
        "A_ENDING_DESPAIRENDING",
        "A_ENDING_VISIONSENDING",
        "A_ENDING_IVORYSACRIFICE",
        "A_ENDING_ARREST",
        "A_ENDING_WORKVICTORY",
        "A_ENDING_WORKVICTORYB",
        "A_SUMMON_GENERIC",
        "A_PROMOTED_EXALTED_ONYX",
        "A_PROMOTED_EXALTED_RUSSET",
        "A_PROMOTED_EXALTED_CORAL",
        "A_PROMOTED_EXALTED_JADE",
        "A_PROMOTED_EXALTED_COBALT",
        "A_PROMOTED_EXALTED_AMBER",
        "A_PROMOTED_EXALTED_UMBER",
        "A_PROMOTED_EXALTED_IVORY",
        "A_CULT_MORRAVEL",
        "A_CULT_ONYX",
        "A_CULT_RUSSET",
        "A_CULT_CORAL",
        "A_CULT_JADE",
        "A_CULT_COBALT",
        "A_CULT_AMBER",
        "A_CULT_UMBER",
        "A_CULT_IVORY",
        "A_VODERU_GROVE",
        "A_VODERU_NORTHDOOR",
        "A_VODERU_EASTDOOR",
        "A_VODERU_SOUTHDOOR",
        "A_VODERU_WESTDOOR",
        "A_VODERU_HIGHGATE",
        "A_ENDING_MINORJADEVICTORY",
        "A_ENDING_MINORUMBERVICTORY",
        "A_ENDING_ALLY01VICTORY",
        "A_ENDING_ALLY02VICTORY",
        "A_ENDING_ALLY03VICTORY",
        "A_ENDING_ALLY04VICTORY",
        "A_ENDING_ALLY05VICTORY",
        "A_ENDING_ALLY06VICTORY",
        "A_ENDING_ALLY07VICTORY",
        "A_ENDING_ALLY08VICTORY",
        "A_ENDING_ALLY09VICTORY",
        "A_ENDING_ALLY10VICTORY",
        "A_ENDING_ALLY11VICTORY",
        "A_ENDING_ALLY12VICTORY",
        "A_ENDING_ALLY13VICTORY",
        "A_ENDING_ALLY14VICTORY",
        "A_ENDING_ALLY15VICTORY",
        "A_ENDING_ALLY16VICTORY",
        "A_ENDING_ALLY17VICTORY",
        "A_ENDING_ALLY18VICTORY",
        "A_ENDING_ALLY19VICTORY",
        "A_ENDING_ALLY20VICTORY",
        "A_ENDING_ALLY21VICTORY",
        "A_ENDING_MINORRUSSETVICTORY_WITHRISEN",
        "A_ENDING_MINORCORALVICTORY_WITHRISEN",
        "A_ENDING_MINORAMBERVICTORY_WITHRISEN",
        "A_ENDING_MAJORRUSSETVICTORY",
        "A_ENDING_MAJORCORALVICTORY",
        "A_ENDING_MAJORAMBERVICTORY",
        "A_ENDING_MINORJADEVICTORY_WITHRISEN",
        "A_ENDING_MINORUMBERVICTORY_WITHRISEN",
        "A_ENDING_MINORPATRONAVICTORY",
        "A_ENDING_MINORPATRONAVICTORY_WITHRISEN",
        "A_ENDING_WORKVICTORYMARRIAGE",
        "A_ENDING_MINORCOBALTVICTORY",
        "A_ENDING_MINORPATRONBVICTORY",
        "A_ENDING_MINORIVORYVICTORY",
        "A_ENDING_MINORPATRONCVICTORY",
        "A_ENDING_OBSCURITYVICTORYA",
        "A_ENDING_OBSCURITYVICTORYB",
        "A_ENDING_OBSCURITYVICTORYC",
        "A_ENDING_OBSCURITYVICTORYA_FOESLAIN",
        "A_ENDING_OBSCURITYVICTORYB_FOESLAIN",
        "A_ENDING_OBSCURITYVICTORYC_FOESLAIN",
        "A_ENDING_FOECAUGHTUP",
        "A_ENDING_RIVAL01",
        "A_ENDING_RIVAL02",
        "A_ENDING_RIVAL03",
        "A_ENDING_RIVAL04",
    };
    return ids;
}

namespace {

// The match is exact and case-sensitive. The linear search runs once per entry of the file while
// loading, not on each lookup.
bool IsGameId(std::string_view id) {
    const auto& ids = AchievementIdTable::GameIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Warn(const std::string& text) {
    fw::Log(fw::MessageLevel::Warning, "Achievement ids: " + text);
}

} // namespace

AchievementIdTable AchievementIdTable::Load(std::string_view resource) {
    // Starts with no mappings, and both early returns below hand it back in that state.
    AchievementIdTable table;
    const std::optional<std::string> text = fw::Assets::Text(resource);
    std::optional<JsonMap> map;
    try {
        // A missing resource skips the import and leaves the map empty, so it shares the warning
        // below with a text that holds no map. Only a text that fails to parse reaches the catch.
        map = text ? SimpleJsonImporter::Import(*text, false) : std::nullopt;
    } catch (const SimpleJsonException& error) {
        Warn(std::string(resource) + " is unreadable, so no achievement is sent: " + error.what());
        return table;
    }
    if (!map) {
        Warn(std::string(resource) + " is missing or empty, so no achievement is sent");
        return table;
    }
    for (const auto& [gameId, value] : *map) {
        const std::string* serviceId = value.AsString();
        // Unknown ids are turned away before their values are looked at, so each key in the table
        // is one of GameIds. That keeps MappedCount at or below GameIdCount, which the unsigned
        // subtraction below depends on.
        if (!IsGameId(gameId))
            Warn("\"" + gameId + "\" is not an achievement of the game; ignored");
        else if (serviceId == nullptr || serviceId->empty())
            Warn("\"" + gameId + "\" has no usable id on the games service; it is never sent");
        else
            table._serviceIds.emplace(gameId, *serviceId);
    }
    // With 80 of the 83 ids mapped, this reports 3. A known id whose value was rejected above is
    // counted here too, while an unknown id in the file does not change the number.
    if (table.MappedCount() < GameIdCount)
        Warn(std::to_string(GameIdCount - table.MappedCount()) +
             " achievements have no id on the games service and are never sent");
    return table;
}

std::optional<std::string_view> AchievementIdTable::ServiceIdOf(std::string_view gameId) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto found = _serviceIds.find(gameId);
    if (found == _serviceIds.end())
        return std::nullopt;
    // The view points into the table's own string, so it must not be used after the table is gone.
    return found->second;
}

} // namespace kestal
