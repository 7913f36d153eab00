// The bot's long runs, left out of the suite (scripts/soak runs them):
// every ending by its route, a walk through a door, random play from many
// seeds looking for a stuck table, and the soak. Each prints its figures.
#include "content/compendium/Compendium.h"
#include "content/language/LanguageManager.h"
#include "content/model/Legacy.h"
#include "engine/Heart.h"
#include "game/TabletopManager.h"
#include "tests/support/bot/BotGame.h"
#include "tests/support/bot/BotRoute.h"
#include "tests/support/bot/BotRun.h"
#include "tests/support/bot/PlayerBot.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kestal::test {
namespace {

const std::filesystem::path RouteTable = std::filesystem::path(KESTAL_SOURCE_DIR) / "tests/bot/routes.txt";

double Setting(const char* name, double fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atof(value) : fallback;
}

std::string TextSetting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Resident memory in kilobytes ("VmRSS", or the peak "VmHWM").
long Resident(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

PlayerBot BotOn(BotGame& game, PlayerBot::Options options) {
    return PlayerBot(
        game.Driver(), [&game]() -> TabletopManager& { return game.Manager(); }, std::move(options));
}

void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Figures(const BotRun::Report& report) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "%.0f game s, %.0f wall s, %d moves, %d started, %d collected, %d reloads, %zu refused",
                  report.gameSeconds, report.wallSeconds, report.moves, report.started, report.collected,
                  report.reloads, report.refusals.size());
    return text;
}

std::string Details(const BotRun::Report& report) {
    std::string text;
    for (const std::string& fault : report.faults)
        text += "  fault " + fault + "\n";
    for (const std::string& refusal : report.refusals)
        text += "  " + refusal + "\n";
    text += "  last moves:";
    for (const std::string& move : report.lastMoves)
        text += " [" + move + "]";
    return text;
}

// KESTAL_BOT_ENDING picks one route; KESTAL_BOT_HOURS overrides the
// table's budget; KESTAL_BOT_TRACE set prints every move as it is made. Each ending reached is taken through
// the end screen and the legacy choice into the next run.
TEST(BotLongRuns, EveryEndingIsReachedByItsRoute) {
    const std::string only = TextSetting("KESTAL_BOT_ENDING");
    for (const BotRoute& route : BotRoute::Load(RouteTable)) {
        if (!only.empty() && route.ending != only)
            continue;
        const auto seed = static_cast<std::uint64_t>(Setting("KESTAL_BOT_SEED", 1));
        BotGame game(route.legacy, SceneDriver::Wide16x9, seed);
        game.Start();
        PlayerBot bot = BotOn(game, {.seed = seed, .hints = route.hints, .avoid = route.avoid});
        const double hours = Setting("KESTAL_BOT_HOURS", route.gameHours);
        BotRun::Limits limits{.gameSeconds = hours * 3600, .saveEvery = 600};
        if (!TextSetting("KESTAL_BOT_TRACE").empty())
            limits.trace = Print;
        const BotRun::Report report = BotRun::Play(game, bot, limits);
        Print("route " + route.ending + " from " + route.legacy + ": " +
              (report.ending.empty() ? std::string(report.stuck ? "stuck" : "not reached")
                                     : "reached " + report.ending) +
              ", " + Figures(report));
        game.Driver().SavePicture("bot-route-" + route.ending);
        EXPECT_EQ(report.ending, route.ending) << Details(report);
        EXPECT_TRUE(report.faults.empty()) << Details(report);
        if (report.ending.empty())
            continue;
        // The end screen and the legacy choice, into the next run, after
        // whichever ending came.
        const BotRun::Passage passage = BotRun::ToNextRun(game, bot);
        Print("  next run: " + (passage.atTable ? passage.legacy : std::string("not reached")) + ", " +
              std::to_string(static_cast<int>(passage.wallSeconds)) + " wall s");
        for (const std::string& fault : passage.faults)
            ADD_FAILURE() << route.ending << ": " << fault;
        if (!passage.atTable) {
            ADD_FAILURE() << route.ending << ": the next run's table was not reached";
            continue;
        }
        EXPECT_EQ(game.Content().GetLegacyById(passage.legacy)->FromEnding, report.ending)
            << "the bot begins the legacy the ending unlocked";
    }
}

// A painting of the lamp-road, put in the verb that walks, opens the map:
// the bot turns or takes a dealt card, carries it to the open door and
// collects it from the window it comes back to. A seed's dice may send the
// painting elsewhere first, so a few seeds get their chance.
TEST(BotLongRuns, TheBotWalksThroughADoorOfTheMapAndBringsACardBack) {
    constexpr int Seeds = 4;
    bool walked = false;
    for (int seed = 1; seed <= Seeds && !walked; ++seed) {
        BotGame game("legacy_mourner", SceneDriver::Wide16x9, static_cast<std::uint64_t>(seed));
        game.Start();
        PlayerBot bot =
            BotOn(game, {.seed = static_cast<std::uint64_t>(seed), .hints = {"paintingvoderu", "health"}});
        const BotRun::Report report = BotRun::Play(game, bot, {.gameSeconds = 600, .stopAfterDoor = true});
        Print("door seed " + std::to_string(seed) + ": " + std::to_string(report.doors) + " doors, " +
              Figures(report));
        EXPECT_TRUE(report.faults.empty()) << Details(report);
        if (report.doors == 0)
            continue;
        walked = true;
        EXPECT_EQ(report.doors, 1) << Details(report);
        EXPECT_TRUE(report.lastMoves.back().starts_with("collect ")) << Details(report);
        EXPECT_FALSE(game.Manager().IsMapVisitOpen());
        game.Driver().SavePicture("bot-after-the-door");
    }
    EXPECT_TRUE(walked) << "no seed walked through a door";
}

