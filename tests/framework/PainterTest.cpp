/*
 * Draws into a 200 by 100 picture in memory and checks the outcome by reading single pixels back.
 * The fixture chains a surface, a software renderer that draws into it and the Painter, then
 * clears to black, so a pixel still black afterwards was left unpainted. Positions given to the
 * Painter and to PixelAt count y upwards, while the rows of the surface count downwards.
 */
#include "framework/gfx/Painter.h"

#include "framework/gfx/TextLayout.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace kestal::fw {
namespace {

// Corners go lower left, upper left, upper right, lower right, with y pointing up.
Quad Box(float x, float y, float width, float height) {
    return {Vec2{x, y}, Vec2{x, y + height}, Vec2{x + width, y + height}, Vec2{x + width, y}};
}

class PainterTest : public ::testing::Test {
protected:
    // The members are built in the order they are declared, and each needs the one before it. They
    // are destroyed in reverse, so the renderer goes before the surface it draws into.
    PainterTest()
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
          _renderer(SDL_CreateSoftwareRenderer(_surface.get()), SDL_DestroyRenderer),
          _painter(_renderer.get()) {
        _painter.Clear(Colour::Black());
    }

    std::shared_ptr<SDL_Surface> _surface;
    std::shared_ptr<SDL_Renderer> _renderer;
    Painter _painter;
};

TEST_F(PainterTest, QuadsUseYUpCoordinates) {
    _painter.FillQuad(Box(0, 0, 50, 20), Colour(1, 0, 0));
    EXPECT_EQ(_painter.PixelAt(10, 5), Colour(1, 0, 0));
    EXPECT_EQ(_painter.PixelAt(10, 60), Colour::Black());
    // Row 0 of the surface is the top of the output.
    auto* pixels = static_cast<Uint8*>(_surface->pixels);
    // The quad covers y 0 to 20, which is the bottom of the picture, so its lowest line is row 99.
    // A pixel takes 4 bytes with red first, hence the offset 10 * 4 for x 10.
    EXPECT_EQ(pixels[(99 * _surface->pitch) + 10 * 4], 255);
}

TEST_F(PainterTest, RoundedRectangleKeepsItsCornersAtAnySize) {
    _painter.DrawSliced(*Sprite::RoundedRect(12), Box(20, 10, 160, 80), {160, 80}, Colour::White(), 1.0f);
    // The box spans x 20 to 180 and y 10 to 90. These two points lie one and two pixels inside
    // opposite corners, where the rounding must leave the background.
    EXPECT_EQ(_painter.PixelAt(21, 11), Colour::Black());
    EXPECT_EQ(_painter.PixelAt(178, 88), Colour::Black());
    EXPECT_EQ(_painter.PixelAt(100, 11), Colour::White());
    EXPECT_EQ(_painter.PixelAt(25, 50), Colour::White());
}

TEST_F(PainterTest, ClipHidesWhatLiesOutside) {
    _painter.PushClip(Rect(0, 0, 100, 100));
    // Nested clips intersect: x 0 to 100 and x 50 to 150 leave 50 to 100. That is why x 120 stays
    // black although the inner clip alone would show it.
    _painter.PushClip(Rect(50, 0, 100, 100));
    _painter.FillQuad(Box(0, 0, 200, 100), Colour(0, 1, 0));
    EXPECT_EQ(_painter.PixelAt(40, 50), Colour::Black());
    EXPECT_EQ(_painter.PixelAt(60, 50), Colour(0, 1, 0));
    EXPECT_EQ(_painter.PixelAt(120, 50), Colour::Black());
    EXPECT_TRUE(_painter.ClippedAway(Rect(150, 0, 10, 10)));
    _painter.PopClip();
    _painter.PopClip();
    EXPECT_FALSE(_painter.ClippedAway(Rect(150, 0, 10, 10)));
}

TEST_F(PainterTest, RadialFillCoversTheRightHalfAtOneHalf) {
    _painter.DrawRadial(*Sprite::White(), Box(0, 0, 100, 100), Colour::White(), 0.5f);
    EXPECT_EQ(_painter.PixelAt(75, 50), Colour::White());
    EXPECT_EQ(_painter.PixelAt(25, 50), Colour::Black());
}

TEST_F(PainterTest, TextRunsAreRasterisedOnceAndTinted) {
    TextSettings settings;
    settings.fontSize = 30;
    auto layout = TextLayout::Build("Kestal", settings, {200, 100});
    ASSERT_EQ(layout.runs.size(), 1u);
    for (int frame = 0; frame < 3; ++frame) {
        // Three frames ask for the same run, yet the count checked below must stay at one.
        const auto& entry = _painter.TextRuns().Get(layout.runs[0]);
        ASSERT_NE(entry.texture, nullptr);
        _painter.DrawTexture(entry.texture.get(), Box(0, 50, entry.width, entry.height), Colour(0, 0, 1));
    }
    EXPECT_EQ(_painter.TextRuns().Rasterised(), 1u);
    bool blue = false;
    // Glyph shapes depend on the font, so any one clearly blue pixel in the text's area is enough.
    for (int x = 0; x < 100 && !blue; ++x) {
        for (int y = 50; y < 90 && !blue; ++y) {
            const Colour c = _painter.PixelAt(x, y);
            blue = c.b > 0.9f && c.r < 0.1f;
        }
    }
    EXPECT_TRUE(blue);
}

TEST_F(PainterTest, SavesThePictureAsPng) {
    _painter.FillQuad(Box(0, 0, 200, 100), Colour(0.2f, 0.4f, 0.6f));
    const test::TempFolder folder("painter");
    const auto file = folder.Path() / "picture.png";
    ASSERT_TRUE(_painter.SavePng(file));
    EXPECT_GT(std::filesystem::file_size(file), 50u);
}

} // namespace
} // namespace kestal::fw
