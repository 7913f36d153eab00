#pragma once

#include "content/compendium/Compendium.h"
#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/SituationState.h"
#include "engine/SituationsCatalogue.h"
#include "tests/support/FakeSituationFactory.h"
#include "tests/support/FakeTabletopManager.h"

#include <memory>
#include <string>

namespace kestal::test {

// A game table without views: the fake table manager, a character of the
// given legacy, a heart and a situation factory, with the situations
// catalogue, dice and notifier registered as the game scene registers them.
// Loading a save onto a fresh one is how saves are checked headless (tests,
// the save fuzzer, the save benchmark). A StackManagersCatalogue must be
// registered before one is made.
class HeadlessTable {
public:
    HeadlessTable(std::shared_ptr<Compendium> compendium, std::shared_ptr<Legacy> legacy);
    ~HeadlessTable();
    HeadlessTable(const HeadlessTable&) = delete;
    HeadlessTable& operator=(const HeadlessTable&) = delete;

    // Registers this table's services, replacing any earlier table's.
    void Register();

    std::shared_ptr<IElementStack> OnTable(const std::string& elementId, int quantity);
    // A card made on the table but not placed anywhere yet (for slots,
    // storage and results).
    std::shared_ptr<IElementStack> Card(const std::string& elementId, int quantity = 1);
    // A situation of the verb at its own place on the table, as real tokens have.
    FakeSituationFactory::MadeSituation Situation(const std::string& verbId, std::shared_ptr<Recipe> recipe,
                                                  SituationState state);

    std::shared_ptr<Compendium> compendium;
    std::shared_ptr<SituationsCatalogue> situations = std::make_shared<SituationsCatalogue>();
    std::shared_ptr<FakeTabletopManager> manager;
    std::shared_ptr<Character> character;
    std::shared_ptr<Heart> heart = std::make_shared<Heart>();
    std::shared_ptr<FakeSituationFactory> factory;
};

} // namespace kestal::test
