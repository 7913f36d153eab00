// A frame of the table with N cards: stand-ins built like the real card (a
// composed group over a rounded frame, an art picture shrunk onto it, a
// label, a count badge, and for a fifth of them a decay timer whose text
// changes once per displayed second), and the game's own card tokens on the
// table template at the default zoom, a fifth of them decaying with their
// timers showing (the heart's decay once a frame). Update and render are
// timed apart, on the headless software renderer and on a window (OpenGL
// under Xvfb: run with xvfb-run -a -s "-screen 0 1280x720x24"; without a
// display the window cases are skipped). The peer is SDL's own renderer
// copying the same draw list (the cover and each card's composed texture)
// directly.
#include "framework/App.h"
#include "framework/Assets.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/backend/HeadlessBackend.h"
#include "framework/backend/SdlBackend.h"
#include "framework/gfx/Camera.h"
#include "framework/gfx/Painter.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/support/CardTable.h"
#include "tests/support/CompendiumBuilder.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kestal::fw;
using Clock = std::chrono::steady_clock;

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;
constexpr double FrameSeconds = 1.0 / 60.0;

// Shows the seconds left, changing its text only when the whole second
// shown changes.
class DecayTimer : public Component {
public:
    DecayTimer(Text* text, double lifetime) : _text(text), _lifetime(lifetime) {}
    void OnUpdate() override {
        _elapsed += FrameSeconds;
        const int shown = static_cast<int>(std::ceil(std::max(0.0, _lifetime - _elapsed)));
        if (shown != _shown) {
            _shown = shown;
            _text->SetText(std::to_string(shown) + "s");
            ++changes;
        }
    }
    static inline long changes = 0;

private:
    Text* _text;
    double _lifetime;
    double _elapsed = 0.0;
    int _shown = -1;
};

std::shared_ptr<SDL_Surface> Surface(int size) {
    return std::shared_ptr<SDL_Surface>(
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, Sprite::PixelFormat), SDL_FreeSurface);
}

// A picture from the game's art when there is any, else a painted one of
// the size element art has, with soft edges.
std::shared_ptr<const Sprite> ArtSprite() {
    const std::filesystem::path resources = std::filesystem::path(KESTAL_SOURCE_DIR) / "resources";
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(resources / "elementArt", error)) {
        const std::string name = entry.path().stem().string();
        // Names starting with "_" are stand-ins, not an element's art.
        if (entry.path().extension() == ".png" && !name.starts_with('_')) {
            names.push_back(name);
        }
    }
    if (!names.empty()) {
        Assets::SetRoot(resources);
        if (auto sprite = Sprite::Load("elementArt/" + *std::min_element(names.begin(), names.end()))) {
            return sprite;
        }
    }
    auto surface = Surface(256);
    for (int y = 0; y < 256; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 256; ++x) {
            const float edge =
                std::clamp((1.0f - std::hypot(x - 127.5f, y - 127.5f) / 128.0f) * 6.0f, 0.0f, 1.0f);
            row[x] = SDL_MapRGBA(surface->format, static_cast<Uint8>(x), 120, static_cast<Uint8>(255 - y),
                                 static_cast<Uint8>(edge * 255));
        }
    }
    return std::make_shared<const Sprite>(surface);
}

// The table's cloth: opaque, drawn over the whole screen.
std::shared_ptr<const Sprite> CoverSprite() {
    auto surface = Surface(512);
    for (int y = 0; y < 512; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 512; ++x) {
            const auto shade = static_cast<Uint8>(40 + ((x * 7 + y * 13) % 23));
            row[x] = SDL_MapRGBA(surface->format, shade, static_cast<Uint8>(shade + 20), shade, 255);
        }
    }
    return std::make_shared<const Sprite>(surface);
}

UiRect* Place(GameObject* object, Vec2 position, Vec2 size) {
    auto* rect = object->AddComponent<UiRect>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Text* AddText(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, float fontSize) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, position, size);
    auto* text = object->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    text->SetColour(Colour::Black());
    return text;
}

