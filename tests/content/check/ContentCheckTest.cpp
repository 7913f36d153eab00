/*
 * Runs the content check over fixture folders and examines the report it returns. A run imports
 * the content once per supported culture, gathers the messages with their culture, and hands each
 * cleanly imported compendium to further checks. Most tests pass an empty list of such checks so
 * that only the importer's rules speak. The resource root is static state, which a run must put
 * back and each test resets when it ends.
 */
#include "content/check/ContentCheck.h"

#include "content/compendium/ICompendium.h"
#include "content/language/LanguageManager.h"
#include "framework/Assets.h"
#include "framework/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace kestal {
namespace {

using testing::Each;
using testing::Gt;
using testing::HasSubstr;

const std::filesystem::path fixtures =
    std::filesystem::path(KESTAL_SOURCE_DIR) / "tests/content/import/fixtures";

// The cultures, in report order and each once, of the messages that begin
// with text.
std::vector<std::string> CulturesWith(const ContentCheck::Report& report, std::string_view text) {
    // Repeats are dropped by looking at the last culture alone, so the messages of one culture
    // must stand together in the report; a culture that came back after another would be listed
    // twice and fail the comparison.
    std::vector<std::string> cultures;
    for (const auto& [culture, message] : report.Messages)
        if (message.Description.starts_with(text) && (cultures.empty() || cultures.back() != culture))
            cultures.push_back(culture);
    return cultures;
}

// The importer's own rules and nothing more.
ContentCheck ImportOnly() {
    // The list is passed explicitly because a default-constructed check also demands that the
    // content plays as a game, which the small fixtures do not.
    return ContentCheck(std::vector<ContentCheck::CompendiumCheck>{});
}

std::vector<std::string> AllCultures() {
    return {LanguageManager::SupportedCultures.begin(), LanguageManager::SupportedCultures.end()};
}

class ContentCheckTest : public testing::Test {
protected:
    void TearDown() override { fw::Assets::ResetForTests(); }

    // The overlays' own warnings go to the log, not into the report.
    fw::ScopedLogCapture _log;
};

TEST_F(ContentCheckTest, CleanContentPassesWithTheImportersMessagesForEveryCulture) {
    const ContentCheck::Report report = ImportOnly().Run(fixtures / "clean");
    EXPECT_TRUE(report.Passed());
    EXPECT_EQ(CulturesWith(report, "Total recipes found: "), AllCultures());
}

TEST_F(ContentCheckTest, AnyProblemInAnyCultureFailsAndEveryMessageIsKept) {
    const ContentCheck::Report report = ImportOnly().Run(fixtures / "faulty");
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(CulturesWith(report, "noverb has no actionId specified"), AllCultures());
    EXPECT_EQ(CulturesWith(report, "Total elements found: "), AllCultures()) << "information is kept too";
}

// Without a folder there is nothing to import for any culture, so the run stops at a single
// message under "all".
TEST_F(ContentCheckTest, AMissingContentFolderFailsInsteadOfPassingEmpty) {
    const ContentCheck::Report report = ImportOnly().Run(fixtures / "no_such_root");
    ASSERT_EQ(report.Messages.size(), 1u);
    EXPECT_FALSE(report.Passed());
    EXPECT_THAT(report.Messages[0].Message.Description, HasSubstr("does not exist"));
    EXPECT_EQ(report.Messages[0].Culture, "all") << "said once, not once per culture";
}

TEST_F(ContentCheckTest, CompendiumChecksRunAfterEachCleanImportAndTheirProblemsCount) {
    // One entry is added per call, so its size tells how often the check ran and its values what
    // it saw.
    std::vector<std::size_t> recipeCounts;
    const ContentCheck::CompendiumCheck countRecipes = [&](const ICompendium& compendium) {
        recipeCounts.push_back(compendium.GetAllRecipesAsList().size());
        return std::vector<ContentImportMessage>{ContentImportMessage("an unreachable recipe")};
    };
    const ContentCheck check({countRecipes});

    const ContentCheck::Report clean = check.Run(fixtures / "clean");
    EXPECT_FALSE(clean.Passed());
    EXPECT_EQ(CulturesWith(clean, "an unreachable recipe"), AllCultures());
    EXPECT_EQ(recipeCounts.size(), AllCultures().size());
    EXPECT_THAT(recipeCounts, Each(Gt(0u))) << "each check sees the imported compendium";

    // Emptied because the clean run filled it; only then does an empty list prove that the check
    // was never called.
    recipeCounts.clear();
    check.Run(fixtures / "faulty");
    EXPECT_TRUE(recipeCounts.empty()) << "refused content is not checked further";
}

TEST_F(ContentCheckTest, ByDefaultTheContentMustAlsoPlayAsAGame) {
    // The small clean fixture imports well but is no game: it lacks the ids
    // the code names, among others.
    const ContentCheck::Report report = ContentCheck().Run(fixtures / "clean");
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(CulturesWith(report, "the code names "), AllCultures());
}

TEST_F(ContentCheckTest, PrintsEveryMessageWithItsCultureAndLevelThenTheCount) {
    const ContentCheck::Report report{{{"ru", ContentImportMessage("broken", 2)},
                                       {"jp", ContentImportMessage("Total elements found: 3", 0)}}};
    std::ostringstream out;
    report.Print(out);
    // Only the level 2 message counts as a problem. The 7 is the number of supported cultures, not
    // of those in the report, which holds just two.
    EXPECT_EQ(out.str(), "[ru] level 2: broken\n"
                         "[jp] level 0: Total elements found: 3\n"
                         "content check: 1 problem in 7 cultures\n");
}

TEST_F(ContentCheckTest, TheResourceRootInUseIsRestored) {
    fw::Assets::SetRoot(fixtures / "mismatch");
    ImportOnly().Run(fixtures / "clean");
    EXPECT_EQ(fw::Assets::Root(), fixtures / "mismatch");
}

} // namespace
} // namespace kestal
