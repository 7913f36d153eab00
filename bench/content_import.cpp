// The whole content import on a generated full-size content set: at once,
// with and without a culture's overlay, against the bare parse of the same
// files (side by side in every round: on a busy machine run with
// --benchmark_repetitions=9 --benchmark_report_aggregates_only and read the
// medians); its peak memory; and the longest single step of the import
// spread across frames.
#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/json/SimpleJsonImporter.h"
#include "framework/Assets.h"
#include "framework/Time.h"
#include "tests/support/TempFolder.h"
#include "tests/support/content/ContentGenerator.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>

namespace kestal {
namespace {

// Writes the generated set once into a temporary resource root, removed at exit.
class GeneratedResources {
public:
    GeneratedResources() : _files(ContentGenerator::Generate()) {
        ContentGenerator::WriteTo(_files, _root.Path());
        fw::Assets::SetRoot(_root.Path());
    }

    const std::vector<ContentGenerator::File>& Files() const { return _files; }

private:
    test::TempFolder _root{"bench-content"};
    std::vector<ContentGenerator::File> _files;
};

const GeneratedResources& Resources() {
    static const GeneratedResources resources;
    return resources;
}

std::size_t CoreBytes() {
    return ContentGenerator::TotalBytes(Resources().Files(), "jsonFiles/content/core/");
}

// The same bytes the import reads, parsed as it parses them (overlay keys
// lower-cased), so the import's own work is the difference.
void BareParse(benchmark::State& state, bool withOverlay) {
    const auto& files = Resources().Files();
    for (auto _ : state)
        for (const auto& file : files) {
            if (file.path.starts_with("jsonFiles/content/core/"))
                benchmark::DoNotOptimize(SimpleJsonImporter::Import(file.text, false));
            else if (withOverlay && file.path.starts_with("jsonFiles/content/core_ru/"))
                benchmark::DoNotOptimize(SimpleJsonImporter::Import(file.text, true));
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * CoreBytes()));
}

void BM_BareParseOfTheCoreFiles(benchmark::State& state) {
    BareParse(state, false);
}

void BM_BareParseOfTheCoreAndOverlayFiles(benchmark::State& state) {
    BareParse(state, true);
}

void Populate(benchmark::State& state, const std::string& culture, Compendium& compendium) {
    const auto messages = ContentImporter(culture).PopulateCompendium(compendium);
    if (compendium.HasImportProblems())
        state.SkipWithError(messages.front().Description.c_str());
}

void Populate(benchmark::State& state, const std::string& culture) {
    Compendium compendium;
    Populate(state, culture, compendium);
}

// The game keeps the compendium it imports, so throwing it away again is
// left out of the time (the import's own JSON trees are freed inside it).
void BM_PopulateCompendium(benchmark::State& state, const std::string& culture) {
    Resources();
    for (auto _ : state) {
        auto compendium = std::make_unique<Compendium>();
        Populate(state, culture, *compendium);
        state.PauseTiming();
        compendium.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * CoreBytes()));
}

// The thread's own processor time, so that a round in which the machine's
// other work takes the core away counts only what the round itself did.
template <typename Work> double Seconds(Work work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + 1e-9 * static_cast<double>(time.tv_nsec);
    };
    const double start = now();
    work();
    return now() - start;
}

// The bare parse of the files and the whole import in every round, so the
// ratio "vs_parse" (the import's time as a multiple of the parse's) is
// measured under one load on the machine.
void BM_ImportBesideBareParse(benchmark::State& state, const std::string& culture) {
    Resources();
    const bool withOverlay = culture != "en";
    double parseSeconds = 0, importSeconds = 0;
    for (auto _ : state) {
        parseSeconds += Seconds([&] {
            for (const auto& file : Resources().Files()) {
                if (file.path.starts_with("jsonFiles/content/core/"))
                    benchmark::DoNotOptimize(SimpleJsonImporter::Import(file.text, false));
                else if (withOverlay && file.path.starts_with("jsonFiles/content/core_ru/"))
                    benchmark::DoNotOptimize(SimpleJsonImporter::Import(file.text, true));
            }
        });
        auto compendium = std::make_unique<Compendium>();
        importSeconds += Seconds([&] { Populate(state, culture, *compendium); });
        state.PauseTiming();
        compendium.reset();
        state.ResumeTiming();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = 1e3 * parseSeconds / rounds;
    state.counters["import_ms"] = 1e3 * importSeconds / rounds;
    state.counters["vs_parse"] = importSeconds / parseSeconds;
}

// A field of /proc/self/status in kilobytes, such as "VmRSS" or "VmHWM".
long StatusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

// The memory at its fullest during one import, above what the process held
// before it, counting the compendium it leaves. Freed memory goes back to the
// system and the high-water mark is reset first, so the figure is free of
// what earlier benchmarks used.
void BM_PeakMemoryOfPopulateCompendium(benchmark::State& state, const std::string& culture) {
    Resources();
    long growthKilobytes = 0;
    for (auto _ : state) {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKilobytes("VmRSS");
        Populate(state, culture);
        growthKilobytes = StatusKilobytes("VmHWM") - before;
    }
    state.counters["peakGrowthMB"] = static_cast<double>(growthKilobytes) / 1024.0;
}

// Frames as the menu would run them, each timed; the counter is the
// longest one, which is the hitch a player could see.
void BM_PopulateCompendiumAsync(benchmark::State& state) {
    Resources();
    double longestMs = 0;
    double frames = 0;
    for (auto _ : state) {
        fw::Time::ResetForTests();
        fw::TaskHost host;
        Compendium compendium;
        ContentImporter importer("ru");
        const auto task = host.Run(importer.PopulateCompendiumAsync(compendium, host));
        frames = 0;
        while (!task.Done()) {
            fw::Time::Advance(1.0 / 60.0);
            const auto start = std::chrono::steady_clock::now();
            host.Resume();
            const std::chrono::duration<double, std::milli> step = std::chrono::steady_clock::now() - start;
            longestMs = std::max(longestMs, step.count());
            ++frames;
        }
    }
    state.counters["longestStepMs"] = longestMs;
    state.counters["frames"] = frames;
}

BENCHMARK(BM_BareParseOfTheCoreFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParseOfTheCoreAndOverlayFiles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PopulateCompendium, NoOverlay, std::string("en"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PopulateCompendium, OverlayRu, std::string("ru"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportBesideBareParse, NoOverlay, std::string("en"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportBesideBareParse, OverlayRu, std::string("ru"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemoryOfPopulateCompendium, NoOverlay, std::string("en"))->Iterations(1);
BENCHMARK_CAPTURE(BM_PeakMemoryOfPopulateCompendium, OverlayRu, std::string("ru"))->Iterations(1);
BENCHMARK(BM_PopulateCompendiumAsync)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
