/*
 * Steps ScrollPhysics frame by frame with fixed time steps and checks where the content ends up,
 * then checks that Mat4 inverts and rotates correctly. Step takes the position, how far it lies
 * past a bound, the velocity and the frame time. It returns the new position and updates the
 * velocity in place, so both must be carried from one call to the next.
 */
#include "framework/ui/ScrollPhysics.h"

#include "framework/gfx/Mat4.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

TEST(ScrollPhysicsTest, GlideSlowsAndStopsBelowOneUnitPerSecond) {
    ScrollPhysics physics;
    float velocity = 500.0f;
    float position = 0.0f;
    int frames = 0;
    // The frame cap ends the loop should the velocity never reach exactly zero.
    while (velocity != 0.0f && frames < 10000) {
        position = physics.Step(position, 0.0f, velocity, 1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(velocity, 0.0f);
    EXPECT_GT(position, 100.0f);
    // 0.135 per second: after one second a glide keeps 13.5% of its speed.
    velocity = 100.0f;
    for (int i = 0; i < 60; ++i) {
        physics.Step(0.0f, 0.0f, velocity, 1.0f / 60.0f);
    }
    EXPECT_NEAR(velocity, 13.5f, 0.1f);
}

TEST(ScrollPhysicsTest, ElasticContentSpringsBackIntoBounds) {
    ScrollPhysics physics;
    float velocity = 0.0f;
    float position = 150.0f; // 50 past an upper bound at 100
    for (int i = 0; i < 120; ++i) {
        // The caller works out the overshoot anew each frame: 50 at first, and 0 once the content
        // is back within the bound.
        const float overshoot = std::max(0.0f, position - 100.0f);
        position = physics.Step(position, overshoot, velocity, 1.0f / 60.0f);
    }
    EXPECT_NEAR(position, 100.0f, 0.5f);
}

TEST(ScrollPhysicsTest, WithoutInertiaMotionStopsAtOnceAndClampedStaysInside) {
    ScrollPhysics physics;
    physics.inertia = false;
    physics.movement = MovementType::Clamped;
    float velocity = 300.0f;
    // Clamping takes off the whole overshoot, 120 - 20 = 100, and the velocity of 300 adds
    // nothing.
    EXPECT_FLOAT_EQ(physics.Step(120.0f, 20.0f, velocity, 0.016f), 100.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(ScrollPhysicsTest, RubberBandResistsMoreTheFurtherItIsPulled) {
    const float small = ScrollPhysics::RubberBand(50.0f, 500.0f);
    const float large = ScrollPhysics::RubberBand(500.0f, 500.0f);
    EXPECT_LT(small, 50.0f);
    EXPECT_LT(large, 500.0f);
    // Compares the share of the pull that gets through, which must fall as the pull grows.
    EXPECT_LT(large / 500.0f, small / 50.0f);
    EXPECT_FLOAT_EQ(ScrollPhysics::RubberBand(-50.0f, 500.0f), -small);
}

TEST(Mat4Test, InverseUndoesATurnedScaledPlacement) {
    const Mat4 m = Mat4::Trs({10, -4, 3}, 30.0f, -15.0f, {2, 0.5f, 1});
    const Vec3 p{7, 8, 0};
    const Vec3 back = m.InverseAffine().TransformPoint(m.TransformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
    // A half turn about the vertical axis mirrors x.
    const Vec3 flipped = Mat4::RotationY(180).TransformPoint({1, 2, 0});
    EXPECT_NEAR(flipped.x, -1, 1e-5f);
    EXPECT_NEAR(flipped.y, 2, 1e-5f);
}

} // namespace
} // namespace kestal::fw
