// The frame loop's own cost: every phase of App::RunFrame over a scene of
// idle components, with no rendering. Reported per frame.
#include "framework/App.h"
#include "framework/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestal::fw;

class Idle : public Component {
public:
    void OnUpdate() override {}
    void OnLateUpdate() override {}
};

// Cards of a table: a few hundred parents with children, as a scene has.
void BuildIdleScene(int components) {
    constexpr int childrenPerParent = 10;
    for (int made = 0; made < components;) {
        auto* parent = GameObject::Create("Stack");
        parent->AddComponent<Idle>();
        ++made;
        for (int i = 0; i < childrenPerParent && made < components; ++i, ++made)
            GameObject::Create("Card", parent)->AddComponent<Idle>();
    }
}

void BM_FrameLoopIdleComponents(benchmark::State& state) {
    App::ResetForTests();
    BuildIdleScene(static_cast<int>(state.range(0)));
    App::RunFrame(1.0 / 60); // the start phase
    for (auto _ : state)
        App::RunFrame(1.0 / 60);
    state.counters["components"] = static_cast<double>(state.range(0));
    App::ResetForTests();
}

BENCHMARK(BM_FrameLoopIdleComponents)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
