/*
 * Checks that slot 0 saves to plain save.txt in the persistent-data folder while slot 3 puts its
 * number in the name, as save_3.txt.
 */
#include "framework/PersistentData.h"
#include "saves/GameSaveManager.h"
#include "tests/saves/SaveTestFolder.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

class SaveLocationTest : public SaveTestFolder {};

TEST_F(SaveLocationTest, SaveLocationsNameTheSlot) {
    const std::string base = fw::PersistentData::Folder().string();
    EXPECT_EQ(GameSaveManager::GetGameSaveLocation(0), base + "/save.txt");
    EXPECT_EQ(GameSaveManager::GetGameSaveLocation(3), base + "/save_3.txt");
}

} // namespace
} // namespace kestal::test
