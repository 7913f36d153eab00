#include "UiSceneFixture.h"
#include "framework/anim/Particles.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

// An emitter in the middle of an 800 by 600 screen throwing white dots up
// in a narrow cone; rows of the picture above and below it tell where the
// dots went.
class ParticlesSceneTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        GameObject* emitter = GameObject::Create("Emitter", _canvas);
        emitter->AddComponent<UiRect>()->SetSizeDelta({0, 0});
        particles = emitter->AddComponent<Particles>();
        particles->emitBox = {60, 2};
        particles->direction = 90;
        particles->spread = 10;
        particles->speed = 300;
        particles->ratePerSecond = 120;
        particles->lifetime = 2;
        particles->size = 6;
    }
    // How much brighter than the empty screen rows from one height to
    // another are, about the middle.
    float Light(int fromY, int toY) const {
        const float empty = _driver.Pixel(5, 5).r;
        float light = 0;
        for (int y = fromY; y < toY; y += 2) {
            for (int x = 340; x < 460; x += 2) {
                light += std::max(0.0f, _driver.Pixel(x, y).r - empty);
            }
        }
        return light;
    }

    Particles* particles = nullptr;
};

TEST_F(ParticlesSceneTest, AConeThrownUpRisesAndGravityBringsItDown) {
    particles->Play();
    Frames(18, 1.0 / 60.0);
    EXPECT_GT(Light(320, 460), 1.0f);
    EXPECT_EQ(Light(150, 290), 0.0f);

    particles->Stop();
    particles->gravity = {0, -3000};
    Frames(24, 1.0 / 60.0);
    EXPECT_EQ(Light(320, 460), 0.0f);
    EXPECT_GT(Light(0, 290), 1.0f);
}

TEST_F(ParticlesSceneTest, BornInTheBoxNotOnTheCircle) {
    particles->speed = 0;
    particles->radius = 200;
    particles->Play();
    Frames(10, 1.0 / 60.0);
    // The box is 60 wide: nothing as far out as the circle.
    EXPECT_GT(Light(296, 304), 0.0f);
    EXPECT_EQ(Light(480, 520), 0.0f);
}

TEST_F(ParticlesSceneTest, APlayOnEnableEmitterStartsWhenSwitchedOn) {
    particles->playOnEnable = true;
    particles->Owner().SetActive(false);
    EXPECT_FALSE(particles->IsEmitting());
    particles->Owner().SetActive(true);
    EXPECT_TRUE(particles->IsEmitting());
}

} // namespace
} // namespace kestal::fw
