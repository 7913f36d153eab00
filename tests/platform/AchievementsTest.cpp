/*
 * Checks the table that turns the game's achievement ids into service ids, and the JSON text in
 * which achievements are cached with their progress. Table tests point the asset root at a
 * resources folder and then call Load(), which reads from there; the order matters, because the
 * root is shared by the whole process. Cache tests work on strings alone. A bad entry is dropped
 * by itself, while a text that is broken as a whole gives an empty table or no cache.
 */
#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "content/model/Ending.h"
#include "framework/Assets.h"
#include "framework/Files.h"
#include "platform/social/AchievementIdTable.h"
#include "platform/social/ListAchievements.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

TEST(AchievementIdTableTest, TheShippedFileMapsEveryGameIdToItself) {
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    const AchievementIdTable table = AchievementIdTable::Load();
    // The count and the loop work together: every known id must be mapped, and each to its own
    // text.
    EXPECT_EQ(table.MappedCount(), AchievementIdTable::GameIdCount);
    for (std::string_view id : AchievementIdTable::GameIds())
        EXPECT_EQ(table.ServiceIdOf(id), id);
    // The root would otherwise still point at the source tree for whatever test runs next in this
    // process.
    fw::Assets::ResetForTests();
}

// An ending whose achievement the table cannot send would stay cached,
// unreported, for ever.
TEST(AchievementIdTableTest, EveryEndingOfOurContentNamesAMappedAchievement) {
    fw::Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "resources");
    const AchievementIdTable table = AchievementIdTable::Load();
    Compendium compendium;
    ContentImporter("en").PopulateCompendium(compendium);
    // With no endings loaded, the loop would check nothing and the test would pass.
    ASSERT_FALSE(compendium.GetAllEndings().empty());
    for (const auto& ending : compendium.GetAllEndings()) {
        // An ending may go without an achievement, either unset or empty; only a named one has to
        // be mapped.
        if (ending->AchievementId && !ending->AchievementId->empty()) {
            EXPECT_TRUE(table.ServiceIdOf(*ending->AchievementId))
                << ending->Id << ": " << *ending->AchievementId;
        }
    }
    fw::Assets::ResetForTests();
}

class AchievementIdFileTest : public PlatformTest {
protected:
    // Writes the text where Load() looks for it, below a root in the test's own folder, and moves
    // the root there before loading. The write is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    AchievementIdTable LoadText(const std::string& text) {
        const std::filesystem::path root = folder / "resources";
        std::filesystem::create_directories(root / "jsonFiles/platform");
        EXPECT_TRUE(fw::WriteFileAtomically(root / "jsonFiles/platform/achievement_ids.json", text));
        fw::Assets::SetRoot(root);
        return AchievementIdTable::Load();
    }
};

TEST_F(AchievementIdFileTest, OnlyUsableMappingsOfGameIdsAreKeptAndServiceIdsAreNeverLogged) {
    const AchievementIdTable table = LoadText(
        R"({"A_CULT_ONYX": "secret.one", "A_CULT_JADE": "", "A_CULT_AMBER": {"id": "secret.two"}, "A_OTHER": "secret.three"})");
    // Of the four entries only the first counts: the second has an empty service id, the third an
    // object in place of a string, and the fourth is no id of the game.
    EXPECT_EQ(table.MappedCount(), 1u);
    EXPECT_EQ(table.ServiceIdOf("A_CULT_ONYX"), "secret.one");
    EXPECT_FALSE(table.ServiceIdOf("A_CULT_JADE"));
    EXPECT_FALSE(table.ServiceIdOf("A_OTHER"));
    // One mapped and 82 without an id make 83 game ids, so this number has to change when the list
    // of ids does.
    EXPECT_TRUE(log.HasWarning("82 achievements have no id"));
    // Each service id in the text above contains "secret", so one search covers them all,
    // including those of rejected entries.
    for (const std::string& line : log.Texts())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(AchievementIdFileTest, AnUnreadableFileMapsNothing) {
    EXPECT_EQ(LoadText("{\"A_CULT_ONYX\": ").MappedCount(), 0u);
    EXPECT_TRUE(log.HasWarning("is unreadable, so no achievement is sent"));
}

struct CacheCase {
    const char* name;
    const char* stored;
    // key:progress:reported of each entry kept, or "none" for no cache.
    std::vector<std::string> entries;
};

std::vector<std::string> Describe(const std::optional<ListAchievements>& cache) {
    if (!cache)
        return {"none"};
    std::vector<std::string> entries;
    for (const Achievement& entry : cache->achievements)
        entries.push_back(entry.key + ":" + std::to_string(static_cast<int>(entry.progress)) + ":" +
                          (entry.reported ? "true" : "false"));
    return entries;
}

class AchievementCacheTest : public ::testing::TestWithParam<CacheCase> {};

TEST_P(AchievementCacheTest, ReadsWithoutThrowingAndKeepsOnlyWellFormedEntries) {
    EXPECT_EQ(Describe(ListAchievements::Parse(GetParam().stored)), GetParam().entries);
}

// Progress is held between 0 and 100, so 1e9 becomes 100 and -5 becomes 0. A missing "reported",
// or one that is not the boolean true, reads as false. The first entry of a repeated key wins. Six
// misshapen entries leave an empty cache, but an "achievements" that is no list, or text that does
// not parse, leaves none at all.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, AchievementCacheTest,
    ::testing::ValuesIn(std::vector<CacheCase>{
        {"WrittenByTheGame",
         R"({"achievements":[{"key":"A_CULT_ONYX","progress":100.0,"reported":false},{"key":"A_CULT_JADE","progress":0,"reported":true}]})",
         {"A_CULT_ONYX:100:false", "A_CULT_JADE:0:true"}},
        {"EmptyList", R"({"achievements":[]})", {}},
        {"ProgressClamped",
         R"({"achievements":[{"key":"a","progress":1e9},{"key":"b","progress":-5}]})",
         {"a:100:false", "b:0:false"}},
        {"WrongShapesDropped",
         R"({"achievements":[{"key":{"x":1},"progress":1},{"key":"","progress":1},{"key":"c"},{"key":"d","progress":"lots"},"e",{"key":"f","progress":[1]}]})",
         {}},
        {"OnlyTrueIsReported",
         R"({"achievements":[{"key":"a","progress":100,"reported":"yes"}]})",
         {"a:100:false"}},
        {"ASecondEntryOfAKeyDropped",
         R"({"achievements":[{"key":"a","progress":100,"reported":true},{"key":"a","progress":0}]})",
         {"a:100:true"}},
        {"NotAList", R"({"achievements":{"key":"a"}})", {"none"}},
        {"Broken", R"({"achievements":[{"key":)", {"none"}},
        {"Blank", "", {"none"}},
        {"DeeplyNested",
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         {"none"}},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(AchievementCacheTest, TheWrittenTextReadsBackTheSame) {
    ListAchievements cache;
    cache.achievements.emplace_back("A_CULT_ONYX", 100);
    cache.achievements.emplace_back("A_ENDING_ARREST", 0);
    cache.SetReported("A_ENDING_ARREST", true);
    // Pins the exact text, including the order of the fields and 100 without a decimal point.
    // SetReported() must have changed the entry with its key and left the other one false.
    EXPECT_EQ(cache.ToJson(), R"({"achievements":[{"key":"A_CULT_ONYX","progress":100,"reported":false},)"
                              R"({"key":"A_ENDING_ARREST","progress":0,"reported":true}]})");
    EXPECT_EQ(Describe(ListAchievements::Parse(cache.ToJson())), Describe(cache));
}

} // namespace
} // namespace kestal::test
