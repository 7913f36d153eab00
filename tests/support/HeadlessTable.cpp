/*
 * Builds the rules side of a game on fakes and offers shortcuts for putting cards and situations
 * on it. The constructor makes the parts in order of need and passes them on as raw pointers in
 * one services struct, so the shared pointers held here must outlive whatever uses that struct.
 * Publishing the parts in the Registry is a separate step, Register.
 */
#include "tests/support/HeadlessTable.h"

#include "content/services/Registry.h"
#include "engine/SituationCreationCommand.h"
#include "tests/support/FakeGuid.h"

namespace kestal::test {

// Members are initialised in the order the class declares them, not the order written here. The
// situations and dice have initialisers in the class and stand before the manager and the
// services, which read them; moving them further down would hand out pointers that are not set
// yet.
HeadlessTable::HeadlessTable(std::shared_ptr<Compendium> content, std::shared_ptr<Legacy> legacy,
                             const IGameEntityStorage* previousCharacter,
                             std::shared_ptr<FakeNotifier> ownNotifier)
    : compendium(std::move(content)), stackManagers(Registry().Retrieve<StackManagersCatalogue>()),
      notifier(ownNotifier ? std::move(ownNotifier) : std::make_shared<FakeNotifier>()),
      manager(std::make_shared<FakeTabletopManager>(compendium, *situations)),
      character(std::make_shared<Character>(std::move(legacy), previousCharacter)),
      services{.compendium = compendium.get(),
               .character = character.get(),
               .dice = dice.get(),
               .tabletop = manager.get(),
               .situations = situations.get(),
               .stackManagers = stackManagers.get(),
               .notifier = notifier.get()},
      heart(std::make_shared<Heart>(services)),
      factory(std::make_shared<FakeSituationFactory>(compendium, services, *heart, &manager->TableStacks())) {
    // Set last because the two need each other: the factory is built on the manager's table
    // stacks, and the manager makes situations through the factory.
    manager->makeSituation = factory->AsSituationMaker();
}

HeadlessTable::~HeadlessTable() {
    // Controllers and views refer to each other and to the table; let go of
    // them while the table still exists.
    factory.reset();
}

void HeadlessTable::Register() {
    Registry registry;
    registry.Register<IDice>(dice);
    registry.Register<ITabletopManager>(manager);
    registry.Register<INotifier>(notifier);
    registry.Register<Character>(character);
    registry.Register<SituationsCatalogue>(situations);
    registry.Register<ISituationFactory>(factory);
}

std::shared_ptr<IElementStack> HeadlessTable::OnTable(const std::string& elementId, int quantity,
                                                      std::shared_ptr<Source> source) {
    auto stack = manager->Table().ProvisionElementStack(elementId, quantity, std::move(source), "");
    // Provisioning alone leaves the card outside the manager; this is the step that Card leaves
    // out.
    manager->TableStacks().AcceptStack(stack, Context(Context::ActionSource::Unknown));
    return stack;
}

std::shared_ptr<IElementStack> HeadlessTable::Card(const std::string& elementId, int quantity) {
    return manager->Table().ProvisionElementStack(elementId, quantity, Source::Fresh(), "");
}

FakeSituationFactory::MadeSituation
HeadlessTable::Situation(const std::string& verbId, std::shared_ptr<Recipe> recipe, SituationState state) {
    factory->CreateSituation(SituationCreationCommand(compendium->GetVerbById(verbId), recipe, state),
                             std::nullopt);
    // The new situation is taken to be the last one in the factory's list.
    FakeSituationFactory::MadeSituation made = factory->Made().back();
    // The count already includes the new situation, so the first token stands at "100_50_", the
    // second at "200_50_", each followed by a new guid.
    made.token->SetSaveLocationInfo(std::to_string(factory->Made().size() * 100) + "_50_" + NextFakeGuid());
    return made;
}

} // namespace kestal::test
