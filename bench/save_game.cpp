// Saving and loading a late-run game: 300 cards on the table, 30 situations
// holding cards, results and notes, 20 decks of 40 cards.
//
// Goals: the main thread's share of a save (building the maps and the text;
// the file is written by a worker) under 25% of a 60 fps frame, 4.2 ms;
// loading at most twice the save; the text under 10% of 3 MB (the "file_kb"
// counter).
#include "content/json/SimpleJsonImporter.h"
#include "content/model/MetaInfo.h"
#include "content/services/Registry.h"
#include "engine/DeckInstance.h"
#include "engine/SeededRandomSource.h"
#include "engine/SituationController.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/Analytics.h"
#include "framework/JsonWriter.h"
#include "framework/Log.h"
#include "framework/PersistentData.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"
#include "saves/SavedGameReader.h"
#include "seams/Notification.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/HeadlessTable.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace kestal;

constexpr int TableStacks = 300;
constexpr int Situations = 30;
constexpr int Decks = 20;
constexpr int CardsPerDeck = 40;
constexpr int Elements = 120;

std::string ElementId(int index) {
    return "element_" + std::to_string(index % Elements);
}

std::shared_ptr<Compendium> LateRunContent() {
    test::CompendiumBuilder content;
    for (const char* aspect : {"lore", "edge", "heart", "moth", "winter", "inked"})
        content.AddAspect(aspect);
    for (int n = 0; n < Elements; ++n) {
        Element& element = content.AddElement(ElementId(n), {{"lore", n % 5 + 1}, {"edge", n % 3}});
        element.Label = "A card of the late run, number " + std::to_string(n);
        if (n % 10 == 0)
            element.Lifetime = 120;
    }
    for (int d = 0; d < Decks; ++d) {
        std::vector<std::string> cards;
        for (int c = 0; c < CardsPerDeck; ++c)
            cards.push_back(ElementId(d * 7 + c));
        content.AddDeck("deck_" + std::to_string(d), cards);
    }
    content.AddVerb("study").SetPrimarySlotSpecification(std::make_shared<SlotSpecification>("primary"));
    Recipe& study = content.AddRecipe("study_a", "study");
    study.Warmup = 60;
    study.Label = "Reading late into the night";
    study.SlotSpecifications.push_back(std::make_shared<SlotSpecification>("ongoing"));
    content.AddLegacy("L1").StartingVerbId = "study";
    return content.Build();
}

// The services a table registers on, fresh for each table.
void RegisterServices(const std::shared_ptr<Compendium>& compendium) {
    Registry::ResetForTests();
    Registry registry;
    registry.Register<ICompendium>(compendium);
    registry.Register<StackManagersCatalogue>(std::make_shared<StackManagersCatalogue>());
    registry.Register<MetaInfo>(std::make_shared<MetaInfo>(VersionNumber("2026.12.a.1")));
}

std::unique_ptr<test::HeadlessTable> LateRunTable(const std::shared_ptr<Compendium>& compendium) {
    RegisterServices(compendium);
    auto table = std::make_unique<test::HeadlessTable>(compendium, compendium->GetLegacyById("L1"));
    table->Register();
    Character& character = *table->character;
    character.SetName("Ilse Varro");
    for (int n = 0; n < 40; ++n)
        character.AddExecutionsToHistory("recipe_" + std::to_string(n), n % 4 + 1);
    for (const auto& spec : compendium->GetAllDeckSpecs()) {
        auto deck = std::make_shared<DeckInstance>(spec, std::make_shared<SeededRandomSource>(5));
        deck->Reset();
        character.DeckInstances().push_back(deck);
    }

    for (int n = 0; n < TableStacks; ++n) {
        auto stack = table->OnTable(ElementId(n * 13), n % 4 + 1);
        if (n % 3 == 0)
            stack->SetMutation("inked", n % 5 + 1, false);
    }
    const auto recipe = compendium->GetRecipeById("study_a");
    for (int s = 0; s < Situations; ++s) {
        if (s % 3 == 0) {
            auto made = table->Situation("study", nullptr, SituationState::Unstarted);
            made.window->Slot(made.window->PrimarySlot(), table->Card(ElementId(s)));
        } else if (s % 3 == 1) {
            auto made = table->Situation("study", recipe, SituationState::FreshlyStarted);
            made.controller->StoreStacks({table->Card(ElementId(s + 1)), table->Card(ElementId(s + 2), 2),
                                          table->Card(ElementId(s + 3))});
        } else {
            auto made = table->Situation("study", nullptr, SituationState::Complete);
            for (int note = 1; note <= 5; ++note)
                made.controller->AddNote(
                    Notification("A note", "The candle gutters; page " + std::to_string(note) + " is done."));
            made.controller->SetOutput({table->Card(ElementId(s + 4)), table->Card(ElementId(s + 5), 3),
                                        table->Card(ElementId(s + 6)), table->Card(ElementId(s + 7))});
        }
    }
    return table;
}

std::optional<SaveTree> Export(test::HeadlessTable& table) {
    const ElementStackList stacks = table.manager->TableStacks().GetStacks();
    const auto situations = table.situations->GetRegisteredSituations();
    return GameDataExporter().GetSaveHashTable(*Registry().Retrieve<MetaInfo>(), table.character.get(),
                                               &stacks, &situations, &table.character->DeckInstances());
}

// Keeps the log and the analytics sink out of what is measured, and the
// log file out of the player's data folder.
struct Quiet {
    Quiet() { fw::PersistentData::SetFolder(folder.Path()); }
    test::TempFolder folder{"save-bench"};
    fw::ScopedLogCapture log;
    fw::ScopedAnalyticsCapture analytics;
};

void BM_SaveOnTheMainThread(benchmark::State& state) {
    Quiet quiet;
    const auto compendium = LateRunContent();
    const auto table = LateRunTable(compendium);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::optional<SaveTree> tree = Export(*table);
        std::string text = fw::JsonWriter::Write(*tree);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_SaveOnTheMainThread)->Unit(benchmark::kMillisecond);

std::string LateRunSaveText(const std::shared_ptr<Compendium>& compendium) {
    const auto played = LateRunTable(compendium);
    return fw::JsonWriter::Write(*Export(*played));
}

// The save layer's own part of a load: reading the text and checking the
// whole save through before anything is rebuilt.
void BM_LoadReadAndCheck(benchmark::State& state) {
    Quiet quiet;
    const auto compendium = LateRunContent();
    const std::string text = LateRunSaveText(compendium);
    for (auto _ : state) {
        const std::optional<JsonMap> save = SimpleJsonImporter::Import(text, false);
        SavedGame game = SavedGameReader::Read(*save);
        benchmark::DoNotOptimize(game);
    }
}
BENCHMARK(BM_LoadReadAndCheck)->Unit(benchmark::kMillisecond);

// The whole load onto the headless table: reading, checking and rebuilding
// every card and situation, the rules setting up each running one.
void BM_LoadOntoHeadlessTable(benchmark::State& state) {
    Quiet quiet;
    const auto compendium = LateRunContent();
    const std::string text = LateRunSaveText(compendium);
    for (auto _ : state) {
        state.PauseTiming();
        RegisterServices(compendium);
        auto table = std::make_unique<test::HeadlessTable>(compendium, compendium->GetLegacyById("L1"));
        table->Register();
        state.ResumeTiming();

        const std::optional<JsonMap> save = SimpleJsonImporter::Import(text, false);
        GameDataImporter(compendium)
            .ImportSavedGameToState(table->manager->Table(), *table->character, *save);

        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadOntoHeadlessTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
