/*
 * Checks the headless backend, which draws frames offscreen and takes injected events, and the SDL
 * backend's translation of SDL events into input events. Drawing is done by handlers connected to
 * App::Render(), and Step() runs one frame, after which pixels and Input can be read. The
 * translation tests need no window, as they pass hand-made SDL events straight to Translate(). The
 * last test uses neither backend: it pushes events to App and runs a frame.
 */
#include "framework/Display.h"
#include "framework/Input.h"
#include "framework/backend/HeadlessBackend.h"
#include "framework/backend/SdlBackend.h"
#include "tests/framework/FrameRecorder.h"
#include "tests/support/TempFolder.h"

#include <SDL_image.h>

namespace kestal::fw {
namespace {

class BackendTest : public testing::FrameTest {};

TEST_F(BackendTest, HeadlessFramesRenderOffscreen) {
    HeadlessBackend backend(64, 32);
    ASSERT_TRUE(backend.Ok());
    App::SetClearColour(Colour::FromBytes(10, 20, 30));
    auto drawing = App::Render().Connect([](SDL_Renderer* renderer) {
        SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
        SDL_Rect square{0, 0, 8, 8};
        SDL_RenderFillRect(renderer, &square);
    });
    backend.Step();
    // PixelAt() packs red, green, blue and alpha from the highest byte down. The first point lies
    // in the red square; the second shows the clear colour, where 10, 20, 30 are 0A, 14, 1E.
    EXPECT_EQ(backend.PixelAt(2, 2), 0xFF0000FFu);
    EXPECT_EQ(backend.PixelAt(40, 20), 0x0A141EFFu);
    EXPECT_EQ(Display::ScreenWidth(), 64);
}

// The offscreen surface is in the software renderer's own pixel layout; a
// saved frame must still hold exactly the colours drawn, blends included.
TEST_F(BackendTest, HeadlessPngHoldsTheColoursDrawn) {
    HeadlessBackend backend(16, 4);
    App::SetClearColour(Colour::FromBytes(200, 100, 50));
    auto drawing = App::Render().Connect([](SDL_Renderer* renderer) {
        // Each square is four pixels wide and as high as the frame. Columns 12 to 15 are left in
        // the clear colour.
        const SDL_Rect red{0, 0, 4, 4}, green{4, 0, 4, 4}, blend{8, 0, 4, 4};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
        SDL_RenderFillRect(renderer, &red);
        SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
        SDL_RenderFillRect(renderer, &green);
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 128);
        SDL_RenderFillRect(renderer, &blend);
    });
    backend.Step();
    EXPECT_EQ(backend.PixelAt(1, 1), 0xFF0000FFu);
    EXPECT_EQ(backend.PixelAt(5, 1), 0x00FF00FFu);
    EXPECT_EQ(backend.PixelAt(14, 1), 0xC86432FFu);
    test::TempFolder folder;
    const auto file = folder.Path() / "frame.png";
    ASSERT_TRUE(backend.SavePng(file));
    std::shared_ptr<SDL_Surface> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    ASSERT_NE(loaded, nullptr);
    // The loader picks its own pixel layout. After conversion each pixel is a 32-bit number packed
    // as PixelAt() packs it, so the two can be compared whole.
    std::shared_ptr<SDL_Surface> saved(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA8888, 0),
                                       SDL_FreeSurface);
    ASSERT_EQ(saved->w, 16);
    for (int x : {1, 5, 9, 14}) {
        // This is row 0, while PixelAt() is asked for row 1. They agree because the squares fill
        // the full height.
        const auto* row = static_cast<const Uint32*>(saved->pixels);
        EXPECT_EQ(row[x], backend.PixelAt(x, 1)) << "column " << x;
    }
    // Blue at alpha 128 covers about half of the clear colour. Red falls to 200 * 127 / 255, about
    // 100, and blue becomes 128 + 50 * 127 / 255, about 153. The margin of 2 allows for rounding
    // in the blend.
    const std::uint32_t mixed = backend.PixelAt(9, 1);
    EXPECT_NEAR(int(mixed >> 24), 100, 2);
    EXPECT_NEAR(int((mixed >> 8) & 0xFF), 153, 2);
}

TEST_F(BackendTest, InjectedEventsBecomeTheNextFramesInput) {
    HeadlessBackend backend(64, 32);
    backend.Inject(InputEvent::Key(InputEventType::KeyDown, "Escape"));
    backend.Inject(InputEvent::PointerDown(0, 5, 6, true));
    backend.Step();
    EXPECT_TRUE(Input::KeyPressed("Escape"));
    EXPECT_TRUE(Input::KeyHeld("Escape"));
    ASSERT_EQ(Input::PointersDown().size(), 1u);
    EXPECT_TRUE(Input::PointersDown()[0].fromTouch);
    // No event comes with this frame: a press lasts for one frame, while the key counts as held
    // until it is released.
    backend.Step();
    EXPECT_FALSE(Input::KeyPressed("Escape"));
    EXPECT_TRUE(Input::KeyHeld("Escape"));
}

TEST_F(BackendTest, TouchIsNotAlsoAMouse) {
    SdlBackend backend; // not opened: translation only
    // SDL gives finger positions as fractions of the window, so the size is needed to get pixels:
    // 0.5 * 100 and 0.25 * 200 both make 50.
    Display::SetScreen(100, 200);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    auto down = backend.Translate(finger);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEventType::PointerDown);
    // SDL's finger id, here 77, is not passed on; the first finger down becomes pointer 0.
    EXPECT_EQ(down->pointerId, 0);
    EXPECT_TRUE(down->fromTouch);
    EXPECT_FLOAT_EQ(down->x, 50);
    EXPECT_FLOAT_EQ(down->y, 50);

    SDL_Event emulated{};
    emulated.type = SDL_MOUSEBUTTONDOWN;
    // SDL can also report a touch as a mouse click, marked with this id. Letting it through would
    // count one tap twice.
    emulated.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(backend.Translate(emulated));

    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 3;
    auto click = backend.Translate(mouse);
    ASSERT_TRUE(click);
    // The mouse has an id of its own, apart from the 0 that the first finger got.
    EXPECT_EQ(click->pointerId, -1);
    EXPECT_FALSE(click->fromTouch);
}

TEST_F(BackendTest, BackKeyArrivesAsEscape) {
    SdlBackend backend;
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    // Android's Back button sends this key. Giving it Escape's name lets one handler serve both.
    back.key.keysym.sym = SDLK_AC_BACK;
    auto key = backend.Translate(back);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->key, "Escape");
}

class Pausable : public Component {
public:
    std::vector<bool> pauses;
    void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

TEST_F(BackendTest, GoingToTheBackgroundPausesComponents) {
    auto* pausable = GameObject::Create("a")->AddComponent<Pausable>();
    App::PushEvent(InputEvent::Of(InputEventType::WillEnterBackground));
    App::PushEvent(InputEvent::Of(InputEventType::DidEnterForeground));
    // Both events wait for this one frame, and each is delivered in order; a pause and a resume do
    // not cancel out.
    Frame();
    EXPECT_EQ(pausable->pauses, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace kestal::fw
