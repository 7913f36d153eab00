// A frame of the whole game scene: the controller, the heart and ten verbs
// (five of them running recipes), the table with N cards of which a fifth
// decay with their timers showing, the status bar counting them, the
// interface canvas over it all. Update (input, the controller's frame, the
// heart's beats, tasks) and render are timed apart on the headless software
// renderer, each frame on its own, and reported as median and 99th
// percentile, running and paused. The situations are the rules without
// their views (those come with the verb tokens and windows).
#include "content/services/Registry.h"
#include "engine/SituationCreationCommand.h"
#include "framework/App.h"
#include "framework/Assets.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/PersistentData.h"
#include "framework/backend/HeadlessBackend.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/UiRect.h"
#include "game/GameSceneTemplate.h"
#include "game/SaveBlockers.h"
#include "game/TabletopManager.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTemplate.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/FakeSituationFactory.h"
#include "tests/support/StaticServices.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace kestal;
using Clock = std::chrono::steady_clock;

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;
constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int Verbs = 10;
constexpr int RunningVerbs = 5;

std::shared_ptr<Compendium> Content() {
    test::CompendiumBuilder content;
    content.AddAspect("heat");
    for (int kind = 0; kind < 8; ++kind)
        content.AddElement("stone" + std::to_string(kind), {{"heat", 1}});
    content.AddElement("ember").Lifetime = 100000;
    content.AddElement("dropzone");
    for (int verb = 0; verb < Verbs; ++verb) {
        const std::string id = "verb" + std::to_string(verb);
        content.AddVerb(id);
        content.AddRecipe(id + "_long", id).Warmup = 100000;
    }
    Legacy& legacy = content.AddLegacy("bench", "", true);
    legacy.StartingVerbId = "verb0";
    return content.Build();
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

// The scene on the headless renderer, with N cards on the table and the
// verbs made, its first frames drawn.
class BenchScene {
public:
    BenchScene(int cards, bool paused) : _backend(ScreenWidth, ScreenHeight) {
        test::ResetStaticServices();
        SaveBlockers::ResetForTests();
        fw::PersistentData::SetFolder(_folder.Path());
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
        fw::Display::SetScreen(ScreenWidth, ScreenHeight);
        fw::Camera::Main()->SetPixelSize(ScreenWidth, ScreenHeight);
        fw::EventSystem::Install();
        _compendium = Content();
        Registry().Register<ICompendium>(_compendium);
        _manager = GameSceneTemplate::Build([this](const TableServices& services, Heart& heart) {
            _situations = std::make_shared<test::FakeSituationFactory>(_compendium, services, heart, nullptr);
            return _situations;
        });
        _backend.Step(FrameSeconds);
        _manager->SetAutosaveInterval(ITabletopManager::AutosaveIntervalOff);
        MakeVerbs();
        PlaceCards(cards);
        _manager->SetPausedState(paused);
        _backend.Steps(3, FrameSeconds);
    }
    ~BenchScene() {
        _situations.reset();
        fw::EventSystem::ResetForTests();
        fw::App::ResetForTests();
        test::ResetStaticServices();
    }

    SDL_Renderer* Renderer() const { return _backend.Renderer(); }

private:
    void MakeVerbs() {
        for (int verb = 1; verb < Verbs; ++verb) {
            const std::string id = "verb" + std::to_string(verb);
            const bool running = verb <= RunningVerbs;
            _situations->CreateSituation(
                SituationCreationCommand(_compendium->GetVerbById(id),
                                         running ? _compendium->GetRecipeById(id + "_long") : nullptr,
                                         running ? SituationState::FreshlyStarted
                                                 : SituationState::Unstarted),
                std::nullopt);
        }
    }
    void PlaceCards(int count) {
        TabletopTokenContainer& table = *_manager->tabletop;
        const int columns = 25;
        for (int card = 0; card < count; ++card) {
            const std::string id = card % 5 == 4 ? "ember" : "stone" + std::to_string(card % 8);
            auto stack = table.ProvisionElementStack(id, 1 + card % 3, Source::Fresh(), "");
            table.GetElementStacksManager().AcceptStack(stack, Context(Context::ActionSource::Loading));
            auto& token = dynamic_cast<ElementStackToken&>(*stack);
            const fw::Vec2 at{-1400.0f + 115.0f * static_cast<float>(card % columns),
                              800.0f - 85.0f * static_cast<float>(card / columns)};
            token.RectTransform().SetAnchoredPosition(at);
            token.lastTablePos = at;
        }
    }

    fw::HeadlessBackend _backend;
    test::TempFolder _folder{"bench-game-scene"};
    std::shared_ptr<Compendium> _compendium;
    std::shared_ptr<test::FakeSituationFactory> _situations;
    TabletopManager* _manager = nullptr;
};

void Render(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 20, 26, 31, 255);
    SDL_RenderClear(renderer);
    fw::App::Render().Emit(renderer);
    SDL_RenderPresent(renderer);
}

void GameSceneFrame(benchmark::State& state, bool paused) {
    BenchScene scene(static_cast<int>(state.range(0)), paused);
    if (!scene.Renderer()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    std::vector<double> update, render;
    for (auto _ : state) {
        const auto start = Clock::now();
        fw::App::SetRenderer(nullptr);
        fw::App::RunFrame(FrameSeconds);
        fw::App::SetRenderer(scene.Renderer());
        const auto updated = Clock::now();
        Render(scene.Renderer());
        const auto end = Clock::now();
        update.push_back(Milliseconds(updated - start));
        render.push_back(Milliseconds(end - updated));
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["update_median_ms"] = Percentile(update, 0.5);
    state.counters["update_p99_ms"] = Percentile(update, 0.99);
    state.counters["render_median_ms"] = Percentile(render, 0.5);
    state.counters["render_p99_ms"] = Percentile(render, 0.99);
    state.counters["cards"] = static_cast<double>(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(50)->Arg(200)->Arg(500)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(GameSceneFrame, running, false)->Apply(Sizes);
BENCHMARK_CAPTURE(GameSceneFrame, paused, true)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
