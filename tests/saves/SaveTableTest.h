#pragma once

#include "tests/saves/SaveTestFolder.h"
#include "tests/support/HeadlessTable.h"

#include <memory>
#include <string>

namespace kestal::test {

// Tables of situations and cards made headless on the fakes, saved and
// loaded through files with the real exporter and importer. Describe the
// content in SetUp, then BuildContent().
class SaveTableTest : public SaveTestFolder {
protected:
    void TearDown() override;

    // A new table of legacy "L1" whose services replace any earlier table's.
    void SetUpTable(std::unique_ptr<HeadlessTable>& table);
    // Slot 0's text after saving the table.
    std::string Save(HeadlessTable& table);
    // Loads slot 0 onto the table.
    void Load(HeadlessTable& table);
    // Loads a save text onto the table, through the save manager as the game does.
    void LoadText(HeadlessTable& table, const std::string& text);

    std::unique_ptr<HeadlessTable> _played;
    std::unique_ptr<HeadlessTable> _loaded;
};

} // namespace kestal::test
