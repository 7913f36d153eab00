#pragma once

#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/services/Config.h"
#include "framework/Assets.h"
#include "framework/PersistentData.h"
#include "tests/support/StaticServices.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kestal::testing {

// A fresh persistent-data folder in the temp directory and reset statics, so
// every test starts like a first launch and leaves nothing behind.
class ServiceTest : public ::testing::Test {
protected:
    ServiceTest() {
        test::ResetStaticServices();
        fw::PersistentData::SetFolder(folder);
    }

    ~ServiceTest() override { test::ResetStaticServices(); }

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

    test::TempFolder temporary{"content-test"};
    const std::filesystem::path folder = temporary.Path();
};

} // namespace kestal::testing
