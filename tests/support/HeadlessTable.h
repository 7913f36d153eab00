#pragma once

#include "content/compendium/Compendium.h"
#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/SituationState.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"
#include "engine/TableServices.h"
#include "tests/support/FakeNotifier.h"
#include "tests/support/FakeSituationFactory.h"
#include "tests/support/FakeTabletopManager.h"
#include "tests/support/ScriptedDice.h"

#include <memory>
#include <string>

namespace kestal::test {

// A game table without views: the fake table manager, a character of the
// given legacy, scripted dice, a recording notifier, the situations
// catalogue, a heart and a situation factory, wired through one
// TableServices as the game scene wires its own. Loading a save onto a
// fresh one is how saves are checked headless (tests, the save fuzzer, the
// save benchmark). A StackManagersCatalogue must be registered before one is
// made: the cards' stacks managers find it there. A test that watches what
// the situations tell the notifier passes its own.
class HeadlessTable {
public:
    HeadlessTable(std::shared_ptr<Compendium> compendium, std::shared_ptr<Legacy> legacy,
                  const IGameEntityStorage* previousCharacter = nullptr,
                  std::shared_ptr<FakeNotifier> ownNotifier = nullptr);
    ~HeadlessTable();
    HeadlessTable(const HeadlessTable&) = delete;
    HeadlessTable& operator=(const HeadlessTable&) = delete;

    // Registers this table's services as the game scene registers its own,
    // replacing any earlier table's.
    void Register();

    std::shared_ptr<IElementStack> OnTable(const std::string& elementId, int quantity = 1,
                                           std::shared_ptr<Source> source = Source::Fresh());
    // A card made on the table but not placed anywhere yet (for slots,
    // storage and results).
    std::shared_ptr<IElementStack> Card(const std::string& elementId, int quantity = 1);
    // A situation of the verb at its own place on the table, as real tokens have.
    FakeSituationFactory::MadeSituation Situation(const std::string& verbId, std::shared_ptr<Recipe> recipe,
                                                  SituationState state);

    std::shared_ptr<Compendium> compendium;
    std::shared_ptr<StackManagersCatalogue> stackManagers;
    std::shared_ptr<SituationsCatalogue> situations = std::make_shared<SituationsCatalogue>();
    std::shared_ptr<ScriptedDice> dice = std::make_shared<ScriptedDice>();
    std::shared_ptr<FakeNotifier> notifier;
    std::shared_ptr<FakeTabletopManager> manager;
    std::shared_ptr<Character> character;
    TableServices services;
    std::shared_ptr<Heart> heart;
    std::shared_ptr<FakeSituationFactory> factory;
};

} // namespace kestal::test
