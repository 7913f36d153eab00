#include "content/compendium/Compendium.h"
#include "content/model/Context.h"
#include "content/model/Ending.h"
#include "content/model/Source.h"
#include "engine/LegacySelector.h"
#include "engine/SituationCreationCommand.h"
#include "framework/SceneNumber.h"
#include "framework/Scenes.h"
#include "game/TabletopManager.h"
#include "saves/CrossSceneState.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/bot/BotGame.h"
#include "tests/support/bot/BotRoute.h"
#include "tests/support/bot/BotRun.h"
#include "tests/support/bot/PlayerBot.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <set>

namespace kestal::test {
namespace {

using ::testing::IsEmpty;

const std::filesystem::path RouteTable = std::filesystem::path(KESTAL_SOURCE_DIR) / "tests/bot/routes.txt";

std::string Faults(const BotRun::Report& report) {
    std::string text;
    for (const std::string& fault : report.faults)
        text += fault + "\n";
    text += "last moves:";
    for (const std::string& move : report.lastMoves)
        text += " [" + move + "]";
    return text;
}

// The game's new run with a verb running its first short recipe, as the
// run would bring it.
TabletopManager& StartWithVerb(BotGame& game, const std::string& verbId, const std::string& recipeId) {
    TabletopManager& manager = game.Start();
    manager.BeginNewSituation(SituationCreationCommand(game.Content().GetVerbById(verbId),
                                                       game.Content().GetRecipeById(recipeId),
                                                       SituationState::Ongoing),
                              {});
    return manager;
}

PlayerBot BotOn(BotGame& game, PlayerBot::Options options) {
    return PlayerBot(
        game.Driver(), [&game]() -> TabletopManager& { return game.Manager(); }, std::move(options));
}

// The strategy plays a new run of our content by finger: the legacy's job
// goes into the verb, the recipe runs and its results are collected, every
// card stays on the board and the saves load back to the same board.
TEST(BotPlaySceneTest, TheStrategyWorksTheLegacysJobThroughTheViews) {
    BotGame game("legacy_nightclerk");
    game.Start();
    PlayerBot bot = BotOn(game, {.seed = 1, .hints = {"job_tallyhouse", "reason"}});
    const BotRun::Report report = BotRun::Play(game, bot, {.gameSeconds = 90, .saveEvery = 40});
    EXPECT_THAT(report.faults, IsEmpty()) << Faults(report);
    EXPECT_GE(report.started, 1) << Faults(report);
    EXPECT_GE(report.collected, 1) << Faults(report);
    EXPECT_GE(report.reloads, 1);
    EXPECT_FALSE(report.stuck);
    game.Driver().SavePicture("bot-strategy-run");
}

// Between cards one hint likes the bot prefers the one with more of the
// aspect; beside its primary card it puts a twin first; a primary card whose
// try with others found nothing goes in once more alone. With a page of
// deeper lore and two shallow pages of one glass beside a study, it tries
// the deep page with a shallow one, then alone, then sets the shallow pages
// side by side, which deepens them.
TEST(BotPlaySceneTest, TheBotTriesTheDeepestLoreFirstThenSetsTwinPagesSideBySide) {
    BotGame game("legacy_lofttenant");
    TabletopManager& manager = StartWithVerb(game, "study", "study_first");
    TabletopTokenContainer& table = *manager.tabletop;
    for (const char* id : {"fragment_amber_1", "fragment_amber_2"})
        table.GetElementStacksManager().AcceptStack(table.ProvisionElementStack(id, 1, Source::Fresh(), ""),
                                                    Context(Context::ActionSource::Unknown));
    game.Driver().Frames(2);
    PlayerBot bot =
        BotOn(game, {.seed = 1, .hints = {"amber"}, .avoid = {"job", "health", "passion", "reason"}});
    std::vector<std::string> moves;
    const auto intoStudy = [&](const std::string& move) {
        if (move.find(" in study") != std::string::npos || move.find("start study") != std::string::npos)
            moves.push_back(move.substr(move.find(": ") + 2));
    };
    const BotRun::Report report = BotRun::Play(game, bot, {.gameSeconds = 20, .trace = intoStudy});
    EXPECT_THAT(report.faults, IsEmpty()) << Faults(report);
    const std::vector<std::string> expected = {
        "slot fragment_amber_2 in study", "slot fragment_amber_1 in study", "slot fragment_amber_2 in study",
        "slot fragment_amber_1 in study", "slot fragment_amber_1 in study", "start study (Comparing Notes)"};
    ASSERT_GE(moves.size(), expected.size()) << ::testing::PrintToString(moves);
    EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + static_cast<long>(expected.size())),
              expected)
        << ::testing::PrintToString(moves);
}

