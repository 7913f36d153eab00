#pragma once

#include "saves/SaveTree.h"
#include "tests/support/HeadlessTable.h"

#include <memory>

namespace kestal::test {

// A late run on a headless table: cards on the table (every third one
// mutated), 30 situations holding cards, results and notes, 20 decks of 40
// cards and a character with a history. The same size gives the same table,
// and with Random seeded the same save text.
class LateRunTable {
public:
    static constexpr int DefaultStacks = 300;

    static std::shared_ptr<Compendium> Content();
    // Registers the services a table uses, fresh for each table.
    static void RegisterServices(const std::shared_ptr<Compendium>& compendium);
    // A registered table of legacy "L1", empty.
    static std::unique_ptr<HeadlessTable> Empty(const std::shared_ptr<Compendium>& compendium);
    static std::unique_ptr<HeadlessTable> Played(const std::shared_ptr<Compendium>& compendium,
                                                 int tableStacks = DefaultStacks);
    // The save's maps as the game builds them before writing.
    static SaveTree Export(HeadlessTable& table);
};

} // namespace kestal::test
