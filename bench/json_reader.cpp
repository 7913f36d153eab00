// Throughput of the lenient JSON reader against common readers, on the
// same bytes of a generated full-size content set; a text with one warning
// against the same text read clean; and the exact reader on hostile texts
// of growing size, whose time should grow only linearly.
//
// The side-by-side benchmarks time every reader in each round, one after
// the other, and report each one's time per round and the ratios, so a
// figure and its peer are measured under the same load. On a busy machine
// run them with --benchmark_repetitions=9 --benchmark_report_aggregates_only
// and read the medians.
#include "content/json/SimpleJsonImporter.h"
#include "framework/Files.h"
#include "tests/support/content/ContentGenerator.h"
#include "tests/support/json/HostileJson.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <simdjson.h>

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

// simdjson reads from a padded copy, made before the clock starts, and
// reuses one parser as it is meant to be used.
class SimdJson {
public:
    explicit SimdJson(const std::vector<const std::string*>& texts) {
        for (const auto* text : texts)
            _padded.emplace_back(*text);
    }
    void ParseAll() {
        for (const auto& text : _padded)
            benchmark::DoNotOptimize(_parser.parse(text).error());
    }

private:
    std::vector<simdjson::padded_string> _padded;
    simdjson::dom::parser _parser;
};

template <typename Work> double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Our reader, RapidJSON and simdjson's tree-building parser on the same
// texts in every round. "vs_rapidjson" and "vs_simdjson" are our speed as a
// multiple of theirs.
void SideBySide(benchmark::State& state, const std::vector<const std::string*>& texts,
                void (*kestal)(const std::string&)) {
    SimdJson simdjson(texts);
    double ours = 0, rapid = 0, simd = 0;
    for (auto _ : state) {
        ours += Seconds([&] {
            for (const auto* text : texts)
                kestal(*text);
        });
        rapid += Seconds([&] {
            for (const auto* text : texts)
                RapidJson(*text);
        });
        simd += Seconds([&] { simdjson.ParseAll(); });
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["kestal_ms"] = 1e3 * ours / rounds;
    state.counters["rapidjson_ms"] = 1e3 * rapid / rounds;
    state.counters["simdjson_ms"] = 1e3 * simd / rounds;
    state.counters["vs_rapidjson"] = rapid / ours;
    state.counters["vs_simdjson"] = simd / ours;
}

void BM_SideBySide_CoreSet(benchmark::State& state) {
    SideBySide(state, CoreTexts(), Kestal);
}
void BM_SideBySide_Overlay(benchmark::State& state) {
    SideBySide(state, OverlayTexts(), KestalLowerKeys);
}

// The largest core file with the comma after one member, a given share of
// the way into the text, taken out: one warning, so the read is refused.
std::string WithOneWarning(const std::string& text, double share) {
    const auto from = static_cast<std::size_t>(share * static_cast<double>(text.size()));
    std::size_t comma = text.find(",\n", from);
    if (comma == std::string::npos)
        comma = text.rfind(",\n", from);
    std::string broken = text;
    broken.erase(comma, 1);
    return broken;
}

// A text with one warning against the same text read clean, in each round.
// "vs_clean" is how many times the clean read's time the refusal takes.
void BM_OneWarning(benchmark::State& state) {
    const std::string& clean = *LargestFile().front();
    const std::string broken = WithOneWarning(clean, static_cast<double>(state.range(0)) / 100.0);
    double cleanSeconds = 0, brokenSeconds = 0;
    std::size_t warnings = 0;
    for (auto _ : state) {
        cleanSeconds += Seconds([&] { Kestal(clean); });
        brokenSeconds += Seconds([&] {
            try {
                Kestal(broken);
            } catch (const SimpleJsonException& e) {
                warnings = e.Warnings().size();
            }
        });
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["clean_us"] = 1e6 * cleanSeconds / rounds;
    state.counters["warned_us"] = 1e6 * brokenSeconds / rounds;
    state.counters["vs_clean"] = brokenSeconds / cleanSeconds;
    state.counters["warnings"] = static_cast<double>(warnings);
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
void BM_SimdJson_CoreSet(benchmark::State& state) {
    SimdJson simdjson(CoreTexts());
    for (auto _ : state)
        simdjson.ParseAll();
    std::size_t bytes = 0;
    for (const auto* text : CoreTexts())
        bytes += text->size();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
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

BENCHMARK(BM_SideBySide_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SideBySide_Overlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneWarning)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kestal_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nlohmann_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJson_CoreSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdJson_CoreSet)->Unit(benchmark::kMillisecond);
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
