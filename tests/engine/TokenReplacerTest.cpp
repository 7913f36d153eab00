/*
 * Checks that tokens such as #LAST_BOOK# are replaced from the character's recorded past. A record
 * that names an element is looked up in the compendium and the element's label goes into the text,
 * while the character's name goes in as it is. The fixture builds a small compendium and a
 * character with no earlier past, and tests overwrite single records.
 */
#include "engine/TokenReplacer.h"

#include "content/language/LanguageTable.h"
#include "engine/Character.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CompendiumBuilder.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using Record = LegacyEventRecordId;

class TokenReplacerTest : public ::testing::Test {
protected:
    TokenReplacerTest() {
        // No test records these three ids: they are the defaults for book, desire and follower, so
        // their labels must exist here for the tokens to be filled.
        content.AddElement("textbooksanskrit").Label = "A Grammar of Reeds";
        content.AddElement("ascensionsensationa").Label = "The Longing";
        content.AddElement("rose_b").Label = "Rosa";
        compendium = content.Build();
    }

    test::CompendiumBuilder content;
    std::shared_ptr<Compendium> compendium;
    Character character{nullptr};
};

TEST_F(TokenReplacerTest, DefaultPastGivesTheDefaultNameAndTheDefaultBook) {
    const std::string replaced =
        TokenReplacer(character, *compendium)
            .ReplaceTextFor("#PREVIOUSCHARACTERNAME# read #LAST_BOOK#, #LAST_BOOK#.");
    EXPECT_EQ(replaced,
              LanguageTable::GetOrEmpty("UI_DEFAULTNAME") + " read A Grammar of Reeds, A Grammar of Reeds.");
}

TEST_F(TokenReplacerTest, RecordedFactsReplaceEveryToken) {
    // Only the name is recorded; desire and follower still come from the defaults.
    character.SetOrOverwritePastLegacyEventRecord(Record::LastCharacterName, "Ada");
    EXPECT_EQ(TokenReplacer(character, *compendium)
                  .ReplaceTextFor("#PREVIOUSCHARACTERNAME#: #LAST_DESIRE#, #LAST_FOLLOWER#"),
              "Ada: The Longing, Rosa");
}

TEST_F(TokenReplacerTest, UnknownElementGivesNothingAndAWarning) {
    character.SetOrOverwritePastLegacyEventRecord(Record::LastBook, "lostbook");
    // The capture must exist before the replacement runs, since the warning is logged during it.
    test::CapturedLog log;
    EXPECT_EQ(TokenReplacer(character, *compendium).ReplaceTextFor("[#LAST_BOOK#]"), "[]");
    EXPECT_TRUE(log.HasWarning("Duff elementId in PastLegacyEventRecord: lostbook"));
}

} // namespace
} // namespace kestal
