#pragma once

#include "framework/SceneNumber.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace kestal {
class ICompendium;
} // namespace kestal

namespace kestal::test {

// The front end's scenes as the app runs them: the shipped resources, a
// persistent-data folder of the test's own, the scenes registered with or
// without the games service (the local one over that folder), a stand-in
// game scene that shows only its name, and every static service reset
// after. The headless backend's clock is manual.
class FrontEndScene : public ::testing::Test {
protected:
    explicit FrontEndScene(bool withGamesService = false);
    ~FrontEndScene() override;

    // The shipped content of a culture, imported once per test program and
    // registered for this test, as the menu leaves it for the screens after.
    static std::shared_ptr<ICompendium> RegisterShippedContent(const std::string& culture = "en");
    // The service scenes, then the scene.
    void Start(fw::SceneNumber scene);
    // Tenths of a second of frames until the scene is the active one, at
    // most for so many seconds; whether it came.
    bool RunUntilScene(fw::SceneNumber scene, double maxSeconds = 10);
    bool InScene(fw::SceneNumber scene) const;

    std::filesystem::path SaveFile() const;
    void WriteSave(const std::string& json) const;
    // The local service's knobs (its control.json).
    void ControlService(const std::string& json) const;

    // The object's text, or its "Text" child's.
    std::string TextOf(std::string_view path) const;
    bool Shown(std::string_view path) const;
    bool Interactable(std::string_view path) const;

    TempFolder data{"front-end"};
    CapturedLog log;
    SceneDriver driver;
};

} // namespace kestal::test
