#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestal {

// The game's achievement ids and the games service's id for each. The game
// ids are fixed here; the service's ids belong to the game's registration
// with the service and come from a data file (for the local service the
// identity mapping), so no build carries ids it was not given. A game id the
// file does not map is never sent.
class AchievementIdTable {
public:
    static constexpr std::size_t GameIdCount = 83;
    static const std::array<std::string_view, GameIdCount>& GameIds();

    // "jsonFiles/platform/achievement_ids": one JSON map from game id to
    // service id.
    static constexpr const char* DefaultResource = "jsonFiles/platform/achievement_ids";

    // The file's mappings of known game ids; a file that is missing or
    // unreadable maps nothing, and every problem is logged (game ids only:
    // service ids are never written to the log).
    static AchievementIdTable Load(std::string_view resource = DefaultResource);

    std::optional<std::string_view> ServiceIdOf(std::string_view gameId) const;
    std::size_t MappedCount() const { return _serviceIds.size(); }

private:
    std::map<std::string, std::string, std::less<>> _serviceIds;
};

} // namespace kestal
