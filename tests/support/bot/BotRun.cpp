/*
 * Drives the bot through a game turn by turn and gathers what happened into a report. In a run, a
 * turn is one move, or a wait when the bot has none, followed by checks for lost cards and logged
 * errors and, when due, a save and reload whose board and clocks must match. The second loop takes
 * a game that has ended on to the table of its next run. Both loops act on the game and bot they
 * are given, so the game stays where the loop left it.
 */
#include "tests/support/bot/BotRun.h"

#include "content/model/Ending.h"
#include "tests/support/bot/BotGame.h"
#include "tests/support/bot/PlayerBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace kestal::test {

namespace {

// The moves kept for the report, to show how a fault came about.
constexpr std::size_t KeptMoves = 12;
// A stuck table is only called so after this many waits with no move.
constexpr int StuckWaits = 30;

// The loaded game beats once as it starts, before it pauses.
constexpr float ClockTolerance = 0.2f;

// Clocks are paired by position, and lists of different lengths never match. Against 10.0, a clock
// of 10.1 passes and one of 10.5 does not.
bool SameClocks(const std::vector<float>& before, const std::vector<float>& after) {
    return std::equal(before.begin(), before.end(), after.begin(), after.end(),
                      [](float left, float right) { return std::abs(left - right) <= ClockTolerance; });
}

// Clocks of 12.34 and 5 become "12.3 5.0".
std::string Seconds(const std::vector<float>& clocks) {
    std::string text;
    for (const float clock : clocks) {
        char number[16];
        std::snprintf(number, sizeof number, "%.1f", clock);
        text += (text.empty() ? "" : " ") + std::string(number);
    }
    return text;
}

} // namespace

