/*
 * Checks the walk that runs an action on registered situations whose verb fits a pattern, up to a
 * maximum number. The fixture starts four situations and keeps their controllers in the order of
 * making, and ActedOn() turns each controller acted on into its index there. The expected lists
 * rely on the walk following that same order.
 */
#include "engine/VerbPatternMatches.h"

#include "tests/engine/SituationTableTest.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

// Situations of "work", "rest", "workshop" and "work" again, in that order.
class VerbPatternMatchesTest : public SituationTableTest {
protected:
    void SetUp() override {
        for (const char* verb : {"work", "rest", "workshop"}) {
            content.AddVerb(verb);
            // The recipe's id is the verb's with "_long" added and its action is the verb, so
            // MakeStarted("work_long") finds both.
            content.AddRecipe(std::string(verb) + "_long", verb).Warmup = 100;
        }
        SetUpTable();
        for (const char* recipe : {"work_long", "rest_long", "workshop_long", "work_long"})
            made.push_back(MakeStarted(recipe).controller);
    }

    // Indices of the situations acted on.
    std::vector<int> ActedOn(const std::string& pattern, int max) {
        std::vector<int> acted;
        VerbPatternMatches::ForEach(situations->GetRegisteredSituations(), pattern, max,
                                    [&](SituationController& situation) {
                                        // Compared by address, because the two "work" situations
                                        // share a token id.
                                        for (std::size_t i = 0; i < made.size(); ++i)
                                            if (made[i].get() == &situation)
                                                acted.push_back(static_cast<int>(i));
                                    });
        return acted;
    }

    std::vector<std::shared_ptr<SituationController>> made;
};

TEST_F(VerbPatternMatchesTest, ActsOnTheFirstMatchesUpToTheMaximum) {
    // "work*" fits indices 0, 2 and 3, and a maximum of 2 cuts off the last. Without the star
    // "workshop" at index 2 no longer fits.
    EXPECT_EQ(ActedOn("work*", 2), (std::vector<int>{0, 2}));
    EXPECT_EQ(ActedOn("work*", 10), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(ActedOn("work", 10), (std::vector<int>{0, 3}));
}

TEST_F(VerbPatternMatchesTest, AMaximumOfZeroStillExaminesTheFirstSituationOnly) {
    // Index 0 is a "work" situation, so it is acted on even with a maximum of 0. "rest" stands at
    // index 1, which the walk does not reach with 0 or with -3.
    EXPECT_EQ(ActedOn("work", 0), (std::vector<int>{0}));
    EXPECT_EQ(ActedOn("rest", 0), (std::vector<int>{}));
    EXPECT_EQ(ActedOn("rest", -3), (std::vector<int>{}));
}

TEST_F(VerbPatternMatchesTest, ASituationRetiredDuringTheWalkIsPassedOver) {
    std::vector<std::string> acted;
    VerbPatternMatches::ForEach(situations->GetRegisteredSituations(), "work*", 10,
                                [&](SituationController& situation) {
                                    acted.push_back(situation.GetTokenId());
                                    // The first call, for index 0, retires "workshop" before the
                                    // walk gets to it, so the next one acted on is index 3. That
                                    // second call retires the same situation again.
                                    made[2]->Retire();
                                });
    EXPECT_EQ(acted, (std::vector<std::string>{"work", "work"}));
}

} // namespace
} // namespace kestal::test
