#include "content/check/ContentReachability.h"
#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "framework/Assets.h"
#include "tests/support/StaticServices.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

// The content the game ships must import cleanly in every culture, or the
// game would refuse to start in that language.
class ShippedContent : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override { fw::Assets::SetRoot(std::string(KESTAL_SOURCE_DIR) + "/resources"); }
    void TearDown() override { test::ResetStaticServices(); }
};

TEST_P(ShippedContent, ImportsWithoutAProblem) {
    Compendium compendium;
    const auto messages = ContentImporter(GetParam()).PopulateCompendium(compendium);
    for (const auto& message : messages)
        EXPECT_LE(message.MessageLevel, 1) << message.Description;
    EXPECT_FALSE(compendium.GetAllRecipesAsList().empty());
    EXPECT_FALSE(compendium.GetAllLegacies().empty());
}

// ... and play as a game: every recipe can start, every hint can show,
// every ending is reached and leads to a legacy.
TEST_P(ShippedContent, HasNoReachabilityProblem) {
    Compendium compendium;
    ContentImporter(GetParam()).PopulateCompendium(compendium);
    ASSERT_FALSE(compendium.GetAllLegacies().empty());
    for (const auto& problem : ContentReachability(compendium).FindProblems())
        ADD_FAILURE() << problem.Description;
}

INSTANTIATE_TEST_SUITE_P(EveryCulture, ShippedContent,
                         testing::Values("en", "ru", "zh-hans", "de", "jp", "es", "fr"),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace kestal
