// The cost of one heartbeat on a busy table: 50 running situations, each
// holding a few cards, and 500 card stacks on the table; and of advancing
// time by zero, which the paused game does every frame.
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/Log.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/FakeNotifier.h"
#include "tests/support/FakeSituationFactory.h"
#include "tests/support/FakeTabletopManager.h"
#include "tests/support/ScriptedDice.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>

namespace kestal {
namespace {

constexpr int Situations = 50;
constexpr int CardsPerSituation = 4;
constexpr int TableStacks = 500 + Situations * CardsPerSituation; // 500 stay on the table
constexpr int Elements = 40;

// A table built once per benchmark run and torn down with the Registry.
class BusyTable {
public:
    BusyTable() {
        Registry::ResetForTests();
        Registry registry;
        registry.Register<StackManagersCatalogue>(std::make_shared<StackManagersCatalogue>());
        registry.Register<SituationsCatalogue>(std::make_shared<SituationsCatalogue>());
        registry.Register<IDice>(std::make_shared<test::ScriptedDice>());
        registry.Register<INotifier>(std::make_shared<test::FakeNotifier>());

        test::CompendiumBuilder content;
        for (const char* aspect : {"lore", "heat", "shade", "edge", "moth", "salt"})
            content.AddAspect(aspect);
        for (int i = 0; i < Elements; ++i)
            content.AddElement(
                "card" + std::to_string(i),
                {{"lore", 1 + i % 3}, {i % 2 ? "heat" : "shade", 2}, {"edge", i % 5}, {"salt", 1}});
        for (int i = 0; i < Situations; ++i) {
            content.AddVerb("verb" + std::to_string(i));
            Recipe& recipe = content.AddRecipe("long" + std::to_string(i), "verb" + std::to_string(i));
            recipe.Warmup = 1000000;
            recipe.Requirements = {{"lore", "1"}};
        }
        compendium = content.Build();
        registry.Register<ICompendium>(compendium);

        table = std::make_shared<test::FakeTabletopManager>(compendium);
        registry.Register<ITabletopManager>(table);
        auto character = std::make_shared<Character>(nullptr);
        registry.Register<Character>(character);
        factory = std::make_unique<test::FakeSituationFactory>(compendium, character, *heart,
                                                               &table->TableStacks());

        for (int i = 0; i < TableStacks; ++i) {
            auto stack = table->Table().ProvisionElementStack("card" + std::to_string(i % Elements),
                                                              1 + i % 4, Source::Fresh(), "");
            table->TableStacks().AcceptStack(stack, Context(Context::ActionSource::Unknown));
        }
        const ElementStacks onTable = table->TableStacks().GetStacks();
        for (int i = 0; i < Situations; ++i) {
            auto situation = factory->CreateSituation(
                SituationCreationCommand(compendium->GetVerbById("verb" + std::to_string(i)),
                                         compendium->GetRecipeById("long" + std::to_string(i)),
                                         SituationState::FreshlyStarted),
                std::nullopt);
            ElementStacks cards;
            for (int c = 0; c < CardsPerSituation; ++c)
                cards.push_back(onTable[static_cast<std::size_t>(i * CardsPerSituation + c)]);
            situation->StoreStacks(cards);
        }
        heart->Beat(); // every situation has begun
    }

    ~BusyTable() {
        factory.reset();
        Registry::ResetForTests();
    }

    std::shared_ptr<Heart> heart = std::make_shared<Heart>();

private:
    std::shared_ptr<Compendium> compendium;
    std::shared_ptr<test::FakeTabletopManager> table;
    std::unique_ptr<test::FakeSituationFactory> factory;
};

void BM_BeatWithFiftySituations(benchmark::State& state) {
    fw::ScopedLogCapture quiet;
    BusyTable table;
    for (auto _ : state)
        table.heart->Beat();
}
BENCHMARK(BM_BeatWithFiftySituations)->Unit(benchmark::kMicrosecond);

void BM_AdvanceTimeByZeroWhilePaused(benchmark::State& state) {
    fw::ScopedLogCapture quiet;
    BusyTable table;
    table.heart->StopBeating();
    for (auto _ : state)
        table.heart->AdvanceTime(0);
}
BENCHMARK(BM_AdvanceTimeByZeroWhilePaused)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
