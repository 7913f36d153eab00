// Throughput of the lenient JSON reader against two common readers, on the
// same bytes of a generated full-size content set; and the exact reader on a
// hostile text repeated 1 to 64 times, whose time should grow only linearly.
#include "content/json/SimpleJsonImporter.h"
#include "tests/support/content/ContentGenerator.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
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

// Stray quotes across many unclosed braces: every read falls to the exact
// reader and ends in a refusal with its warnings.
void BM_Kestal_HostileText(benchmark::State& state) {
    std::ifstream file(std::string(KESTAL_SOURCE_DIR) +
                           "/fuzz/corpus/unclosed_brackets_and_stray_quotes.json",
                       std::ios::binary);
    const std::string sample{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string text;
    for (std::int64_t copy = 0; copy < state.range(0); ++copy)
        text += sample;
    for (auto _ : state) {
        try {
            Kestal(text);
        } catch (const SimpleJsonException& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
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

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
