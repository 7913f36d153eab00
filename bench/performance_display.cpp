// The frame-rate and memory display's refresh, which runs every frame while
// it is shown: ours writes its ten numbers into buffers of its own, against
// the peer that prepares the 101,002 texts of every value up front and
// looks them up. Both read the memory figures each frame.
#include "framework/App.h"
#include "framework/GameObject.h"
#include "framework/MemoryUsage.h"
#include "platform/support/profiling/PerformanceAnalyzer.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace kestal {
namespace {

// Compares two ways of getting the display's texts for one frame. BM_DisplayRefresh drives the
// real PerformanceAnalyzer, sampling and then reading its texts in each round. The peer's cost is
// split: BM_PreparedTextsBuild times filling the tables of PreparedTexts, while
// BM_PreparedTextsRefresh fills them before its loop, so its rounds time the memory read and the
// lookups.
constexpr float Frame = 1.0f / 60;

void BM_DisplayRefresh(benchmark::State& state) {
    auto* analyzer = fw::GameObject::Create("Profiler")->AddComponent<PerformanceAnalyzer>();
    for (auto _ : state) {
        analyzer->Sample(Frame);
        benchmark::DoNotOptimize(analyzer->Texts());
    }
    fw::App::ResetForTests();
}
BENCHMARK(BM_DisplayRefresh);

// The peer: every text made once, at start.
struct PreparedTexts {
    std::vector<std::string> integers;
    std::vector<std::string> tenths;

    PreparedTexts() {
        for (int i = 0; i < PerformanceAnalyzer::MAXIMUM_INTEGER; ++i)
            integers.push_back(std::to_string(i));
        // Pushed after the loop so that it lands at index MAXIMUM_INTEGER, the highest index the
        // clamp in Integer can give.
        integers.push_back(std::to_string(PerformanceAnalyzer::MAXIMUM_INTEGER) + "+");
        for (int i = 0; i < PerformanceAnalyzer::MAXIMUM_FLOAT; ++i)
            tenths.push_back(std::to_string(i / 10) + "." + std::to_string(i % 10));
        tenths.push_back(std::to_string(PerformanceAnalyzer::MAXIMUM_FLOAT) + "+");
    }
    // The reference points into the table, so it is good only while this PreparedTexts lives.
    const std::string& Integer(int value) const {
        return integers[std::clamp(value, 0, PerformanceAnalyzer::MAXIMUM_INTEGER)];
    }
    // Cuts down to the tenth instead of rounding: 16.68 gives index 166 and the text "16.6".
    // Negative values give entry 0, and so does NaN, which fails both comparisons.
    const std::string& Tenths(float value) const {
        const double index = std::floor(static_cast<double>(value) * 10);
        // The range is checked while the index is still a double, because converting one too large
        // for int is undefined.
        return tenths[index >= PerformanceAnalyzer::MAXIMUM_FLOAT ? PerformanceAnalyzer::MAXIMUM_FLOAT
                      : index > 0                                 ? static_cast<int>(index)
                                                                  : 0];
    }
};

void BM_PreparedTextsBuild(benchmark::State& state) {
    for (auto _ : state) {
        // Destroyed at the end of each round, so the time includes freeing the strings.
        PreparedTexts texts;
        benchmark::DoNotOptimize(texts.tenths.data());
    }
}
BENCHMARK(BM_PreparedTextsBuild)->Unit(benchmark::kMillisecond);

void BM_PreparedTextsRefresh(benchmark::State& state) {
    const PreparedTexts texts;
    // A factor for bytes, not a size: 52,428,800 bytes times it give 50, shown as "50.0".
    constexpr float MiB = 1.0f / (1024 * 1024);
    float frameTime = 16.6f;
    for (auto _ : state) {
        const fw::MemoryUsage memory = fw::MemoryUsage::Read();
        const std::array<const std::string*, 10> shown = {
            &texts.Integer(60),
            &texts.Tenths(frameTime),
            &texts.Tenths(60),
            &texts.Tenths(frameTime),
            &texts.Tenths(static_cast<float>(memory.heapReserved) * MiB),
            &texts.Tenths(static_cast<float>(memory.heapInUse) * MiB),
            &texts.Tenths(0),
            &texts.Tenths(static_cast<float>(memory.heapInUse) * MiB),
            &texts.Tenths(static_cast<float>(memory.resident) * MiB),
            &texts.Tenths(static_cast<float>(memory.heapFree) * MiB),
        };
        benchmark::DoNotOptimize(shown);
        // Moves the lookup on to another tenth about once in 100 rounds.
        frameTime += 0.001f;
    }
}
BENCHMARK(BM_PreparedTextsRefresh);

} // namespace
} // namespace kestal

BENCHMARK_MAIN();
