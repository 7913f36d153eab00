/*
 * Runs a headless table through the real exporter and importer by way of slot 0's file. Save and
 * Load each build their own manager without a cloud store, so nothing passes between them except
 * the file.
 */
#include "tests/saves/SaveTableTest.h"

#include "framework/TaskHost.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"

namespace kestal::test {

// The tables go before the task host is reset and the base fixture drops its manager.
void SaveTableTest::TearDown() {
    _played.reset();
    _loaded.reset();
    fw::ResetPersistentTaskHostForTests();
    SaveTestFolder::TearDown();
}

void SaveTableTest::SetUpTable(std::unique_ptr<HeadlessTable>& table) {
    table = std::make_unique<HeadlessTable>(compendium, compendium->GetLegacyById("L1"));
    table->Register();
}

std::string SaveTableTest::Save(HeadlessTable& table) {
    GameSaveManager manager(std::make_shared<GameDataImporter>(compendium),
                            std::make_shared<GameDataExporter>(), nullptr);
    GameSaveManager::SaveTask task =
        manager.SaveActiveGameAsync(table.manager->Table(), table.character, 0, false);
    // A non-fatal check, since gtest's ASSERT macros need a void function; a missing file then
    // gives the caller an empty text.
    EXPECT_EQ(RunToEnd(task), true);
    return ReadSlot(0).value_or("");
}

void SaveTableTest::Load(HeadlessTable& table) {
    GameSaveManager manager(std::make_shared<GameDataImporter>(compendium),
                            std::make_shared<GameDataExporter>(), nullptr);
    std::optional<SaveCopy> save = manager.ChooseSaveToLoad(0);
    ASSERT_TRUE(save);
    manager.ImportHashedSaveToState(table.manager->Table(), *table.character, *save);
}

void SaveTableTest::LoadText(HeadlessTable& table, const std::string& text) {
    WriteSlot(0, text);
    Load(table);
}

} // namespace kestal::test
