// Saving and loading a late-run game: cards on the table (the argument: 300
// for a late run, 1000 for a crowded one), 30 situations holding cards,
// results and notes, 20 decks of 40 cards.
//
// Goals: the main thread's share of a save (building the maps and the text;
// the file is written by a worker) at most 1 ms at 300 cards and 3 ms at
// 1000, growing linearly; the whole load onto a table at most 1.5 times the
// save; the text under 10% of 3 MB (the "file_kb" counter). The
// side-by-side benchmark times a save and a load in every round, in the main
// thread's processor time, so the ratio is measured under one load on the
// machine: on a busy machine run it with --benchmark_repetitions=9
// --benchmark_report_aggregates_only and read the medians.
//
// The scene-level benchmark loads the same save into the whole game scene
// (the game's own situations, tokens on the table and windows on their
// level, on the headless renderer) beside the scene's save of the loaded
// board: the manager's whole LoadGame (reading the file, choosing and
// checking the copy, clearing the board and building the saved one, its
// windows and its notice) against the save's main-thread share. Goal: the
// load of a 300-card save under twice its save.
#include "content/json/SimpleJsonImporter.h"
#include "content/model/MetaInfo.h"
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/SituationsCatalogue.h"
#include "framework/Analytics.h"
#include "framework/Assets.h"
#include "framework/Files.h"
#include "framework/JsonWriter.h"
#include "framework/Log.h"
#include "framework/PersistentData.h"
#include "game/GameSceneTemplate.h"
#include "game/SaveBlockers.h"
#include "game/TabletopManager.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"
#include "saves/GameSaveManager.h"
#include "saves/SavedGameReader.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/StaticServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/saves/LateRunTable.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>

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

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The main thread's processor time for the work: on a machine shared with
// other work the wall clock counts the time the thread waited for a core.
template <typename Work> double Seconds(Work work) {
    const double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
}

// The seconds a save and a load took over all rounds, as each round's
// milliseconds and their ratio.
void ReportSideBySide(benchmark::State& state, double save, double load) {
    const double rounds = static_cast<double>(state.iterations());
    state.counters["save_ms"] = 1e3 * save / rounds;
    state.counters["load_ms"] = 1e3 * load / rounds;
    state.counters["load_vs_save"] = load / save;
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
    ReportSideBySide(state, save, load);
}
BENCHMARK(BM_SaveAndLoadSideBySide)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The game scene started on the late-run save of the given size, written
// to a fresh data folder, with the autosave off.
class LoadedScene {
public:
    explicit LoadedScene(int tableStacks) {
        const auto compendium = LateRunTable::Content();
        const std::string text = LateRunSaveText(compendium, tableStacks);
        test::ResetStaticServices();
        SaveBlockers::ResetForTests();
        DraggableToken::ResetForTests();
        _driver.emplace();
        fw::PersistentData::SetFolder(_folder.Path());
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
        if (!fw::WriteFileAtomically(GameSaveManager::GetGameSaveLocation(0), text))
            throw std::runtime_error("the late-run save could not be written");
        Registry().Register<ICompendium>(compendium);
        _manager = GameSceneTemplate::Build(GameSceneTemplate::SituationsFromTemplates());
        _manager->SetAutosaveInterval(ITabletopManager::AutosaveIntervalOff);
        _driver->Frames(2);
    }
    ~LoadedScene() {
        _driver.reset();
        test::ResetStaticServices();
        SaveBlockers::ResetForTests();
        DraggableToken::ResetForTests();
    }

    TabletopManager& Manager() const { return *_manager; }
    std::size_t CardsOnTable() const {
        return _manager->tabletop->GetElementStacksManager().GetStacks().size();
    }
    // Lets the cards a load retired leave, as a frame does.
    void Frame() { _driver->Frames(1); }

    // What a save does on the main thread.
    std::string SaveText() const {
        const Registry registry;
        const ElementStackList stacks = _manager->tabletop->GetElementStacksManager().GetStacks();
        const auto situations = registry.Retrieve<SituationsCatalogue>()->GetRegisteredSituations();
        const std::shared_ptr<Character> character = registry.Retrieve<Character>();
        std::optional<SaveTree> tree =
            GameDataExporter().GetSaveHashTable(*registry.Retrieve<MetaInfo>(), character.get(), &stacks,
                                                &situations, &character->DeckInstances());
        if (!tree)
            throw std::logic_error("the loaded board was judged too broken to save");
        return fw::JsonWriter::Write(*tree);
    }

private:
    test::TempFolder _folder{"scene-load-bench"};
    std::optional<test::SceneDriver> _driver;
    TabletopManager* _manager = nullptr;
};

void BM_SceneLoadBesideItsSave(benchmark::State& state) {
    fw::ScopedLogCapture log;
    fw::ScopedAnalyticsCapture analytics;
    LoadedScene scene(static_cast<int>(state.range(0)));
    if (scene.CardsOnTable() == 0) {
        state.SkipWithError("the scene did not load the save");
        return;
    }
    double save = 0, load = 0;
    for (auto _ : state) {
        save += Seconds([&] { benchmark::DoNotOptimize(scene.SaveText()); });
        load += Seconds([&] { scene.Manager().LoadGame(0); });
        state.PauseTiming();
        scene.Frame();
        state.ResumeTiming();
    }
    ReportSideBySide(state, save, load);
    state.counters["cards_on_table"] = static_cast<double>(scene.CardsOnTable());
}
BENCHMARK(BM_SceneLoadBesideItsSave)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
