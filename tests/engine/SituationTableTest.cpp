/*
 * Builds a headless table for situation tests and takes it down again. SetUpTable() builds the
 * content if need be, registers the table and copies its parts into the fixture's members.
 * MakeUnstarted() and MakeStarted() work through the factory copied there, so they need
 * SetUpTable() first.
 */
#include "tests/engine/SituationTableTest.h"

#include "engine/SituationCreationCommand.h"
#include "framework/TaskHost.h"

namespace kestal::test {

SituationTableTest::~SituationTableTest() {
    // Members are destroyed after this body, so without the explicit reset the table would outlive
    // the task host's reset.
    headless.reset();
    fw::ResetPersistentTaskHostForTests();
}

void SituationTableTest::SetUpTable(std::shared_ptr<Legacy> legacy,
                                    const IGameEntityStorage* previousCharacter) {
    if (!compendium)
        BuildContent();
    // A notifier set before this call is handed to the table; afterwards the member names the one
    // the table holds.
    headless = std::make_unique<HeadlessTable>(compendium, std::move(legacy), previousCharacter, notifier);
    headless->Register();
    situations = headless->situations;
    dice = headless->dice;
    notifier = headless->notifier;
    table = headless->manager;
    character = headless->character;
    heart = headless->heart;
    // Not owned: the pointer is good only as long as headless keeps this table.
    factory = headless->factory.get();
}

FakeSituationFactory::MadeSituation SituationTableTest::MakeUnstarted(const std::string& verbId) {
    factory->CreateSituation(
        SituationCreationCommand(compendium->GetVerbById(verbId), nullptr, SituationState::Unstarted),
        std::nullopt);
    // The situation just made is read back as the last entry of the factory's list.
    return factory->Made().back();
}

FakeSituationFactory::MadeSituation SituationTableTest::MakeStarted(const std::string& recipeId) {
    auto recipe = compendium->GetRecipeById(recipeId);
    auto verb = compendium->GetVerbById(recipe->ActionId.value_or(""));
    factory->CreateSituation(SituationCreationCommand(verb, recipe, SituationState::FreshlyStarted),
                             std::nullopt);
    return factory->Made().back();
}

} // namespace kestal::test
