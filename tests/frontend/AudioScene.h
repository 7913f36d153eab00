#pragma once

#include "framework/App.h"
#include "framework/Assets.h"
#include "framework/GameLog.h"
#include "framework/GameObject.h"
#include "framework/Random.h"
#include "framework/Time.h"
#include "framework/audio/Audio.h"
#include "framework/audio/AudioClip.h"
#include "framework/audio/NullAudioDevice.h"
#include "framework/backend/HeadlessBackend.h"
#include "frontend/SoundManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace kestal::testing {

// Frames on the headless backend with the null audio device, a resource
// root in a temp folder, and every static back to its first state after.
class AudioScene : public ::testing::Test {
protected:
    AudioScene() {
        auto null = std::make_unique<fw::NullAudioDevice>();
        device = null.get();
        fw::Audio::UseDevice(std::move(null));
        fw::Random::Seed(7);
        root = std::filesystem::temp_directory_path() /
               ("kestal-frontend-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root);
        fw::Assets::SetRoot(root);
    }

    ~AudioScene() override {
        fw::App::ResetForTests();
        SoundManager::ResetForTests();
        fw::Audio::ResetForTests();
        fw::Assets::ResetForTests();
        fw::Random::ResetForTests();
        fw::Time::ResetForTests();
        fw::GameLog::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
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
    std::filesystem::path root;
    fw::HeadlessBackend backend{64, 64};
};

} // namespace kestal::testing