ComposedGroup* AddCard(GameObject* table, int index, const std::shared_ptr<const Sprite>& art) {
    GameObject* card = GameObject::Create("Card_" + std::to_string(index), table);
    const int column = index % 30;
    const int row = (index / 30) % 12;
    Place(card, {-600.0f + column * 41.0f + (index / 360) * 7.0f, -300.0f + row * 55.0f}, {75, 115});
    auto* frame = card->AddComponent<Image>();
    frame->SetRoundedRect(8);
    frame->SetColour(Colour::FromBytes(220, 210, 190));

    GameObject* picture = GameObject::Create("Art", card);
    Place(picture, {0, 12}, {62, 62});
    auto* image = picture->AddComponent<Image>();
    image->SetSprite(art);
    image->SetPreserveAspect(true);

    AddText(card, "Label", {0, -33}, {70, 20}, 11)->SetText("Element " + std::to_string(index % 40));

    GameObject* badge = GameObject::Create("Badge", card);
    Place(badge, {28, 48}, {20, 20});
    auto* disc = badge->AddComponent<Image>();
    disc->SetSprite(Sprite::Circle());
    disc->SetColour(Colour::FromBytes(160, 40, 40));
    AddText(badge, "Count", {0, 0}, {20, 20}, 12)->SetText(std::to_string(index % 9 + 1));

    if (index % 5 == 0) {
        GameObject* backing = GameObject::Create("DecayBacking", card);
        Place(backing, {0, -50}, {50, 14});
        auto* plate = backing->AddComponent<Image>();
        plate->SetRoundedRect(4);
        plate->SetColour(Colour::FromBytes(60, 60, 70));
        Text* timer = AddText(backing, "Timer", {0, 0}, {50, 14}, 10);
        timer->SetColour(Colour::White());
        // Cards are dealt at different moments, so their seconds turn over
        // at different frames.
        card->AddComponent<DecayTimer>(timer, 30.0 + (index * 0.37) - std::floor(index * 0.37));
    }
    return card->AddComponent<ComposedGroup>();
}

struct Table {
    GameObject* cover = nullptr;
    std::vector<ComposedGroup*> cards;
    // What the rules do to the table each frame, before it is updated.
    std::function<void()> beat = [] {};
    std::shared_ptr<kestal::test::CardTable> tokens;
};

Table BuildTable(int cards) {
    Table table;
    GameObject* canvas = GameObject::Create("Table");
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>();
    table.cover = GameObject::Create("Cover", canvas);
    auto* coverRect = table.cover->AddComponent<UiRect>();
    coverRect->SetAnchors({0, 0}, {1, 1});
    coverRect->SetSizeDelta({0, 0});
    table.cover->AddComponent<Image>()->SetSprite(CoverSprite());
    table.cover->AddComponent<ComposedGroup>();
    const auto art = ArtSprite();
    for (int i = 0; i < cards; ++i) {
        table.cards.push_back(AddCard(canvas, i, art));
    }
    return table;
}

constexpr int DistinctElements = 40;
constexpr int DecayingEvery = 5;
constexpr float DecayingLifetime = 600.0f;

std::shared_ptr<kestal::Compendium> CardContent() {
    kestal::test::CompendiumBuilder content;
    for (int i = 0; i < DistinctElements; ++i)
        content.AddElement("element" + std::to_string(i)).Lifetime =
            i % DecayingEvery == 0 ? DecayingLifetime : 0;
    content.AddElement("dropzone");
    return content.Build();
}

