// A frame of the whole game scene: the controller, the heart and ten verbs
// (five of them running recipes) with their tokens and windows, the table
// with N cards of which a fifth decay with their timers showing, the status
// bar counting them, the interface canvas over it all. Update (input, the
// controller's frame, the heart's beats, tasks) and render are timed apart
// on the headless software renderer, each frame on its own, and reported as
// median and 99th percentile: running, paused, and mid-drag (a card held and
// moved over the table, one window open, its twins, the tokens that take it
// and the open window's slot glowing). Goal: update p99 under 4 ms at 500
// cards.
//
// The allocations of a load of a 300-card save and of "Stack Cards" on 300
// single cards are counted by the global operator new below ("allocations"),
// beside the stack-change notices they send ("stack_notices"): a notice
// should cost no allocation of its own.
#include "content/language/LanguageManager.h"
#include "content/model/SlotSpecification.h"
#include "content/services/Registry.h"
#include "engine/IStacksChangeSubscriber.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/App.h"
#include "framework/Assets.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/InputEvent.h"
#include "framework/PersistentData.h"
#include "framework/backend/HeadlessBackend.h"
#include "framework/gfx/Camera.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/UiRect.h"
#include "game/GameSceneTemplate.h"
#include "game/SaveBlockers.h"
#include "game/TabletopManager.h"
#include "saves/GameSaveManager.h"
#include "seams/ISituationFactory.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTemplate.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/StaticServices.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

std::atomic<long long> allocations{0};

} // namespace

// Every allocation of the program is counted; the benchmarks read the count
// around the work they measure. The replaced pair hands memory to malloc and
// free; once the optimiser inlines them, GCC takes each free for one of
// memory from the standard new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

using namespace kestal;
using Clock = std::chrono::steady_clock;
using fw::InputEvent;
using fw::InputEventType;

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
    // A save of many situations and no deck is refused as broken.
    content.AddDeck("omens", {"stone0", "stone1"});
    Legacy& legacy = content.AddLegacy("bench", "", true);
    legacy.StartingVerbId = "verb0";
    std::shared_ptr<Compendium> built = content.Build();
    for (int verb = 0; verb < Verbs; ++verb)
        built->GetVerbById("verb" + std::to_string(verb))
            ->SetPrimarySlotSpecification(SlotSpecification::CreatePrimarySlotSpecification());
    return built;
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

// Hears every stack-change notice.
struct NoticeCounter : IStacksChangeSubscriber {
    void NotifyStacksChanged() override { ++notices; }
    void NotifyStacksChangedIn(const IElementStacksManager&) override { ++notices; }
    long long notices = 0;
};

// The scene on the headless renderer, with N cards on the table and the
// verbs made, its first frames drawn.
class BenchScene {
public:
    BenchScene(int cards, bool paused) : _backend(ScreenWidth, ScreenHeight) {
        test::ResetStaticServices();
        SaveBlockers::ResetForTests();
        DraggableToken::ResetForTests();
        fw::PersistentData::SetFolder(_folder.Path());
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
        fw::Display::SetScreen(ScreenWidth, ScreenHeight);
        fw::Camera::Main()->SetPixelSize(ScreenWidth, ScreenHeight);
        fw::EventSystem::Install();
        fw::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>()->Owner().MarkPersistent();
        LanguageManager::SetLanguage("en");
        _compendium = Content();
        Registry().Register<ICompendium>(_compendium);
        _manager = GameSceneTemplate::Build(GameSceneTemplate::SituationsFromTemplates());
        _backend.Step(FrameSeconds);
        _manager->SetAutosaveInterval(ITabletopManager::AutosaveIntervalOff);
        MakeVerbs();
        PlaceCards(cards,
                   [](int card) { return card % 5 == 4 ? "ember" : "stone" + std::to_string(card % 8); });
        _manager->SetPausedState(paused);
        _backend.Steps(3, FrameSeconds);
    }
    ~BenchScene() {
        fw::EventSystem::ResetForTests();
        fw::App::ResetForTests();
        DraggableToken::ResetForTests();
        test::ResetStaticServices();
    }

