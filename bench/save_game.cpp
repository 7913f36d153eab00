// Saving and loading a late-run game: cards on the table (the argument: 300
// for a late run, 1000 for a crowded one), 30 situations holding cards,
// results and notes, 20 decks of 40 cards.
//
// Goals: the main thread's share of a save (building the maps and the text;
// the file is written by a worker) at most 1 ms at 300 cards and 3 ms at
// 1000, growing linearly; the whole load onto a table at most 1.5 times the
// save; the text under 10% of 3 MB (the "file_kb" counter). The
// side-by-side benchmark times a save and a load in every round, so the
// ratio is measured under one load on the machine: on a busy machine run it
// with --benchmark_repetitions=9 --benchmark_report_aggregates_only and read
// the medians.
#include "content/json/SimpleJsonImporter.h"
#include "framework/Analytics.h"
#include "framework/JsonWriter.h"
#include "framework/Log.h"
#include "framework/PersistentData.h"
#include "saves/GameDataImporter.h"
#include "saves/SavedGameReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/saves/LateRunTable.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace kestal;
using test::LateRunTable;

// Keeps the log and the analytics sink out of what is measured, and the
// log file out of the player's data folder.
struct Quiet {
    Quiet() { fw::PersistentData::SetFolder(folder.Path()); }
    test::TempFolder folder{"save-bench"};
    fw::ScopedLogCapture log;
    fw::ScopedAnalyticsCapture analytics;
};

int TableStacks(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

std::string Save(test::HeadlessTable& table) {
    return fw::JsonWriter::Write(LateRunTable::Export(table));
}

void BM_SaveOnTheMainThread(benchmark::State& state) {
    Quiet quiet;
    const auto compendium = LateRunTable::Content();
    const auto table = LateRunTable::Played(compendium, TableStacks(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Save(*table);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_SaveOnTheMainThread)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

std::string LateRunSaveText(const std::shared_ptr<Compendium>& compendium, int tableStacks) {
    return Save(*LateRunTable::Played(compendium, tableStacks));
}

// The save layer's own part of a load: reading the text and checking the
// whole save through before anything is rebuilt.
void BM_LoadReadAndCheck(benchmark::State& state) {
    Quiet quiet;
    const auto compendium = LateRunTable::Content();
    const std::string text = LateRunSaveText(compendium, TableStacks(state));
    for (auto _ : state) {
        const std::optional<JsonMap> save = SimpleJsonImporter::Import(text, false);
        SavedGame game = SavedGameReader::Read(*save);
        benchmark::DoNotOptimize(game);
    }
}
BENCHMARK(BM_LoadReadAndCheck)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// Reading the text and rebuilding every card and situation on a fresh
// table, the rules setting up each running one.
void Load(const std::shared_ptr<Compendium>& compendium, const std::string& text,
          test::HeadlessTable& table) {
    const std::optional<JsonMap> save = SimpleJsonImporter::Import(text, false);
    GameDataImporter(compendium).ImportSavedGameToState(table.manager->Table(), *table.character, *save);
}

void BM_LoadOntoHeadlessTable(benchmark::State& state) {
    Quiet quiet;
    const auto compendium = LateRunTable::Content();
    const std::string text = LateRunSaveText(compendium, TableStacks(state));
    for (auto _ : state) {
        state.PauseTiming();
        auto table = LateRunTable::Empty(compendium);
        state.ResumeTiming();

        Load(compendium, text, *table);

        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadOntoHeadlessTable)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

template <typename Work> double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A save of the played table and a load of its text onto a fresh one in
// every round; making and dropping the fresh table is left out of both.
void BM_SaveAndLoadSideBySide(benchmark::State& state) {
    Quiet quiet;
    const auto compendium = LateRunTable::Content();
    const std::string text = LateRunSaveText(compendium, TableStacks(state));
    const auto played = LateRunTable::Played(compendium, TableStacks(state));
    double save = 0, load = 0;
    for (auto _ : state) {
        save += Seconds([&] { benchmark::DoNotOptimize(Save(*played)); });
        state.PauseTiming();
        auto table = LateRunTable::Empty(compendium);
        state.ResumeTiming();
        load += Seconds([&] { Load(compendium, text, *table); });
        state.PauseTiming();
        table.reset();
        LateRunTable::RegisterServices(compendium);
        state.ResumeTiming();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["save_ms"] = 1e3 * save / rounds;
    state.counters["load_ms"] = 1e3 * load / rounds;
    state.counters["load_vs_save"] = load / save;
}
BENCHMARK(BM_SaveAndLoadSideBySide)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