BotRun::Report BotRun::Play(BotGame& game, PlayerBot& bot, const Limits& limits) {
    Report report;
    const auto wallStart = std::chrono::steady_clock::now();
    // A run played on in pieces (the soak's) saves every so often from
    // where it goes on, not again for each interval since the game began.
    double nextSave = game.GameSeconds() + limits.saveEvery;
    int idleWaits = 0;
    // Recording a fault does not leave the turn: the remaining checks still run, so one turn can
    // report several faults before the loop condition ends the run.
    const auto fault = [&](const std::string& what) {
        report.faults.push_back("at " + std::to_string(static_cast<int>(game.GameSeconds())) + " s: " + what);
    };
    bool stopping = false;
    while (!stopping && game.GameSeconds() < limits.gameSeconds && report.faults.empty()) {
        // A failure the driver reports during a move says where the run was.
        const testing::ScopedTrace trace(
            __FILE__, __LINE__,
            "at " + std::to_string(static_cast<int>(game.GameSeconds())) + " s, after [" +
                (report.lastMoves.empty() ? std::string("the start") : report.lastMoves.back()) + "]");
        if (const auto ending = game.ReachedEnding()) {
            report.ending = ending->Id;
            break;
        }
        if (const auto move = bot.Play()) {
            idleWaits = 0;
            // A refused start also begins with "start ", so it has to be ruled out here to count
            // only recipes that began.
            report.started += move->starts_with("start ") && !move->starts_with("start refused");
            if (move->starts_with("start refused") && report.refusals.size() < KeptMoves)
                report.refusals.push_back(*move);
            const bool collected = move->starts_with("collect ");
            report.collected += collected;
            // This sets a flag instead of breaking, so the checks below still cover the collecting
            // move. The door must have come in an earlier move.
            if (limits.stopAfterDoor && collected && report.doors > 0)
                stopping = true;
            report.doors += move->starts_with("door ");
            if (limits.trace)
                limits.trace(std::to_string(static_cast<int>(game.GameSeconds())) + " s: " + *move +
                             (collected ? "  | " + bot.TableSeen() : ""));
            report.lastMoves.push_back(*move);
            if (report.lastMoves.size() > KeptMoves)
                report.lastMoves.erase(report.lastMoves.begin());
        } else {
            game.Wait(limits.waitSeconds);
            // Only waits with the bot stuck are counted, and any move sets the count back to zero.
            // With waits of 2 s, 30 of them come to about a minute of game time.
            if (bot.Stuck() && ++idleWaits >= StuckWaits && !game.ReachedEnding()) {
                report.stuck = true;
                break;
            }
        }
        for (const std::string& card : game.LostCards())
            fault("the card " + card + " is in no container");
        for (const std::string& error : game.TakeErrors())
            fault("error logged: " + error);
        // An ended run is not saved. With saves every 300 s and one due at 600, a game that is
        // still unsteady at 900 becomes a fault.
        const bool saveDue = limits.saveEvery > 0 && game.GameSeconds() >= nextSave && !game.ReachedEnding();
        // What holds a save back is over within moments.
        if (saveDue && !game.Steady() && game.GameSeconds() >= nextSave + limits.saveEvery)
            fault("the game could not be saved for " +
                  std::to_string(static_cast<int>(game.GameSeconds() - nextSave)) + " s");
        if (saveDue && game.Steady()) {
            // Counted from the time the save was due, not from now, so a late save does not shift
            // the later ones: due at 600 and made at 640, the next is still due at 900.
            nextSave += limits.saveEvery;
            const BotGame::Reloaded boards = game.SaveAndReload();
            ++report.reloads;
            // Times are compared only when the boards agree, so a changed board is reported once,
            // as itself.
            if (boards.before != boards.after)
                fault("the save loads back to another board:\n" + boards.before + "--- loaded:\n" +
                      boards.after);
            else if (!SameClocks(boards.clocksBefore, boards.clocksAfter))
                fault("the save loads back with other times left (" + Seconds(boards.clocksBefore) +
                      " became " + Seconds(boards.clocksAfter) + "):\n" + boards.before);
        }
    }
    // The last turn may have reached the ending just as the time ran out or a fault was found, and
    // then the check at the top of the loop never saw it.
    if (const auto ending = game.ReachedEnding())
        report.ending = ending->Id;
    report.gameSeconds = game.GameSeconds();
    report.moves = bot.MovesMade();
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

BotRun::Passage BotRun::ToNextRun(BotGame& game, PlayerBot& bot, double maxSeconds) {
    Passage passage;
    const auto wallStart = std::chrono::steady_clock::now();
    // Taken before the bot acts, because its moves lead away from the ended run.
    if (const auto ending = game.ReachedEnding())
        passage.ending = ending->Id;
    constexpr double Step = 0.5;
    bool begun = false;
    // Each pass uses up a step, whether the bot moved or waited, so 120 seconds allow at most 240
    // passes.
    for (double waited = 0; waited < maxSeconds; waited += Step) {
        const testing::ScopedTrace trace(
            __FILE__, __LINE__,
            "on the way to the next run, after [" +
                (passage.moves.empty() ? std::string("the ending") : passage.moves.back()) + "]");
        // The table burns on its own before the end screen comes.
        const bool atTable = game.AtTable();
        // Until a "begin " move was made, a table in view is still the old one burning.
        if (atTable && begun) {
            // The new table's start-up, as when a run is started.
            game.Driver().Frames(2);
            game.RunBegan();
            passage.atTable = true;
            // Compared before the bot makes a move on the new table, as a move would itself make
            // it differ from a fresh run.
            for (const std::string& unlike : game.UnlikeNewRunOf(bot.LegacyBegun()))
                passage.faults.push_back("the next run: " + unlike);
            break;
        }
        // The bot is not asked while the old table shows, or it would go on playing that table.
        std::optional<std::string> move = atTable ? std::nullopt : bot.Play();
        if (move) {
            passage.moves.push_back(*move);
            begun = begun || move->starts_with("begin ");
        } else {
            game.Wait(Step);
        }
        // Unlike in a run, a fault here does not stop the loop.
        for (const std::string& error : game.TakeErrors())
            passage.faults.push_back("error logged: " + error);
    }
    passage.legacy = bot.LegacyBegun();
    passage.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return passage;
}

} // namespace kestal::test
