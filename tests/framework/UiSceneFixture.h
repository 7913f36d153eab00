#pragma once

#include "framework/App.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/UiRect.h"
#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>

namespace kestal::fw {

// The scene driver on a screen of the given size, with one overlay canvas
// covering it.
class UiSceneFixture : public ::testing::Test {
protected:
    explicit UiSceneFixture(int width = 800, int height = 600)
        : _driver(test::SceneDriver::Options{.screen = {width, height}}) {}

    void SetUp() override {
        _canvas = GameObject::Create("Canvas");
        _canvas->AddComponent<UiRect>();
        _canvas->AddComponent<Canvas>();
    }
    void Frames(int count, double dt = 1.0 / 60.0) { _driver.Frames(count, dt); }

    test::SceneDriver _driver;
    GameObject* _canvas = nullptr;
};

} // namespace kestal::fw
