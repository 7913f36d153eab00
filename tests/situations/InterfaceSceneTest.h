#pragma once

#include "framework/gfx/Vec2.h"
#include "tests/support/RecordingSfxPlayer.h"
#include "tests/support/SceneDriver.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kestal {

namespace fw {
class GameObject;
} // namespace fw

class Compendium;

namespace test {

// A scene of the table's interface as a phone shows it: the shipped content
// and strings, a language manager, the interface canvas (1920 x 1080
// before the interface size, matched by height, as the game's interface
// canvas is), every sound recorded, and the templates of the table's
// interface registered. Each test starts like a first launch in a fresh
// persistent-data folder.
class InterfaceSceneTest : public ::testing::Test {
protected:
    static constexpr fw::Vec2 ReferenceSize{1920, 1080};
    // The interface size a phone starts with.
    static constexpr float DefaultInterfaceScale = 1.25f;

    explicit InterfaceSceneTest(SceneDriver::Options options = {.frameSeconds = 1.0 / 60.0});
    ~InterfaceSceneTest() override;

    // Loads a culture's strings, as choosing it in the settings would, and
    // registers the content in that culture.
    void UseCulture(const std::string& culture);
    // A new interface canvas at that interface size (the canvas factor the
    // settings give it); the earlier one is destroyed.
    fw::GameObject* MakeCanvas(float interfaceScale = DefaultInterfaceScale);
    // The shipped content in a culture, imported once for the whole program.
    static std::shared_ptr<Compendium> ShippedContent(const std::string& culture = "en");

    SceneDriver driver;
    fw::GameObject* canvas = nullptr;
    std::shared_ptr<RecordingSfxPlayer> sounds = std::make_shared<RecordingSfxPlayer>();

private:
    std::filesystem::path _dataFolder;
};

} // namespace test
} // namespace kestal
