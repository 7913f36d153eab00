// The recipe query on a full-size compendium (4,000 recipes over 30 verbs)
// and string-table lookups, the two content queries the views make most, and
// the ordered map under the importer's pattern of use.

#include "content/compendium/Compendium.h"
#include "content/json/JsonValue.h"
#include "content/language/LanguageTable.h"
#include "framework/Assets.h"
#include "tests/content/FakeGameEntityStorage.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace kestal {
namespace {

constexpr int RecipeCount = 4000;
constexpr int VerbCount = 30;

std::string VerbId(int verb) {
    return "verb" + std::to_string(verb);
}

// Each recipe needs its verb's marker aspect at a level that grows through the
// file, so a situation holding the marker at level n matches the n-th recipe of
// its verb, and one without it matches none after testing every recipe.
Compendium& FullSizeCompendium() {
    static Compendium compendium = [] {
        Compendium built;
        RecipeList recipes;
        for (int i = 0; i < RecipeCount; ++i) {
            auto recipe = std::make_shared<Recipe>();
            recipe->Id = "recipe" + std::to_string(i);
            recipe->ActionId = VerbId(i % VerbCount);
            recipe->Craftable = true;
            recipe->Requirements.Set("marker", std::to_string(RecipeCount - i));
            recipe->TableReqs.Set("lamp", "-1");
            recipes.push_back(recipe);
        }
        built.UpdateRecipes(std::move(recipes));
        return built;
    }();
    return compendium;
}

void Query(benchmark::State& state, int markerLevel) {
    const Compendium& compendium = FullSizeCompendium();
    testing::FakeGameEntityStorage character;
    const AspectsInContext context(
        std::make_shared<const AspectsDictionary>(AspectsDictionary{{"marker", markerLevel}}),
        std::make_shared<const AspectsDictionary>(), std::make_shared<const AspectsDictionary>());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            compendium.GetFirstRecipeForAspectsWithVerb(context, "verb7", character, false));
}

// Worst case: every recipe of the verb is tested and none matches.
void BM_RecipeQueryNoMatch(benchmark::State& state) {
    Query(state, 0);
}
BENCHMARK(BM_RecipeQueryNoMatch);

// Typical: a match about half way down the verb's recipes.
void BM_RecipeQueryTypical(benchmark::State& state) {
    Query(state, RecipeCount / 2);
}
BENCHMARK(BM_RecipeQueryTypical);

// 1,000 lookups against a table of 1,500 strings.
void BM_LanguageTableThousandGets(benchmark::State& state) {
    const test::TempFolder folder("bench-strings");
    const auto root = folder.Path();
    std::filesystem::create_directories(root / "jsonFiles/content");
    {
        std::ofstream csv(root / "jsonFiles/content/strings.csv");
        csv << "id,en,ru,zh-hans,de,jp,es,fr\n";
        for (int i = 0; i < 1500; ++i)
            csv << "UI_TEXT_" << i << ",Text " << i << ",Текст,文本,Text,テキスト,Texto,Texte\n";
    }
    fw::Assets::SetRoot(root);
    LanguageTable::LoadCulture("en");
    std::vector<std::string> ids;
    for (int i = 0; i < 1000; ++i)
        ids.push_back("UI_TEXT_" + std::to_string((i * 7) % 1500));
    for (auto _ : state)
        for (const auto& id : ids)
            benchmark::DoNotOptimize(LanguageTable::Get(id));
}
BENCHMARK(BM_LanguageTableThousandGets);

// A recipe entry as the reader gives it (small), and a content table (large).
JsonMap EntryWithKeys(int keyCount) {
    JsonMap entry;
    for (int i = 0; i < keyCount; ++i)
        entry.Set("key_" + std::to_string(i), JsonValue("value of key " + std::to_string(i)));
    return entry;
}

// The importer takes every key it understands out of an entry and reports
// what is left, so each entry sees one erase per key and then one pass.
void BM_OrderedMapEraseEveryKeyThenIterate(benchmark::State& state) {
    const int keyCount = static_cast<int>(state.range(0));
    const JsonMap prototype = EntryWithKeys(keyCount);
    std::vector<std::string> keys;
    for (const auto& [key, value] : prototype)
        keys.push_back(key);
    // The last key stays, as an unprocessed key would.
    keys.pop_back();
    for (auto _ : state) {
        JsonMap entry = prototype;
        for (const std::string& key : keys)
            entry.Erase(key);
        for (const auto& [key, value] : entry)
            benchmark::DoNotOptimize(key.data());
    }
    state.SetItemsProcessed(state.iterations() * keyCount);
}
BENCHMARK(BM_OrderedMapEraseEveryKeyThenIterate)->Arg(12)->Arg(40)->Arg(2000);

// The copy alone, to read the erase cost off the benchmark above.
void BM_OrderedMapCopy(benchmark::State& state) {
    const JsonMap prototype = EntryWithKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        JsonMap entry = prototype;
        benchmark::DoNotOptimize(entry.size());
    }
}
BENCHMARK(BM_OrderedMapCopy)->Arg(12)->Arg(40)->Arg(2000);

// Lookups by a view of a longer text, as the readers make them.
void BM_OrderedMapFindByView(benchmark::State& state) {
    const int keyCount = static_cast<int>(state.range(0));
    const JsonMap map = EntryWithKeys(keyCount);
    std::vector<std::string> texts;
    for (int i = 0; i < keyCount; ++i)
        texts.push_back("key_" + std::to_string(i) + ": trailing text");
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(map.Find(std::string_view(text).substr(0, text.find(':'))));
    state.SetItemsProcessed(state.iterations() * keyCount);
}
BENCHMARK(BM_OrderedMapFindByView)->Arg(12)->Arg(40)->Arg(2000);

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
