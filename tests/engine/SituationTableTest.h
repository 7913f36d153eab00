#pragma once

#include "engine/SituationController.h"
#include "tests/support/HeadlessTable.h"
#include "tests/support/RulesTest.h"

#include <memory>
#include <string>

namespace kestal::test {

// A headless table for situation and heart tests, its services registered
// as the game scene registers them. Describe the content, then call
// SetUpTable(); the members below name the table's parts.
class SituationTableTest : public RulesTest {
protected:
    ~SituationTableTest() override;

    // Builds the content (unless already built) and the table; legacy may be null.
    void SetUpTable(std::shared_ptr<Legacy> legacy = nullptr,
                    const IGameEntityStorage* previousCharacter = nullptr);

    // A new situation of a content verb, unstarted, or of a recipe, freshly started.
    FakeSituationFactory::MadeSituation MakeUnstarted(const std::string& verbId);
    FakeSituationFactory::MadeSituation MakeStarted(const std::string& recipeId);

    // Cards on the table.
    std::shared_ptr<IElementStack> PutOnTable(const std::string& elementId, int quantity = 1,
                                              std::shared_ptr<Source> source = Source::Fresh()) {
        return headless->OnTable(elementId, quantity, std::move(source));
    }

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

    std::unique_ptr<HeadlessTable> headless;
    // The headless table's parts, once it is set up.
    std::shared_ptr<SituationsCatalogue> situations;
    std::shared_ptr<ScriptedDice> dice;
    std::shared_ptr<FakeNotifier> notifier;
    std::shared_ptr<FakeTabletopManager> table;
    std::shared_ptr<Character> character;
    std::shared_ptr<Heart> heart;
    FakeSituationFactory* factory = nullptr;
};

} // namespace kestal::test
