// Throughput of the lenient JSON reader against two common readers, on the
// same bytes of a generated full-size content set; and the exact reader on
// hostile texts of growing size, whose time should grow only linearly.
#include "content/json/SimpleJsonImporter.h"
#include "framework/Files.h"
#include "tests/support/content/ContentGenerator.h"
#include "tests/support/json/HostileJson.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

namespace kestal {
namespace {

const std::vector<ContentGenerator::File>& Files() {
    static const auto files = ContentGenerator::Generate();
    return files;
}

std::vector<const std::string*> Texts(const std::string& prefix) {
    std::vector<const std::string*> texts;
    for (const auto& file : Files())
        if (file.path.starts_with(prefix))
            texts.push_back(&file.text);
    return texts;
}

const std::vector<const std::string*>& CoreTexts() {
    static const auto texts = Texts("jsonFiles/content/core/");
    return texts;
}

const std::vector<const std::string*>& OverlayTexts() {
    static const auto texts = Texts("jsonFiles/content/core_ru/");
    return texts;
}

const std::vector<const std::string*>& LargestFile() {
    static const std::vector<const std::string*> largest{
        *std::max_element(CoreTexts().begin(), CoreTexts().end(),
                          [](const auto* left, const auto* right) { return left->size() < right->size(); })};
    return largest;
}

template <typename Parse>
void ParseAll(benchmark::State& state, const std::vector<const std::string*>& texts, Parse parse) {
    std::size_t bytes = 0;
    for (const auto* text : texts)
        bytes += text->size();
    for (auto _ : state)
        for (const auto* text : texts)
            parse(*text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void Kestal(const std::string& text) {
    benchmark::DoNotOptimize(SimpleJsonImporter::Import(text, false));
}
void KestalLowerKeys(const std::string& text) {
    benchmark::DoNotOptimize(SimpleJsonImporter::Import(text, true));
}
void Nlohmann(const std::string& text) {
    benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
void RapidJson(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document.HasParseError());
}

void BM_Kestal_CoreSet(benchmark::State& state) {
    ParseAll(state, CoreTexts(), Kestal);
}
void BM_Nlohmann_CoreSet(benchmark::State& state) {
    ParseAll(state, CoreTexts(), Nlohmann);
}
void BM_RapidJson_CoreSet(benchmark::State& state) {
    ParseAll(state, CoreTexts(), RapidJson);
}
void BM_Kestal_Overlay(benchmark::State& state) {
    ParseAll(state, OverlayTexts(), KestalLowerKeys);
}
void BM_Nlohmann_Overlay(benchmark::State& state) {
    ParseAll(state, OverlayTexts(), Nlohmann);
}
void BM_RapidJson_Overlay(benchmark::State& state) {
    ParseAll(state, OverlayTexts(), RapidJson);
}
void BM_Kestal_LargestFile(benchmark::State& state) {
    ParseAll(state, LargestFile(), Kestal);
}
void BM_Nlohmann_LargestFile(benchmark::State& state) {
    ParseAll(state, LargestFile(), Nlohmann);
}
void BM_RapidJson_LargestFile(benchmark::State& state) {
    ParseAll(state, LargestFile(), RapidJson);
}

// Every read of a hostile text falls to the exact reader and ends in a
// refusal with its warnings.
template <typename Parse> void ParseHostile(benchmark::State& state, const std::string& text, Parse parse) {
    for (auto _ : state) {
        try {
            parse(text);
        } catch (const std::exception& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

// Stray quotes across many unclosed braces, repeated 1 to 64 times.
void BM_Kestal_HostileText(benchmark::State& state) {
    const std::string sample = fw::ReadAllText(std::string(KESTAL_SOURCE_DIR) +
                                               "/fuzz/corpus/unclosed_brackets_and_stray_quotes.json")
                                   .value_or("");
    std::string text;
    for (std::int64_t copy = 0; copy < state.range(0); ++copy)
        text += sample;
    ParseHostile(state, text, Kestal);
}

// Nested reads that run past their brackets, 20 to 200 levels: 182 bytes
// once took 0.2 s and every 9 bytes more doubled it.
void BM_Kestal_NestedReadsPastTheirBrackets(benchmark::State& state) {
    ParseHostile(state, test::NestedReadsPastTheirBrackets(static_cast<int>(state.range(0))), Kestal);
}
void BM_RapidJson_NestedReadsPastTheirBrackets(benchmark::State& state) {
    ParseHostile(state, test::NestedReadsPastTheirBrackets(static_cast<int>(state.range(0))), RapidJson);
}

BENCHMARK(BM_Kestal_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nlohmann_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJson_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kestal_Overlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nlohmann_Overlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJson_Overlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kestal_LargestFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nlohmann_LargestFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidJson_LargestFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kestal_HostileText)->RangeMultiplier(8)->Range(1, 64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kestal_NestedReadsPastTheirBrackets)->Arg(20)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidJson_NestedReadsPastTheirBrackets)
    ->Arg(20)
    ->Arg(40)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
