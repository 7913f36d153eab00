/*
 * Checks a perspective camera by sending screen points to the plane z = 0 and back, and by
 * comparing its scale at different depths. The parameterised test repeats the round trip for
 * several pairs of field of view and position. The plain tests cover zooming, the screen centre,
 * and points at or behind the camera's own depth.
 */
#include "framework/gfx/Camera.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

struct CameraCase {
    float fieldOfView;
    Vec3 position;
};

class CameraRoundTripTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTripTest, ScreenToWorldAndBackWithinAPixel) {
    Camera camera;
    camera.SetPixelSize(1280, 720);
    camera.fieldOfView = GetParam().fieldOfView;
    camera.position = GetParam().position;
    // Two opposite corners, the centre and a fractional point, so that a wrong scale or offset
    // shows.
    for (Vec2 screen : {Vec2{0, 0}, Vec2{640, 360}, Vec2{1279, 719}, Vec2{13.5f, 700.25f}}) {
        auto world = camera.ScreenToWorldOnPlane(screen, 0.0f);
        ASSERT_TRUE(world.has_value());
        EXPECT_FLOAT_EQ(world->z, 0.0f);
        const Vec3 back = camera.WorldToScreen(*world);
        EXPECT_NEAR(back.x, screen.x, 1.0f);
        EXPECT_NEAR(back.y, screen.y, 1.0f);
        EXPECT_GT(back.z, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, CameraRoundTripTest,
                         ::testing::ValuesIn(std::vector<CameraCase>{
                             {2.0f, {0, 0, -30000}},
                             {4.0f, {250, -120, -30000}},
                             {32.0f, {0, 0, -2000}},
                             {105.0f, {-40, 10, -500}},
                         }));

TEST(CameraTest, NarrowerFieldOfViewZoomsIn) {
    Camera camera;
    camera.position = {0, 0, -1000};
    camera.fieldOfView = 60;
    const float wide = camera.PixelsPerUnitAt(0);
    camera.fieldOfView = 30;
    EXPECT_GT(camera.PixelsPerUnitAt(0), wide);
    // The screen centre looks at the camera's own x and y.
    camera.position = {100, 50, -1000};
    auto centre = camera.ScreenToWorldOnPlane({camera.PixelWidth() / 2.0f, camera.PixelHeight() / 2.0f});
    EXPECT_NEAR(centre->x, 100, 1e-3f);
    EXPECT_NEAR(centre->y, 50, 1e-3f);
}

TEST(CameraTest, PointsNearerTheCameraLookLarger) {
    Camera camera;
    camera.position = {0, 0, -1000};
    EXPECT_GT(camera.PixelsPerUnitAt(-8), camera.PixelsPerUnitAt(0));
    // The camera at z = -1000 looks towards larger z, so a point at -2000 is behind it.
    EXPECT_LE(camera.WorldToScreen({0, 0, -2000}).z, 0.0f);
    // A plane at the camera's own depth has no point in front to return.
    EXPECT_FALSE(camera.ScreenToWorldOnPlane({0, 0}, -1000).has_value());
}

} // namespace
} // namespace kestal::fw
