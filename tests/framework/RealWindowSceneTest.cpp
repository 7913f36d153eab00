/*
 * Renders the same scene twice, once with the renderer of a real window and once with a software
 * renderer in memory, and compares the two pictures pixel by pixel. Both go through RenderScene,
 * which rebuilds everything from a reset state and returns the bytes, so the renderer is the only
 * intended difference. Small deviations are allowed, and when too many pixels differ a picture of
 * the differences is saved beside the window's own.
 */
#include "ToolkitTestScene.h"
#include "framework/App.h"
#include "framework/Display.h"
#include "framework/gfx/FrameCapture.h"
#include "framework/ui/EventSystem.h"
#include "tests/framework/KeepLoadedLibraries.h"
#include "tests/support/ArtefactFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestal::fw {
namespace {

using testscene::ToolkitTestScene;

// Reads the whole target as rows without padding, 4 bytes a pixel in the order red, green, blue,
// alpha. The buffer has the fixed size of the scene, so the renderer's output must not be larger.
std::vector<Uint8> ReadPixels(SDL_Renderer* renderer) {
    std::vector<Uint8> pixels(ToolkitTestScene::Width * ToolkitTestScene::Height * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                         ToolkitTestScene::Width * 4);
    return pixels;
}

// Pixels that differ clearly in red over a dimmed copy of the offscreen
// picture, to see where two renders disagree.
void SaveDifference(const std::vector<Uint8>& shown, const std::vector<Uint8>& offscreen,
                    const std::filesystem::path& file) {
    // The largest difference among red, green and blue decides for the pixel. With 200 against 170
    // it is 30, above 24, and the pixel turns pure red; at exactly 24 it is still drawn at a third
    // of its brightness. Alpha is set to 255 so that the saved picture is opaque.
    std::vector<Uint8> out(shown.size());
    for (std::size_t i = 0; i < shown.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int(shown[i + c]) - int(offscreen[i + c])));
        }
        out[i] = worst > 24 ? 255 : offscreen[i] / 3;
        out[i + 1] = worst > 24 ? 0 : offscreen[i + 1] / 3;
        out[i + 2] = worst > 24 ? 0 : offscreen[i + 2] / 3;
        out[i + 3] = 255;
    }
    // The surface uses the memory of out without copying it. As out is declared first, it is
    // destroyed after the surface.
    std::shared_ptr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), ToolkitTestScene::Width, ToolkitTestScene::Height, 32,
                                           ToolkitTestScene::Width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    IMG_SavePNG(surface.get(), file.string().c_str());
}

// The resets drop what the previous render left in App and EventSystem. Screen size and renderer
// are set before the scene is built. One frame of fixed length is run, so anything that moves
// stands at the same moment in both pictures.
std::vector<Uint8> RenderScene(SDL_Renderer* renderer) {
    App::ResetForTests();
    EventSystem::ResetForTests();
    Display::SetScreen(ToolkitTestScene::Width, ToolkitTestScene::Height);
    App::SetRenderer(renderer);
    EventSystem::Install();
    ToolkitTestScene::Build();
    App::RunFrame(1.0 / 60.0);
    return ReadPixels(renderer);
}

// Runs only where a display exists (under xvfb-run); elsewhere it is skipped.
TEST(RealWindowSceneTest, WindowShowsWhatTheOffscreenRenderShows) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY is treated like one that is not set.
    if (!display || !*display) {
        GTEST_SKIP() << "no display; run under xvfb-run";
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::shared_ptr<SDL_Window> window(SDL_CreateWindow("toolkit", SDL_WINDOWPOS_UNDEFINED,
                                                        SDL_WINDOWPOS_UNDEFINED, ToolkitTestScene::Width,
                                                        ToolkitTestScene::Height, 0),
                                       SDL_DestroyWindow);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::shared_ptr<SDL_Renderer> onScreen(SDL_CreateRenderer(window.get(), -1, 0), SDL_DestroyRenderer);
    ASSERT_NE(onScreen, nullptr) << SDL_GetError();
    testing::KeepLoadedLibrariesUntilExit();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(onScreen.get(), &width, &height);
    // On some displays the output has more pixels than the window has units. ReadPixels relies on
    // equal sizes, so the test stops here if they differ.
    ASSERT_EQ(width, ToolkitTestScene::Width);
    ASSERT_EQ(height, ToolkitTestScene::Height);
    // The window's own picture, read back from what is about to be shown.
    const std::vector<Uint8> shown = RenderScene(onScreen.get());
    FrameCapture::SavePng(onScreen.get(), test::ArtefactFolder() / "toolkit-window.png");
    SDL_RenderPresent(onScreen.get());

    std::shared_ptr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, ToolkitTestScene::Width,
                                                                        ToolkitTestScene::Height, 32,
                                                                        SDL_PIXELFORMAT_RGBA32),
                                         SDL_FreeSurface);
    std::shared_ptr<SDL_Renderer> offscreen(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    const std::vector<Uint8> expected = RenderScene(offscreen.get());
    // App was handed a bare pointer to the offscreen renderer, so it is reset while that renderer
    // still exists.
    EventSystem::ResetForTests();
    App::ResetForTests();

    // Renderers may round edges differently; the pictures must agree
    // almost everywhere and on average be nearly identical.
    std::size_t far = 0;
    double total = 0.0;
    for (std::size_t i = 0; i < shown.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int difference = std::abs(int(shown[i + c]) - int(expected[i + c]));
            worst = std::max(worst, difference);
            total += difference;
        }
        // Counts a pixel once, however many of its channels are off, while total adds up every
        // channel.
        far += worst > 24 ? 1 : 0;
    }
    const std::size_t pixels = shown.size() / 4;
    // The same limit as in the check below: one pixel in a hundred, rounded down. A picture of
    // 480,000 pixels may have up to 4,799 that differ clearly. It is tested here first so that the
    // difference picture is written only when that check is going to fail.
    if (far >= pixels / 100) {
        SaveDifference(shown, expected, test::ArtefactFolder() / "toolkit-window-difference.png");
    }
    EXPECT_LT(far, pixels / 100) << "pixels that differ clearly";
    // Averages over three channels a pixel. This catches a slight shift of colour across the whole
    // picture, which would leave every pixel under the limit of 24.
    EXPECT_LT(total / (pixels * 3.0), 2.0) << "mean difference per channel";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace kestal::fw
