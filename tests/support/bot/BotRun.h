#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kestal::test {

class BotGame;
class PlayerBot;

// A run of the bot on a game: a move, a wait when it has none, the checks
// after every move, a save and load now and then, until the run ends or its
// game time is spent.
class BotRun {
public:
    struct Limits {
        double gameSeconds = 600;
        // Game seconds between saves that are loaded back into a fresh
        // scene (0: never).
        double saveEvery = 0;
        // Game seconds the bot lets pass when it has no move.
        double waitSeconds = 2;
        // The run stops once a card brought back through a door of the map
        // was collected.
        bool stopAfterDoor = false;
        // Each move with the game time it was made at, as it is made
        // (none: not told).
        std::function<void(const std::string&)> trace = {};
    };
    struct Report {
        std::string ending;
        double gameSeconds = 0;
        double wallSeconds = 0;
        int moves = 0;
        // Recipes begun and results collected by the bot.
        int started = 0;
        int collected = 0;
        // Cards carried to an open door of the map.
        int doors = 0;
        int reloads = 0;
        // The bot had no move and nothing ran, with no ending in sight.
        bool stuck = false;
        // What went wrong, each with the game time it happened at; the run
        // stops at the first.
        std::vector<std::string> faults;
        std::vector<std::string> lastMoves;
        // Begin was lit and pressed, and nothing began (the first few).
        std::vector<std::string> refusals;
    };

    static Report Play(BotGame& game, PlayerBot& bot, const Limits& limits);

    // The way from an ended run to the next: the burning table, the end
    // screen and the legacy choice, played by the bot, until the next run's
    // table is shown (its game time starts then) or so many seconds passed.
    // The faults include each way the table is unlike a new run of the
    // legacy begun.
    struct Passage {
        // The ending the end screen showed and the legacy begun.
        std::string ending;
        std::string legacy;
        bool atTable = false;
        double wallSeconds = 0;
        std::vector<std::string> moves;
        std::vector<std::string> faults;
    };
    static Passage ToNextRun(BotGame& game, PlayerBot& bot, double maxSeconds = 120);
};

} // namespace kestal::test
