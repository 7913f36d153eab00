#include "tests/engine/SituationTableTest.h"

#include "content/services/Registry.h"
#include "engine/SituationCreationCommand.h"
#include "framework/TaskHost.h"

namespace kestal::test {

SituationTableTest::~SituationTableTest() {
    // Controllers and views refer to each other and to the table; let go of
    // them while the services they use still exist.
    factory.reset();
    fw::ResetPersistentTaskHostForTests();
}

void SituationTableTest::SetUpTable(std::shared_ptr<Legacy> legacy,
                                    const IGameEntityStorage* previousCharacter) {
    if (!compendium)
        BuildContent();
    table = std::make_shared<FakeTabletopManager>(compendium);
    character = std::make_shared<Character>(std::move(legacy), previousCharacter);
    factory = std::make_unique<FakeSituationFactory>(compendium, character, *heart, &table->TableStacks());
    table->makeSituation = factory->AsSituationMaker();

    Registry registry;
    registry.Register<IDice>(dice);
    registry.Register<ITabletopManager>(table);
    registry.Register<INotifier>(notifier);
    registry.Register<Character>(character);
    registry.Register<SituationsCatalogue>(situations);
}

FakeSituationFactory::MadeSituation SituationTableTest::MakeUnstarted(const std::string& verbId) {
    factory->CreateSituation(
        SituationCreationCommand(compendium->GetVerbById(verbId), nullptr, SituationState::Unstarted),
        std::nullopt);
    return factory->Made().back();
}

FakeSituationFactory::MadeSituation SituationTableTest::MakeStarted(const std::string& recipeId) {
    auto recipe = compendium->GetRecipeById(recipeId);
    auto verb = compendium->GetVerbById(recipe->ActionId.value_or(""));
    factory->CreateSituation(SituationCreationCommand(verb, recipe, SituationState::FreshlyStarted),
                             std::nullopt);
    return factory->Made().back();
}

std::shared_ptr<IElementStack> SituationTableTest::PutOnTable(const std::string& elementId, int quantity,
                                                              std::shared_ptr<Source> source) {
    auto stack = table->Table().ProvisionElementStack(elementId, quantity, std::move(source), "");
    table->TableStacks().AcceptStack(stack, Context(Context::ActionSource::Unknown));
    return stack;
}

} // namespace kestal::test
