#pragma once

#include "framework/GameObject.h"
#include "framework/Log.h"
#include "tests/support/GameSceneSetUp.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kestal {
class Compendium;
class Ending;
class SituationController;
class TabletopManager;
} // namespace kestal

namespace kestal::test {

// A new run of our own content in the real game scene, for the player bot:
// the shipped content and art, the situations made from their templates, a
// fresh data folder, and the chosen legacy. It keeps the clock (game time
// runs a beat a frame), saves and loads the board, and answers the questions
// a long run asks after every move: is every card somewhere, what went to
// the log as an error, has the run ended. The end screen and the legacy
// choice of the front end are there too, for the way to the next run.
class BotGame {
public:
    // The seed fixes the run's own randomness (dice, decks, greedy picks),
    // so a run played the same way goes the same way. Frames are drawn only
    // for pictures unless drawn is set (the soak, whose memory includes
    // what drawing caches): drawing is most of a frame's cost.
    explicit BotGame(const std::string& legacyId, SceneDriver::ScreenSize screen = SceneDriver::Wide16x9,
                     std::uint64_t seed = 1, bool drawn = false);
    ~BotGame();
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    // The scene loaded with a new run of the legacy (two frames).
    TabletopManager& Start();
    TabletopManager& Manager() const;
    // The game scene is the one shown, with its table.
    bool AtTable() const;
    // The next run began at the table: its game time starts now.
    void RunBegan();
    SceneDriver& Driver() { return _driver; }
    const Compendium& Content() const { return *_compendium; }

    // Game time passes in frames of one beat.
    void Wait(double seconds);
    // Game time since the run began.
    double GameSeconds() const;
    // The ending the run reached, once it has.
    std::shared_ptr<Ending> ReachedEnding() const;

    // What a saved game holds of the board, in an order of its own: every
    // card with its place and quantity, every situation with its state and
    // recipe (while it runs).
    std::string Board() const;
    // The time left of each situation's recipe, in the board's order.
    std::vector<float> Clocks() const;
    // The game saved, written, and loaded into a fresh scene; the board and
    // the clocks before and after.
    struct Reloaded {
        std::string before;
        std::string after;
        std::vector<float> clocksBefore;
        std::vector<float> clocksAfter;
    };
    Reloaded SaveAndReload();
    // No recipe is within a beat of its end and nothing holds a save back
    // (a door open, a card flying to a greedy slot): a game loaded now
    // shows the board it saved (a recipe whose time is up runs at the first
    // beat of the loaded game, paused or not).
    bool Steady() const;
    // How the table differs from a new run of the legacy (its starting
    // cards, its one unstarted verb, the character's legacy): nothing when
    // it does not.
    std::vector<std::string> UnlikeNewRunOf(const std::string& legacyId) const;
    // Cards in the scene that no table, slot, storage or results holds.
    std::vector<std::string> LostCards() const;
    // The error lines logged since the last call.
    std::vector<std::string> TakeErrors();

private:
    // Each situation's line of the board with its time left, in the
    // lines' order.
    std::vector<std::pair<std::string, float>> SituationLines() const;

    // The static services are reset before the driver installs the frame
    // services, and again after it has gone; the front end's too.
    GameSceneSetUp::StaticServicesReset _reset;
    struct FrontEndReset {
        FrontEndReset() { ResetAll(); }
        ~FrontEndReset() { ResetAll(); }
        static void ResetAll();
    } _frontEndReset;
    fw::ScopedLogCapture _log;
    SceneDriver _driver;
    TempFolder _folder{"bot-game"};
    std::shared_ptr<Compendium> _compendium;
    double _startedAt = 0;
};

} // namespace kestal::test
