#pragma once

#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationsCatalogue.h"
#include "tests/support/FakeNotifier.h"
#include "tests/support/FakeSituationFactory.h"
#include "tests/support/FakeTabletopManager.h"
#include "tests/support/RulesTest.h"
#include "tests/support/ScriptedDice.h"

#include <memory>
#include <string>

namespace kestal::test {

// A table without views for situation and heart tests: the fake table
// manager, dice, notifier, the run's character, a heart and a situation
// factory wired into the table manager, all registered as the game scene
// registers them. Describe the content, then call SetUpTable().
class SituationTableTest : public RulesTest {
protected:
    ~SituationTableTest() override;

    // Builds the content (unless already built) and registers the services;
    // legacy may be null.
    void SetUpTable(std::shared_ptr<Legacy> legacy = nullptr,
                    const IGameEntityStorage* previousCharacter = nullptr);

    // A new situation of a content verb, unstarted, or of a recipe, freshly started.
    FakeSituationFactory::MadeSituation MakeUnstarted(const std::string& verbId);
    FakeSituationFactory::MadeSituation MakeStarted(const std::string& recipeId);

    // Cards on the table.
    std::shared_ptr<IElementStack> PutOnTable(const std::string& elementId, int quantity = 1,
                                              std::shared_ptr<Source> source = Source::Fresh());

    // Beats (at the heart's usual interval) until the predicate holds, at most
    // maxBeats times; returns whether it came to hold.
    template <typename Predicate> bool BeatUntil(Predicate done, int maxBeats = 400) {
        for (int beat = 0; beat < maxBeats; ++beat) {
            if (done())
                return true;
            heart->Beat();
        }
        return done();
    }

    std::shared_ptr<SituationsCatalogue> situations = std::make_shared<SituationsCatalogue>();
    std::shared_ptr<ScriptedDice> dice = std::make_shared<ScriptedDice>();
    std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>();
    std::shared_ptr<FakeTabletopManager> table;
    std::shared_ptr<Character> character;
    std::shared_ptr<Heart> heart = std::make_shared<Heart>();
    std::unique_ptr<FakeSituationFactory> factory;
};

} // namespace kestal::test
