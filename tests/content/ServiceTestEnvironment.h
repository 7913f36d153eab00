#pragma once

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/language/TimeStrings.h"
#include "content/services/Config.h"
#include "content/services/KestalUtility.h"
#include "framework/Assets.h"
#include "framework/GameLog.h"
#include "framework/PersistentData.h"
#include "framework/StoredSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace kestal::testing {

// A fresh persistent-data folder in the temp directory and reset statics, so
// every test starts like a first launch and leaves nothing behind.
class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("kestal-content-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        fw::PersistentData::SetFolder(folder);
        ResetStatics();
    }

    ~ServiceTest() override {
        ResetStatics();
        fw::PersistentData::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A resource root holding a strings table with this text.
    void UseStringTable(const std::string& csv) {
        const auto root = folder / "resources";
        std::filesystem::create_directories(root / "jsonFiles/content");
        std::ofstream(root / "jsonFiles/content/strings.csv", std::ios::binary) << csv;
        fw::Assets::SetRoot(root);
    }

    static void UseFixtureStringTable() {
        fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "tests/content/fixtures/strings");
    }

    std::filesystem::path folder;

private:
    static void ResetStatics() {
        Config::ResetForTests();
        KestalUtility::ResetForTests();
        fw::GameLog::ResetForTests();
        TimeStrings::ResetForTests();
        LanguageTable::ResetForTests();
        LanguageManager::ResetForTests();
        fw::StoredSettings::ResetForTests();
        fw::Assets::ResetForTests();
    }
};

} // namespace kestal::testing
