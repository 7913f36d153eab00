/*
 * Checks that a seed fixes what is random in a run: the same seed draws the same, while another
 * seed, or none, draws differently. Each run registers the scene afresh, loads it, and writes the
 * dice, the deck order and the shared random generator into one string to compare. The seed has to
 * be registered before the load, since the scene is built from that registration.
 */
#include "engine/Character.h"
#include "engine/DeckInstance.h"
#include "engine/IDice.h"
#include "framework/Random.h"
#include "game/GameSceneTemplate.h"
#include "game/TabletopManager.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/TableOptionsStandIn.h"

#include <cstdint>
#include <optional>

namespace kestal::test {
namespace {

// The scene registered again with or without a seed for its randomness;
// every run begins new, as nothing is saved between them.
class GameRandomSeedSceneTest : public GameSceneTest {
protected:
    GameRandomSeedSceneTest() {
        content.AddDeck("runes", {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"});
        // Ten distinct cards can lie in 3,628,800 orders, so two different shuffles hardly ever
        // read the same.
        for (int card = 0; card < 10; ++card)
            content.AddElement("r" + std::to_string(card));
    }

    void Seed(std::optional<std::uint64_t> seed) {
        GameSceneTemplate::SceneAdditions additions{TableOptionsStandIn::Join};
        if (seed)
            additions.push_back(GameSceneTemplate::WithRandomSeed(*seed));
        GameSceneTemplate::RegisterScene(
            [this](const TableServices& services, Heart& heart) {
                situations = std::make_shared<FakeSituationFactory>(compendium, services, heart, nullptr);
                return situations;
            },
            additions);
    }

    // What the run's sources give: the dice, the shuffled decks, and the
    // table's own stirring.
    std::string Draws(TabletopManager& manager) {
        std::string drawn;
        for (int roll = 0; roll < 8; ++roll)
            drawn += std::to_string(manager.Services().dice->Rolld100(nullptr)) + " ";
        for (const auto& deck : manager.TheCharacter()->DeckInstances())
            for (const std::string& card : deck->GetCurrentCardsAsList())
                drawn += card + " ";
        return drawn + std::to_string(fw::Random::Range(0, 1 << 30));
    }

    std::string RunWith(std::optional<std::uint64_t> seed) {
        Seed(seed);
        // The compendium is null until the first Start builds it, so later runs only load the
        // scene again on the same content.
        TabletopManager& manager = compendium ? Reload() : Start();
        EXPECT_FALSE(SaveText()) << "each run must begin new";
        return Draws(manager);
    }
};

TEST_F(GameRandomSeedSceneTest, ASeededRunDrawsAsItsRepeatAndUnseededRunsDiffer) {
    const std::string first = RunWith(7);
    EXPECT_EQ(RunWith(7), first);
    EXPECT_NE(RunWith(8), first);
    // The order in which the two arguments run is unspecified, which does no harm as neither run
    // has a seed.
    EXPECT_NE(RunWith(std::nullopt), RunWith(std::nullopt)) << "the player's game stays random";
}

} // namespace
} // namespace kestal::test
