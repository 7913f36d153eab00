/*
 * Reads a text table into routes, one for each line that is neither blank nor a comment, in file
 * order. A single bad line throws, so a caller gets the whole table or nothing.
 */
#include "tests/support/bot/BotRoute.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kestal::test {

namespace {

// The order is kept, and empty items are dropped: "a,,b" gives a and b. The "-" is needed because
// reading with >> cannot yield an empty field.
std::vector<std::string> Ids(const std::string& list) {
    std::vector<std::string> ids;
    if (list == "-")
        return ids;
    std::istringstream items(list);
    for (std::string id; std::getline(items, id, ',');)
        if (!id.empty())
            ids.push_back(id);
    return ids;
}

} // namespace

std::vector<BotRoute> BotRoute::Load(const std::filesystem::path& table) {
    std::ifstream file(table);
    if (!file)
        throw std::runtime_error("cannot read the route table " + table.string());
    std::vector<BotRoute> routes;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        // Skipped lines count too, so the number in the error matches the file.
        ++number;
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#')
            continue;
        std::istringstream fields(line);
        BotRoute route;
        std::string hints;
        std::string avoid;
        if (!(fields >> route.ending >> route.legacy >> route.gameHours >> hints >> avoid) ||
            route.gameHours <= 0)
            throw std::runtime_error(table.string() + ":" + std::to_string(number) + ": not a route");
        route.hints = Ids(hints);
        route.avoid = Ids(avoid);
        routes.push_back(std::move(route));
    }
    return routes;
}

} // namespace kestal::test
