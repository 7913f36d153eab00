// The cost of one heartbeat on a busy table: 50 running situations, each
// holding a few cards, and 500 card stacks on the table; and of advancing
// time by zero, which the paused game does every frame.
#include "content/services/Registry.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "framework/Log.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/HeadlessTable.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>

namespace kestal {
namespace {

constexpr int Situations = 50;
constexpr int CardsPerSituation = 4;
// The 200 extra stacks (50 × 4) are later handed to the situations, so 700 are made and 500
// remain.
constexpr int TableStacks = 500 + Situations * CardsPerSituation; // 500 stay on the table
constexpr int Elements = 40;

// A table built once per benchmark run and torn down with the Registry.
class BusyTable {
public:
    BusyTable() {
        Registry::ResetForTests();
        Registry().Register<StackManagersCatalogue>(std::make_shared<StackManagersCatalogue>());

        test::CompendiumBuilder content;
        for (const char* aspect : {"lore", "heat", "shade", "edge", "moth", "salt"})
            content.AddAspect(aspect);
        // Odd cards carry heat and even ones shade, so card7 has lore 2, heat 2, edge 2 and salt
        // 1. Lore runs from 1 to 3 and is never zero.
        for (int i = 0; i < Elements; ++i)
            content.AddElement(
                "card" + std::to_string(i),
                {{"lore", 1 + i % 3}, {i % 2 ? "heat" : "shade", 2}, {"edge", i % 5}, {"salt", 1}});
        for (int i = 0; i < Situations; ++i) {
            content.AddVerb("verb" + std::to_string(i));
            Recipe& recipe = content.AddRecipe("long" + std::to_string(i), "verb" + std::to_string(i));
            // A very long warmup, so that the same recipes keep running from one timed beat to the
            // next.
            recipe.Warmup = 1000000;
            // Any one of the cards meets this, since each has at least 1 lore.
            recipe.Requirements = {{"lore", "1"}};
        }
        auto compendium = content.Build();
        Registry().Register<ICompendium>(compendium);
        table = std::make_unique<test::HeadlessTable>(compendium, nullptr);
        table->Register();

        for (int i = 0; i < TableStacks; ++i)
            table->OnTable("card" + std::to_string(i % Elements), 1 + i % 4);
        // Held as a local list, so the indices below stay put while stacks are moved off the
        // table. Situation 3 takes entries 12 to 15 and the last one 196 to 199; the list must
        // hold at least those 200.
        const ElementStacks onTable = table->manager->TableStacks().GetStacks();
        for (int i = 0; i < Situations; ++i) {
            auto situation = table->factory->CreateSituation(
                SituationCreationCommand(compendium->GetVerbById("verb" + std::to_string(i)),
                                         compendium->GetRecipeById("long" + std::to_string(i)),
                                         SituationState::FreshlyStarted),
                std::nullopt);
            ElementStacks cards;
            for (int c = 0; c < CardsPerSituation; ++c)
                cards.push_back(onTable[static_cast<std::size_t>(i * CardsPerSituation + c)]);
            situation->StoreStacks(cards);
        }
        // Done here, outside the timed loops, so the work of starting is not measured.
        TableHeart().Beat(); // every situation has begun
    }

    ~BusyTable() {
        // Members are destroyed only after this body ends, so without the explicit reset the table
        // would outlive the Registry's contents it was registered with.
        table.reset();
        Registry::ResetForTests();
    }

    Heart& TableHeart() { return *table->heart; }

private:
    std::unique_ptr<test::HeadlessTable> table;
};

void BM_BeatWithFiftySituations(benchmark::State& state) {
    // Declared before the table and so destroyed after it: the capture spans the table's building
    // and teardown as well as the beats.
    fw::ScopedLogCapture quiet;
    BusyTable table;
    for (auto _ : state)
        table.TableHeart().Beat();
}
BENCHMARK(BM_BeatWithFiftySituations)->Unit(benchmark::kMicrosecond);

void BM_AdvanceTimeByZeroWhilePaused(benchmark::State& state) {
    fw::ScopedLogCapture quiet;
    BusyTable table;
    // Stopped once before timing; the loop then calls AdvanceTime itself, with no time to pass on.
    table.TableHeart().StopBeating();
    for (auto _ : state)
        table.TableHeart().AdvanceTime(0);
}
BENCHMARK(BM_AdvanceTimeByZeroWhilePaused)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
