// Throughput of the lenient JSON reader against two common readers, on the
// same bytes of a generated full-size content set.
#include "content/json/SimpleJsonImporter.h"
#include "tests/support/content/ContentGenerator.h"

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
                          [](const auto* a, const auto* b) { return a->size() < b->size(); })};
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

BENCHMARK(BM_Kestal_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nlohmann_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJson_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kestal_Overlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nlohmann_Overlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJson_Overlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kestal_LargestFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nlohmann_LargestFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidJson_LargestFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
