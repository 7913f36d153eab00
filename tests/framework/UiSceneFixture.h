#pragma once

#include "framework/App.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/EventSystem.h"
#include "framework/ui/UiRect.h"

#include <gtest/gtest.h>

namespace kestal::fw {

// A fresh frame loop with the toolkit installed and one overlay canvas
// covering a screen of the given size.
class UiSceneFixture : public ::testing::Test {
protected:
    explicit UiSceneFixture(int width = 800, int height = 600) : _width(width), _height(height) {}

    void SetUp() override {
        App::ResetForTests();
        EventSystem::ResetForTests();
        Display::SetScreen(_width, _height);
        EventSystem::Install();
        _canvas = GameObject::Create("Canvas");
        _canvas->AddComponent<UiRect>();
        _canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        EventSystem::ResetForTests();
        App::ResetForTests();
    }
    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            App::RunFrame(dt);
        }
    }

    int _width;
    int _height;
    GameObject* _canvas = nullptr;
};

} // namespace kestal::fw
