/*
 * Checks which legacies are offered after an ending: the one tied to that ending first, then
 * random draws from the available ones up to three in all. Each test builds a small compendium,
 * gives the selector a seeded random source so that its draws repeat from run to run, and compares
 * the ids it returns.
 */
#include "engine/LegacySelector.h"

#include "engine/SeededRandomSource.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CompendiumBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace kestal {
namespace {

// Keeps the selector's order, which the tests depend on to find the ending's own legacy in first
// place.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<Legacy>>& legacies) {
    std::vector<std::string> ids;
    for (const auto& legacy : legacies)
        ids.push_back(legacy->Id);
    return ids;
}

// The ending's legacy excludes "banned", and "hidden" is not available for drawing, which leaves
// a, b and c for the two other places.
TEST(LegacySelector, EndingLegacyFirstThenTwoAllowedOthers) {
    test::CompendiumBuilder content;
    content.AddLegacy("heir", "win", true, {"banned"});
    content.AddLegacy("banned", "", true);
    for (const char* id : {"a", "b", "c"})
        content.AddLegacy(id, "", true);
    content.AddLegacy("hidden", "", false);
    const auto compendium = content.Build();
    Ending win("win", "", "", "", EndingFlavour::Grand, "", std::nullopt);

    std::set<std::string> offered;
    // One seed could pass by luck. Thirty check the rules on many draws and also show that each of
    // a, b and c can come up.
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        const auto ids = Ids(
            LegacySelector(*compendium, std::make_shared<SeededRandomSource>(seed)).DetermineLegacies(win));
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(ids[0], "heir");
        EXPECT_NE(ids[1], ids[2]);
        for (std::size_t i = 1; i < ids.size(); ++i) {
            EXPECT_THAT(ids[i], ::testing::AnyOf("a", "b", "c"));
            offered.insert(ids[i]);
        }
    }
    EXPECT_EQ(offered.size(), 3u);
}

// No legacy belongs to this ending, so the place it would have had is drawn as well: three of the
// four, with a warning that names the ending.
TEST(LegacySelector, WithoutAnEndingLegacyThreeRandomAndAWarning) {
    test::CompendiumBuilder content;
    for (const char* id : {"a", "b", "c", "d"})
        content.AddLegacy(id, "", true);
    const auto compendium = content.Build();
    Ending lose("lose", "", "", "", EndingFlavour::Pale, "", std::nullopt);
    test::CapturedLog log;
    const auto ids =
        Ids(LegacySelector(*compendium, std::make_shared<SeededRandomSource>(1)).DetermineLegacies(lose));
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_TRUE(log.HasWarning("Couldn't find a death-dependent ending for lose so we'll draw a full 3 "
                               "randoms. But this is a problem!"));
    EXPECT_TRUE(log.HasInfo("3  legacies drawing"));
}

// "heir" is both the ending's legacy and open to drawing. The offer must stop at two legacies
// here, because filling the third place would mean repeating one.
TEST(LegacySelector, EndingLegacyThatIsAlsoAvailableIsOfferedOnce) {
    test::CompendiumBuilder content;
    content.AddLegacy("heir", "win", true);
    content.AddLegacy("other", "", true);
    const auto compendium = content.Build();
    Ending win("win", "", "", "", EndingFlavour::Grand, "", std::nullopt);
    EXPECT_THAT(
        Ids(LegacySelector(*compendium, std::make_shared<SeededRandomSource>(5)).DetermineLegacies(win)),
        ::testing::ElementsAre("heir", "other"));
}

} // namespace
} // namespace kestal