    SDL_Renderer* Renderer() const { return _backend.Renderer(); }
    TabletopManager& Manager() const { return *_manager; }
    void Steps(int frames) { _backend.Steps(frames, FrameSeconds); }

    // Cards laid out in rows about the table's middle, of the element the
    // kind gives for each.
    template <typename Kind> void PlaceCards(int count, Kind kind) {
        TabletopTokenContainer& table = *_manager->tabletop;
        const int columns = 25;
        const float top = 42.5f * static_cast<float>((count - 1) / columns);
        for (int card = 0; card < count; ++card) {
            auto stack = table.ProvisionElementStack(kind(card), 1 + card % 3, Source::Fresh(), "");
            table.GetElementStacksManager().AcceptStack(stack, Context(Context::ActionSource::Loading));
            auto& token = dynamic_cast<ElementStackToken&>(*stack);
            const fw::Vec2 at{-1380.0f + 115.0f * static_cast<float>(card % columns),
                              top - 85.0f * static_cast<float>(card / columns)};
            token.RectTransform().SetAnchoredPosition(at);
            token.lastTablePos = at;
        }
    }
    void ClearTable() {
        for (const auto& stack : _manager->tabletop->GetElementStacksManager().GetStacks())
            stack->Retire(CardVFX::None);
        Steps(2);
    }

    // One window open, then a card on screen outside it taken by a finger
    // and carried until the drag has begun. False when no card could be
    // taken.
    bool HoldACard() {
        _situations.at(RunningVerbs + 1)->OpenWindow();
        Steps(30);
        for (const auto& stack : _manager->tabletop->GetElementStacksManager().GetStacks()) {
            auto* card = dynamic_cast<ElementStackToken*>(stack.get());
            const std::optional<fw::Vec2> at = card ? Uncovered(*card) : std::nullopt;
            if (!at || card->EntityId() != "stone0")
                continue;
            _held = *at;
            Finger(InputEventType::PointerDown, _held);
            for (int step = 0; step < 6; ++step) {
                _held.x += 12.0f;
                Finger(InputEventType::PointerMove, _held);
                Steps(1);
            }
            return DraggableToken::itemBeingDragged.Get() == card;
        }
        return false;
    }
    // The held card moves a little, as a hand's does.
    void Wobble(int frame) {
        Finger(InputEventType::PointerMove, {_held.x + (frame % 2 == 0 ? 3.0f : -3.0f), _held.y});
    }

    // The game saved in the data folder, written.
    bool Save() {
        _manager->SetAutosaveInterval(5);
        _manager->ForceAutosave();
        for (int frame = 0; frame < 5000 && !std::filesystem::exists(_folder.Path() / "save.txt"); ++frame)
            Steps(1);
        for (int frame = 0; frame < 5000 && GameSaveManager::SavePending(); ++frame)
            Steps(1);
        _manager->SetAutosaveInterval(ITabletopManager::AutosaveIntervalOff);
        return std::filesystem::exists(_folder.Path() / "save.txt");
    }

private:
    void MakeVerbs() {
        auto factory = Registry().Retrieve<ISituationFactory>();
        _situations.push_back(_manager->Services().situations->GetRegisteredSituations().front());
        for (int verb = 1; verb < Verbs; ++verb) {
            const std::string id = "verb" + std::to_string(verb);
            const bool running = verb <= RunningVerbs;
            _situations.push_back(factory->CreateSituation(
                SituationCreationCommand(_compendium->GetVerbById(id),
                                         running ? _compendium->GetRecipeById(id + "_long") : nullptr,
                                         running ? SituationState::FreshlyStarted
                                                 : SituationState::Unstarted),
                std::nullopt));
        }
    }
    // The card's centre on screen (y up) when nothing lies over it there.
    static std::optional<fw::Vec2> Uncovered(ElementStackToken& card) {
        const fw::UiRect& rect = card.RectTransform();
        const fw::Vec2 centre = rect.GetRect().Center();
        const fw::Vec2 at =
            rect.WorldToScreen(rect.LocalToWorld().TransformPoint({centre.x, centre.y, 0.0f}));
        if (at.x < 100 || at.y < 100 || at.x > ScreenWidth - 100 || at.y > ScreenHeight - 100)
            return std::nullopt;
        const std::vector<fw::UiHit> hits = fw::EventSystem::RaycastAll(at);
        for (const fw::GameObject* hit = hits.empty() ? nullptr : hits.front().object; hit;
             hit = hit->Parent())
            if (hit == &card.Owner())
                return at;
        return std::nullopt;
    }
    static void Finger(InputEventType type, fw::Vec2 at) {
        InputEvent event = InputEvent::PointerMove(0, at.x, static_cast<float>(ScreenHeight) - at.y, true);
        event.type = type;
        fw::App::PushEvent(event);
    }