// KESTAL_BOT_RUNS seeds of KESTAL_BOT_HOURS game hours of play each, from
// KESTAL_BOT_LEGACY, the first KESTAL_BOT_FIRST_SEED: several processes
// can each take a share of the seeds. Random play meets an ending within
// the first game hour as often as not, so a seed's hours go on through the
// end screen and the legacy choice into the runs that follow, and the
// legacies the endings unlock are played too.
TEST(BotLongRuns, RandomPlayNeverReachesAStuckTable) {
    const int runs = static_cast<int>(Setting("KESTAL_BOT_RUNS", 20));
    const int firstSeed = static_cast<int>(Setting("KESTAL_BOT_FIRST_SEED", 1));
    const double totalSeconds = Setting("KESTAL_BOT_HOURS", 4) * 3600;
    const std::string firstLegacy =
        TextSetting("KESTAL_BOT_LEGACY").empty() ? "legacy_nightclerk" : TextSetting("KESTAL_BOT_LEGACY");
    for (int seed = firstSeed; seed < firstSeed + runs; ++seed) {
        BotGame game(firstLegacy, SceneDriver::Wide16x9, static_cast<std::uint64_t>(seed));
        game.Start();
        PlayerBot bot = BotOn(game, {.seed = static_cast<std::uint64_t>(seed), .random = true});
        std::string legacy = firstLegacy;
        for (double played = 0; played < totalSeconds;) {
            const BotRun::Report report =
                BotRun::Play(game, bot, {.gameSeconds = totalSeconds - played, .saveEvery = 600});
            played += report.gameSeconds;
            Print("seed " + std::to_string(seed) + " from " + legacy + ": " +
                  (report.ending.empty() ? std::string(report.stuck ? "stuck" : "playing") : report.ending) +
                  ", " + Figures(report));
            EXPECT_FALSE(report.stuck) << "seed " << seed << "\n" << Details(report);
            EXPECT_TRUE(report.faults.empty()) << "seed " << seed << "\n" << Details(report);
            if (report.ending.empty() || report.stuck || !report.faults.empty() || played >= totalSeconds)
                break;
            const BotRun::Passage passage = BotRun::ToNextRun(game, bot);
            for (const std::string& fault : passage.faults)
                ADD_FAILURE() << "seed " << seed << " after " << report.ending << ": " << fault;
            if (!passage.atTable) {
                ADD_FAILURE() << "seed " << seed << " after " << report.ending
                              << ": the next run's table was not reached";
                break;
            }
            legacy = passage.legacy;
        }
    }
}

// Random play for KESTAL_SOAK_BEATS beats (a beat a frame), a save loaded
// back every two game minutes, the language changed every fifth load, a
// new run whenever one ends; resident memory may not grow by more than a
// tenth after the first tenth of the run.
TEST(BotLongRuns, SoakOfRandomPlay) {
    const double beats = Setting("KESTAL_SOAK_BEATS", 100000);
    const double totalSeconds = beats * Heart::DEFAULT_INTERVAL;
    constexpr double Chunk = 600;
    constexpr std::array<const char*, 3> Cultures = {"en", "ru", "zh-hans"};
    double played = 0;
    double wall = 0;
    int moves = 0;
    int reloads = 0;
    int runs = 0;
    long settled = 0;
    auto seed = static_cast<std::uint64_t>(Setting("KESTAL_BOT_SEED", 11));
    while (played < totalSeconds) {
        BotGame game("legacy_nightclerk", SceneDriver::Wide16x9, seed, true);
        game.Start();
        ++runs;
        PlayerBot bot = BotOn(game, {.seed = seed++, .random = true});
        while (played < totalSeconds && !game.ReachedEnding()) {
            const double start = game.GameSeconds();
            const BotRun::Report report =
                BotRun::Play(game, bot, {.gameSeconds = start + Chunk, .saveEvery = 120});
            played += report.gameSeconds - start;
            wall += report.wallSeconds;
            moves = report.moves;
            reloads += report.reloads;
            ASSERT_TRUE(report.faults.empty()) << Details(report);
            LanguageManager::SetLanguage(Cultures[static_cast<std::size_t>(reloads / 5) % Cultures.size()]);
            if (settled == 0 && played >= totalSeconds / 10)
                settled = Resident("VmRSS");
            Print("soak: " + std::to_string(static_cast<long>(played / Heart::DEFAULT_INTERVAL)) +
                  " beats, " + std::to_string(static_cast<int>(wall)) + " wall s, run " +
                  std::to_string(runs) + ", " + std::to_string(moves) + " moves this run, " +
                  std::to_string(reloads) + " loads, rss " + std::to_string(Resident("VmRSS")) + " kB" +
                  (report.stuck ? ", stuck" : ""));
            if (report.stuck)
                break;
        }
    }
    const long final = Resident("VmRSS");
    Print("soak done: " + std::to_string(static_cast<long>(played / Heart::DEFAULT_INTERVAL)) + " beats in " +
          std::to_string(static_cast<int>(wall)) + " wall s (" +
          std::to_string(static_cast<int>(played / Heart::DEFAULT_INTERVAL / std::max(wall, 1.0))) +
          " beats/s), " + std::to_string(reloads) + " saves loaded back, " + std::to_string(runs) +
          " runs, rss peak " + std::to_string(Resident("VmHWM")) + " kB, after a tenth " +
          std::to_string(settled) + " kB, final " + std::to_string(final) + " kB");
    if (settled > 0) {
        EXPECT_LE(final, settled + settled / 10) << "resident memory grew more than a tenth";
    }
}

} // namespace
} // namespace kestal::test
