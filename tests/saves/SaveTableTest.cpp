#include "tests/saves/SaveTableTest.h"

#include "content/Registry.h"
#include "engine/SituationCreationCommand.h"
#include "framework/TaskHost.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"
#include "tests/support/FakeGuid.h"
#include "tests/support/FakeNotifier.h"
#include "tests/support/ScriptedDice.h"

namespace kestal::test {

void SaveTableTest::TearDown() {
    // Controllers and views refer to each other and to the table; let go of
    // them while the services they use still exist.
    for (SaveTable* table : {&_played, &_loaded})
        table->factory.reset();
    fw::ResetPersistentTaskHostForTests();
    SaveTestFolder::TearDown();
}

void SaveTableTest::SetUpTable(SaveTable& table) {
    table.manager = std::make_shared<FakeTabletopManager>(compendium);
    table.character = std::make_shared<Character>(compendium->GetLegacyById("L1"));
    table.factory = std::make_shared<FakeSituationFactory>(compendium, table.character, *table.heart,
                                                           &table.manager->TableStacks());
    table.manager->makeSituation = table.factory->AsSituationMaker();
    Registry registry;
    registry.Register<IDice>(std::make_shared<ScriptedDice>());
    registry.Register<ITabletopManager>(table.manager);
    registry.Register<INotifier>(std::make_shared<FakeNotifier>());
    registry.Register<Character>(table.character);
    registry.Register<SituationsCatalogue>(table.situations);
    registry.Register<ISituationFactory>(table.factory);
}

std::shared_ptr<IElementStack> SaveTableTest::OnTable(SaveTable& table, const std::string& elementId,
                                                      int quantity) {
    auto stack = table.manager->Table().ProvisionElementStack(elementId, quantity, Source::Fresh(), "");
    table.manager->TableStacks().AcceptStack(stack, Context(Context::ActionSource::Unknown));
    return stack;
}

FakeSituationFactory::MadeSituation SaveTableTest::Situation(SaveTable& table, std::shared_ptr<Recipe> recipe,
                                                             SituationState state) {
    table.factory->CreateSituation(SituationCreationCommand(compendium->GetVerbById("study"), recipe, state),
                                   std::nullopt);
    FakeSituationFactory::MadeSituation made = table.factory->Made().back();
    // Real tokens each have their own place on the table.
    made.token->SetSaveLocationInfo(std::to_string(table.factory->Made().size() * 100) + "_50_" +
                                    NextFakeGuid());
    return made;
}

std::string SaveTableTest::Save(SaveTable& table) {
    GameSaveManager manager(std::make_shared<GameDataImporter>(compendium),
                            std::make_shared<GameDataExporter>(), nullptr);
    GameSaveManager::SaveTask task =
        manager.SaveActiveGameAsync(table.manager->Table(), table.character, 0, false);
    EXPECT_EQ(RunToEnd(task), true);
    return ReadSlot(0).value_or("");
}

void SaveTableTest::Load(SaveTable& table) {
    GameSaveManager manager(std::make_shared<GameDataImporter>(compendium),
                            std::make_shared<GameDataExporter>(), nullptr);
    std::optional<SaveCopy> save = manager.ChooseSaveToLoad(0);
    ASSERT_TRUE(save);
    manager.ImportHashedSaveToState(table.manager->Table(), *table.character, *save);
}

void SaveTableTest::LoadText(SaveTable& table, const std::string& text) {
    WriteSlot(0, text);
    Load(table);
}

} // namespace kestal::test
