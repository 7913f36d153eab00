// The content reachability check over our shipped content, beside the import
// of the same content that every check of a culture does first.
#include "content/check/ContentReachability.h"
#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "framework/Assets.h"

#include <benchmark/benchmark.h>
#include <string>

namespace kestal {
namespace {

// Imports once, on the first call, and hands out the same compendium from then on. That first call
// also sets the asset root, which the import benchmark depends on.
const Compendium& ShippedContent() {
    static const Compendium compendium = [] {
        fw::Assets::SetRoot(std::string(KESTAL_SOURCE_DIR) + "/resources");
        Compendium imported;
        ContentImporter("en").PopulateCompendium(imported);
        return imported;
    }();
    return compendium;
}

void BM_ImportOfTheShippedContent(benchmark::State& state) {
    // Called for its side effect on the asset root, and to keep the first import out of the timed
    // loop.
    ShippedContent();
    for (auto _ : state) {
        // The compendium dies inside the loop, so freeing it counts in the time.
        Compendium compendium;
        benchmark::DoNotOptimize(ContentImporter("en").PopulateCompendium(compendium));
    }
}

void BM_ReachabilityOfTheShippedContent(benchmark::State& state) {
    const Compendium& compendium = ShippedContent();
    for (auto _ : state) {
        const auto problems = ContentReachability(compendium).FindProblems();
        // A problem turns the run into an error, so a time stands only for content that passes.
        if (!problems.empty())
            state.SkipWithError(problems.front().Description.c_str());
        benchmark::DoNotOptimize(problems);
    }
}

BENCHMARK(BM_ImportOfTheShippedContent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReachabilityOfTheShippedContent)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