// The game's cards, spread over the screen at the table's default zoom; the
// decaying ones run below half life, so their timers show, and never run out.
Table BuildCardTokens(int cards) {
    Table table;
    table.tokens = std::make_shared<kestal::test::CardTable>(CardContent());
    table.cover = table.tokens->Table().Owner().FindChild("Background");
    std::vector<kestal::ElementStackToken*> decaying;
    for (int i = 0; i < cards; ++i) {
        const int column = i % 24;
        const int row = (i / 24) % 8;
        auto& card =
            table.tokens->Place("element" + std::to_string(i % DistinctElements), i % 3 + 1,
                                {-620.0f + column * 54.0f + (i / 192) * 9.0f, -320.0f + row * 90.0f});
        table.cards.push_back(card.Get<ComposedGroup>());
        if (card.Decays()) {
            card.SetLifetimeRemaining(DecayingLifetime / 3 + static_cast<float>(i % 7) * 0.37f);
            decaying.push_back(&card);
        }
    }
    table.beat = [decaying] {
        for (kestal::ElementStackToken* card : decaying) {
            card->Decay(static_cast<float>(FrameSeconds));
            if (card->LifetimeRemaining() < DecayingLifetime / 4)
                card->SetLifetimeRemaining(DecayingLifetime / 3);
        }
    };
    // A second of beats: the timers have faded in, as on a table in play.
    for (int beat = 0; beat < 60; ++beat)
        table.beat();
    return table;
}

// One renderer to draw on: the headless software one, or a window.
class Output {
public:
    enum class Kind { Headless, Window };

    explicit Output(Kind kind) {
        if (kind == Kind::Headless) {
            _headless = std::make_unique<HeadlessBackend>(ScreenWidth, ScreenHeight);
            _renderer = _headless->Ok() ? _headless->Renderer() : nullptr;
            return;
        }
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            _problem = "no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"";
            return;
        }
        _window = std::make_unique<SdlBackend>();
        SdlBackend::Options options;
        options.width = ScreenWidth;
        options.height = ScreenHeight;
        if (!_window->Open(options)) {
            _problem = std::string("no window: ") + SDL_GetError();
            return;
        }
        _renderer = _window->Renderer();
    }

    SDL_Renderer* Renderer() const { return _renderer; }
    const std::string& Problem() const { return _problem; }
    std::string Name() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(_renderer, &info);
        return info.name;
    }

private:
    std::unique_ptr<HeadlessBackend> _headless;
    std::unique_ptr<SdlBackend> _window;
    SDL_Renderer* _renderer = nullptr;
    std::string _problem;
};

void Render(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 20, 26, 31, 255);
    SDL_RenderClear(renderer);
    App::Render().Emit(renderer);
    SDL_RenderPresent(renderer);
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

int Compositions(const Table& table) {
    int total = 0;
    for (const ComposedGroup* card : table.cards) {
        total += card->Compositions();
    }
    return total;
}

// Sets up the frame services and the table, draws a first frame (which
// rasterises every text and composes every card once), runs the body and
// tears everything down again.
using TableBuilder = Table (*)(int cards);

template <typename Body>
void WithTable(benchmark::State& state, Output::Kind kind, TableBuilder build, Body&& body) {
    App::ResetForTests();
    EventSystem::ResetForTests();
    {
        Output output(kind);
        if (!output.Renderer()) {
            state.SkipWithError(output.Problem().c_str());
        } else {
            Display::SetScreen(ScreenWidth, ScreenHeight);
            Camera::Main()->SetPixelSize(ScreenWidth, ScreenHeight);
            EventSystem::Install();
            const Table table = build(static_cast<int>(state.range(0)));
            App::RunFrame(FrameSeconds);
            Render(output.Renderer());
            state.SetLabel(output.Name());
            body(output.Renderer(), table);
            state.counters["cards"] = static_cast<double>(table.cards.size());
            state.SetComplexityN(state.range(0));
        }
        EventSystem::ResetForTests();
        App::ResetForTests();
    }
}