    fw::HeadlessBackend _backend;
    test::TempFolder _folder{"bench-game-scene"};
    std::shared_ptr<Compendium> _compendium;
    std::vector<std::shared_ptr<SituationController>> _situations;
    TabletopManager* _manager = nullptr;
    fw::Vec2 _held;
};

void Render(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 20, 26, 31, 255);
    SDL_RenderClear(renderer);
    fw::App::Render().Emit(renderer);
    SDL_RenderPresent(renderer);
}

enum class SceneState { Running, Paused, Dragging };

void GameSceneFrame(benchmark::State& state, SceneState sceneState) {
    BenchScene scene(static_cast<int>(state.range(0)), sceneState == SceneState::Paused);
    if (!scene.Renderer()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    const bool dragging = sceneState == SceneState::Dragging;
    if (dragging && !scene.HoldACard()) {
        state.SkipWithError("no card could be taken");
        return;
    }
    std::vector<double> update, render;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (dragging)
            scene.Wobble(static_cast<int>(update.size()));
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
    if (dragging && !DraggableToken::itemBeingDragged) {
        state.SkipWithError("the drag ended while measured");
        return;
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

BENCHMARK_CAPTURE(GameSceneFrame, running, SceneState::Running)->Apply(Sizes);
BENCHMARK_CAPTURE(GameSceneFrame, paused, SceneState::Paused)->Apply(Sizes);
BENCHMARK_CAPTURE(GameSceneFrame, mid_drag_with_glows, SceneState::Dragging)->Apply(Sizes);

// The allocations and notices of the work, per round; the preparation
// before each round is neither timed nor counted.
template <typename Prepare, typename Work>
void CountAllocations(benchmark::State& state, Prepare prepare, Work work) {
    NoticeCounter counter;
    StackManagersCatalogue& catalogue = *Registry().Retrieve<StackManagersCatalogue>();
    catalogue.Subscribe(&counter);
    long long allocated = 0;
    long long notices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        const long long noticesBefore = counter.notices;
        const long long before = allocations.load(std::memory_order_relaxed);
        state.ResumeTiming();
        work();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        notices += counter.notices - noticesBefore;
    }
    catalogue.Unsubscribe(&counter);
    const double rounds = static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(allocated) / rounds;
    state.counters["stack_notices"] = static_cast<double>(notices) / rounds;
}

// A load of the saved game (the cards, the verbs, their tokens), over the
// table it saved.
void GameSceneLoad(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)), true);
    if (!scene.Save()) {
        state.SkipWithError("the game was not saved");
        return;
    }
    CountAllocations(
        state, [&scene] { scene.Steps(2); }, [&scene] { scene.Manager().LoadGame(0); });
}
BENCHMARK(GameSceneLoad)->Arg(300)->Iterations(5)->Unit(benchmark::kMillisecond);

// "Stack Cards" on N cards of eight kinds.
void GameSceneStackCards(benchmark::State& state) {
    BenchScene scene(0, true);
    const int cards = static_cast<int>(state.range(0));
    CountAllocations(
        state,
        [&scene, cards] {
            scene.ClearTable();
            scene.PlaceCards(cards, [](int card) { return "stone" + std::to_string(card % 8); });
        },
        [&scene] { scene.Manager().GroupAllStacks(); });
}
BENCHMARK(GameSceneStackCards)->Arg(300)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
