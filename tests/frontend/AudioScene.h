#pragma once

#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "framework/Random.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/NullAudioDevice.h"
#include "framework/backend/HeadlessBackend.h"
#include "frontend/SoundManager.h"
#include "tests/support/StaticServices.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace kestal::testing {

// Frames on the headless backend with the null audio device, a resource
// root in a temp folder, and every static service back to its first state
// after.
class AudioScene : public ::testing::Test {
protected:
    AudioScene() {
        auto null = std::make_unique<fw::NullAudioDevice>();
        device = null.get();
        fw::Audio::UseDevice(std::move(null));
        fw::Random::Seed(7);
        fw::Assets::SetRoot(root);
    }

    ~AudioScene() override {
        test::ResetStaticServices();
        SoundManager::ResetForTests();
    }

    static std::shared_ptr<const fw::AudioClip> Clip(const std::string& name) {
        return std::make_shared<const fw::AudioClip>(name, name + ".wav");
    }

    // A sound file under the resource root; the null device never reads it.
    void AddSoundFile(const std::string& path) {
        const auto file = root / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "RIFF";
    }

    // The app's sound manager on its own object, made as a scene makes it.
    static SoundManager* SpawnSoundManager(std::vector<SoundManager::SoundCombo> sounds) {
        fw::BuildScope scope;
        auto* manager = fw::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        manager->sounds = std::move(sounds);
        return manager;
    }

    void Frame() { backend.Step(1.0 / 60); }

    fw::NullAudioDevice* device;
    test::TempFolder temporary{"frontend-test"};
    const std::filesystem::path root = temporary.Path();
    fw::HeadlessBackend backend{64, 64};
};

} // namespace kestal::testing