void TableFrame(benchmark::State& state, Output::Kind kind, TableBuilder build) {
    WithTable(state, kind, build, [&](SDL_Renderer* renderer, const Table& table) {
        const std::size_t rasterisedBefore = EventSystem::TextRasterisations();
        const int composedBefore = Compositions(table);
        const long changesBefore = DecayTimer::changes;
        double update = 0.0;
        double render = 0.0;
        for (auto _ : state) {
            const auto start = Clock::now();
            table.beat();
            App::SetRenderer(nullptr);
            App::RunFrame(FrameSeconds);
            App::SetRenderer(renderer);
            const auto updated = Clock::now();
            Render(renderer);
            const auto end = Clock::now();
            update += Milliseconds(updated - start);
            render += Milliseconds(end - updated);
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["update_ms"] = update / frames;
        state.counters["render_ms"] = render / frames;
        state.counters["compositions_per_frame"] = (Compositions(table) - composedBefore) / frames;
        state.counters["timer_text_changes_per_frame"] = (DecayTimer::changes - changesBefore) / frames;
        state.counters["texts_rasterised_after_first_frame"] =
            static_cast<double>(EventSystem::TextRasterisations() - rasterisedBefore);
        if (const auto* cover = table.cover->Get<ComposedGroup>())
            state.counters["cover_recomposed"] = cover->Compositions() - 1;
    });
}

// SDL alone drawing what a frame of ours draws: the cover and each card's
// composed texture at the same place, nothing else.
void SdlPeer(benchmark::State& state, Output::Kind kind, TableBuilder build) {
    WithTable(state, kind, build, [&](SDL_Renderer* renderer, const Table& table) {
        struct Copy {
            SDL_Texture* texture;
            SDL_Rect source;
            SDL_Rect place;
        };
        std::vector<Copy> list;
        Painter* painter = EventSystem::FramePainter();
        // Where each picture lies on screen, through its canvas's camera.
        auto add = [&](const GameObject& object) {
            const ComposedGroup* group = object.Get<ComposedGroup>();
            const auto picture = group ? painter->LayerPicture(group->LayerId()) : std::nullopt;
            if (!picture)
                return;
            const UiRect& rect = *object.Get<UiRect>();
            const Rect bounds = group->ComposedBounds();
            const Vec2 low = rect.WorldToScreen(rect.LocalToWorld().TransformPoint({bounds.x, bounds.y}));
            const Vec2 high = rect.WorldToScreen(rect.LocalToWorld().TransformPoint(Vec3(bounds.Max())));
            const PixelBox& box = picture->box;
            list.push_back(
                {picture->texture, SDL_Rect{box.x, box.y, box.width, box.height},
                 SDL_Rect{static_cast<int>(std::lround(low.x)),
                          ScreenHeight - static_cast<int>(std::lround(high.y)), box.width, box.height}});
        };
        add(*table.cover);
        for (const ComposedGroup* card : table.cards) {
            add(card->Owner());
        }
        for (auto _ : state) {
            const auto start = Clock::now();
            SDL_SetRenderDrawColor(renderer, 20, 26, 31, 255);
            SDL_RenderClear(renderer);
            for (const Copy& copy : list) {
                SDL_RenderCopy(renderer, copy.texture, &copy.source, &copy.place);
            }
            SDL_RenderPresent(renderer);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        }
    });
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(50)
        ->Arg(200)
        ->Arg(1000)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

BENCHMARK_CAPTURE(TableFrame, headless, Output::Kind::Headless, BuildTable)->Apply(Sizes);
BENCHMARK_CAPTURE(SdlPeer, headless, Output::Kind::Headless, BuildTable)->Apply(Sizes);
BENCHMARK_CAPTURE(TableFrame, window, Output::Kind::Window, BuildTable)->Apply(Sizes);
BENCHMARK_CAPTURE(SdlPeer, window, Output::Kind::Window, BuildTable)->Apply(Sizes);
BENCHMARK_CAPTURE(TableFrame, tokens_headless, Output::Kind::Headless, BuildCardTokens)->Apply(Sizes);
BENCHMARK_CAPTURE(SdlPeer, tokens_headless, Output::Kind::Headless, BuildCardTokens)->Apply(Sizes);
BENCHMARK_CAPTURE(TableFrame, tokens_window, Output::Kind::Window, BuildCardTokens)->Apply(Sizes);
BENCHMARK_CAPTURE(SdlPeer, tokens_window, Output::Kind::Window, BuildCardTokens)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
