#include "tests/support/bot/BotRun.h"

#include "content/model/Ending.h"
#include "tests/support/bot/BotGame.h"
#include "tests/support/bot/PlayerBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kestal::test {

namespace {

// The moves kept for the report, to show how a fault came about.
constexpr std::size_t KeptMoves = 12;
// A stuck table is only called so after this many waits with no move.
constexpr int StuckWaits = 30;

// The loaded game beats once as it starts, before it pauses.
constexpr float ClockTolerance = 0.2f;

bool SameClocks(const std::vector<float>& before, const std::vector<float>& after) {
    return std::equal(before.begin(), before.end(), after.begin(), after.end(),
                      [](float left, float right) { return std::abs(left - right) <= ClockTolerance; });
}

} // namespace

BotRun::Report BotRun::Play(BotGame& game, PlayerBot& bot, const Limits& limits) {
    Report report;
    const auto wallStart = std::chrono::steady_clock::now();
    double nextSave = limits.saveEvery;
    int idleWaits = 0;
    const auto fault = [&](const std::string& what) {
        report.faults.push_back("at " + std::to_string(static_cast<int>(game.GameSeconds())) + " s: " + what);
    };
    while (game.GameSeconds() < limits.gameSeconds && report.faults.empty()) {
        if (const auto ending = game.ReachedEnding()) {
            report.ending = ending->Id;
            break;
        }
        if (const auto move = bot.Play()) {
            idleWaits = 0;
            report.started += move->starts_with("start ") && !move->starts_with("start refused");
            if (move->starts_with("start refused") && report.refusals.size() < KeptMoves)
                report.refusals.push_back(*move);
            report.collected += move->starts_with("collect ");
            report.lastMoves.push_back(*move);
            if (report.lastMoves.size() > KeptMoves)
                report.lastMoves.erase(report.lastMoves.begin());
        } else {
            game.Wait(limits.waitSeconds);
            if (bot.Stuck() && ++idleWaits >= StuckWaits && !game.ReachedEnding()) {
                report.stuck = true;
                break;
            }
        }
        for (const std::string& card : game.LostCards())
            fault("the card " + card + " is in no container");
        for (const std::string& error : game.TakeErrors())
            fault("error logged: " + error);
        if (limits.saveEvery > 0 && game.GameSeconds() >= nextSave && !game.ReachedEnding() &&
            game.Steady()) {
            nextSave += limits.saveEvery;
            const BotGame::Reloaded boards = game.SaveAndReload();
            ++report.reloads;
            if (boards.before != boards.after)
                fault("the save loads back to another board:\n" + boards.before + "--- loaded:\n" +
                      boards.after);
            else if (!SameClocks(boards.clocksBefore, boards.clocksAfter))
                fault("the save loads back with other times left:\n" + boards.before);
        }
    }
    if (const auto ending = game.ReachedEnding())
        report.ending = ending->Id;
    report.gameSeconds = game.GameSeconds();
    report.moves = bot.MovesMade();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

} // namespace kestal::test
