#pragma once

#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/SituationState.h"
#include "engine/SituationsCatalogue.h"
#include "tests/saves/SaveTestFolder.h"
#include "tests/support/FakeSituationFactory.h"
#include "tests/support/FakeTabletopManager.h"

#include <memory>
#include <string>

namespace kestal::test {

// One table with its services, registered as the game scene registers them.
struct SaveTable {
    std::shared_ptr<SituationsCatalogue> situations = std::make_shared<SituationsCatalogue>();
    std::shared_ptr<FakeTabletopManager> manager;
    std::shared_ptr<Character> character;
    std::shared_ptr<Heart> heart = std::make_shared<Heart>();
    std::shared_ptr<FakeSituationFactory> factory;
};

// Tables of situations and cards made headless on the fakes, saved and
// loaded through files with the real exporter and importer. Describe the
// content in SetUp, then BuildContent().
class SaveTableTest : public SaveTestFolder {
protected:
    void TearDown() override;

    // Registers the table's services, replacing any earlier table's.
    void SetUpTable(SaveTable& table);
    std::shared_ptr<IElementStack> OnTable(SaveTable& table, const std::string& elementId, int quantity);
    // A situation of the "study" verb at its own place on the table.
    FakeSituationFactory::MadeSituation Situation(SaveTable& table, std::shared_ptr<Recipe> recipe,
                                                  SituationState state);
    // Slot 0's text after saving the table.
    std::string Save(SaveTable& table);
    // Loads slot 0 onto the table.
    void Load(SaveTable& table);
    // Loads a save text onto the table, through the save manager as the game does.
    void LoadText(SaveTable& table, const std::string& text);

    SaveTable _played;
    SaveTable _loaded;
};

} // namespace kestal::test
