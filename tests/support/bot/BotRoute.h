#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kestal::test {

// One line of the route table: an ending of our content, the legacy whose
// new run the bot starts from, the game hours it may take, and what the
// bot's strategy should prefer and keep out of its slots on the way.
struct BotRoute {
    std::string ending;
    std::string legacy;
    double gameHours = 0;
    std::vector<std::string> hints;
    std::vector<std::string> avoid;

    // The table's lines: blank lines and lines starting with '#' are
    // skipped; the rest are "ending legacy hours hint,hint,... avoid,..."
    // ("-" for no hints or nothing avoided; "id@name" for an id that holds
    // only in the slots of that verb or of that slot id; a deck id for the
    // backs of the map's cards). A malformed line throws, naming its number.
    static std::vector<BotRoute> Load(const std::filesystem::path& table);
};

} // namespace kestal::test