// A hint or an avoided id may hold in one verb's or one slot's name only:
// ardour liked in the dreamer's slot and kept out of labour goes to sleep,
// never to work.
TEST(BotPlaySceneTest, AHintNamedForASlotHoldsThereAndAnAvoidedIdForAVerbOnlyThere) {
    BotGame game("legacy_lofttenant");
    StartWithVerb(game, "dream", "dream_first");
    game.Driver().Frames(2);
    PlayerBot bot = BotOn(game, {.seed = 1, .hints = {"passion@dreamer"}, .avoid = {"passion@labour"}});
    std::vector<std::string> passion;
    const auto ofPassion = [&](const std::string& move) {
        if (move.find("slot passion ") != std::string::npos)
            passion.push_back(move.substr(move.find(": ") + 2));
    };
    const BotRun::Report report = BotRun::Play(game, bot, {.gameSeconds = 25, .trace = ofPassion});
    EXPECT_THAT(report.faults, IsEmpty()) << Faults(report);
    EXPECT_THAT(passion, ::testing::Contains("slot passion in dream")) << Faults(report);
    EXPECT_THAT(passion, ::testing::Not(::testing::Contains("slot passion in work")));
}

// Random play opens and closes windows, drops any card in any slot that
// takes it and starts what it finds, with a save and load every twenty
// game seconds.
TEST(BotPlaySceneTest, RandomPlayKeepsEveryCardAndLoadsBackTheSameBoard) {
    BotGame game("legacy_lampwright", SceneDriver::Phone20x9);
    game.Start();
    PlayerBot bot = BotOn(game, {.seed = 7, .random = true});
    const BotRun::Report report = BotRun::Play(game, bot, {.gameSeconds = 60, .saveEvery = 20});
    EXPECT_THAT(report.faults, IsEmpty()) << Faults(report);
    EXPECT_GE(report.moves, 10);
    EXPECT_GE(report.reloads, 2);
}

// Before a recipe ends no roll of the game's own dice decides anything, so
// the bot's seed alone fixes what it does.
TEST(BotPlaySceneTest, TheSameSeedMakesTheSameMoves) {
    const auto movesOf = [](std::uint64_t seed) {
        BotGame game("legacy_mourner");
        game.Start();
        PlayerBot bot = BotOn(game, {.seed = seed, .random = true});
        std::vector<std::string> moves;
        for (int turn = 0; turn < 12; ++turn)
            moves.push_back(bot.Play().value_or("wait"));
        return moves;
    };
    EXPECT_EQ(movesOf(3), movesOf(3));
    EXPECT_NE(movesOf(3), movesOf(4));
}

// The end screen of an ending, as the table leaves it: the bot takes its
// New Game and, on the legacy choice, begins the legacy the ending
// unlocked; the next run's table is that legacy's new run.
TEST(BotPlaySceneTest, FromTheEndScreenTheBotBeginsTheLegacyTheEndingUnlocked) {
    BotGame game("legacy_lampwright");
    game.Start();
    const std::shared_ptr<Ending> ending = game.Content().GetEndingById("ending_glasssight");
    CrossSceneState::SetCurrentEnding(ending);
    CrossSceneState::SetAvailableLegacies(LegacySelector(game.Content()).DetermineLegacies(*ending));
    fw::Scenes::Load(static_cast<int>(fw::SceneNumber::EndScene));
    PlayerBot bot = BotOn(game, {.seed = 1});
    const BotRun::Passage passage = BotRun::ToNextRun(game, bot);
    EXPECT_EQ(passage.ending, "ending_glasssight");
    EXPECT_THAT(passage.faults, IsEmpty());
    ASSERT_TRUE(passage.atTable) << ::testing::PrintToString(passage.moves);
    EXPECT_EQ(passage.legacy, "legacy_lampwright");
    EXPECT_EQ(game.ReachedEnding(), nullptr);
    game.Driver().SavePicture("bot-next-run");
}

// The route table names real endings and legacies, and every ending of our
// content has its route.
TEST(BotPlaySceneTest, EveryEndingOfOurContentHasARouteFromARealLegacy) {
    BotGame game("legacy_nightclerk");
    std::set<std::string> routed;
    for (const BotRoute& route : BotRoute::Load(RouteTable)) {
        EXPECT_NE(game.Content().GetEndingById(route.ending), nullptr) << route.ending;
        EXPECT_NE(game.Content().GetLegacyById(route.legacy), nullptr) << route.legacy;
        routed.insert(route.ending);
    }
    for (const auto& ending : game.Content().GetAllEndings())
        EXPECT_TRUE(routed.contains(ending->Id)) << "no route to " << ending->Id;
}

} // namespace
} // namespace kestal::test
