// Frame time of the headless software renderer drawing a table late in a
// run: N card-sized panels, each with a picture and two texts. The cost per
// frame should grow about linearly with N, and unchanged text should never
// be rasterised again after the first frame.
#include "framework/App.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/backend/HeadlessBackend.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace kestal::fw;

// Builds one table object with a canvas, fills it with cards through AddCard and Place, and then
// times whole App::RunFrame calls while the benchmark itself changes nothing in the scene.
// RenderPanels runs one untimed frame between building and timing and notes the rasterisation
// count after it, so the reported counter covers the timed frames alone. App and EventSystem are
// reached through static calls, so they are reset both before and after a run.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;

UiRect* Place(GameObject* object, Vec2 position, Vec2 size) {
    auto* rect = object->AddComponent<UiRect>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

void AddCard(GameObject* table, int index) {
    GameObject* card = GameObject::Create("Card_" + std::to_string(index), table);
    // Fills a grid of 30 columns and 12 rows, then starts over 7 units further right. Card 400
    // gets column 10, row 1 and one shift, which puts it at (-183, -245). The steps of 41 and 55
    // are smaller than the card, so neighbours overlap.
    const int column = index % 30;
    const int row = (index / 30) % 12;
    Place(card, {-600.0f + column * 41.0f + (index / 360) * 7.0f, -300.0f + row * 55.0f}, {75, 115});
    auto* frame = card->AddComponent<Image>();
    frame->SetRoundedRect(8);
    frame->SetColour(Colour::FromBytes(220, 210, 190));

    GameObject* art = GameObject::Create("Art", card);
    Place(art, {0, 10}, {60, 60});
    art->AddComponent<Image>()->SetSprite(Sprite::Circle());

    GameObject* title = GameObject::Create("Title", card);
    Place(title, {0, -35}, {70, 20});
    auto* label = title->AddComponent<Text>();
    // There are 40 titles and 9 quantities, and 50 cards already use them all, so larger arguments
    // add panels but no new strings.
    label->SetText("Element " + std::to_string(index % 40));
    label->SetFontSize(11);
    label->SetColour(Colour::Black());

    GameObject* quantity = GameObject::Create("Quantity", card);
    Place(quantity, {28, 48}, {18, 18});
    auto* count = quantity->AddComponent<Text>();
    count->SetText(std::to_string(index % 9 + 1));
    count->SetFontSize(12);
    count->SetColour(Colour::Black());
}

void RenderPanels(benchmark::State& state) {
    // The library may call this function several times for one argument, so each call starts by
    // clearing what came before.
    App::ResetForTests();
    EventSystem::ResetForTests();
    auto backend = std::make_unique<HeadlessBackend>(ScreenWidth, ScreenHeight);
    EventSystem::Install();

    GameObject* table = GameObject::Create("Table");
    table->AddComponent<UiRect>();
    table->AddComponent<Canvas>();
    const int panels = static_cast<int>(state.range(0));
    for (int i = 0; i < panels; ++i) {
        AddCard(table, i);
    }
    // The first frame rasterises every distinct text once.
    App::RunFrame(1.0 / 60.0);
    const std::size_t firstFrameRuns = EventSystem::TextRasterisations();
    for (auto _ : state) {
        App::RunFrame(1.0 / 60.0);
    }
    state.counters["panels"] = panels;
    // A total over all timed frames, not a rate per frame.
    state.counters["runs_rasterised_after_first_frame"] =
        static_cast<double>(EventSystem::TextRasterisations() - firstFrameRuns);
    state.SetComplexityN(panels);
    EventSystem::ResetForTests();
    App::ResetForTests();
    backend.reset();
}

BENCHMARK(RenderPanels)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
