/*
 * Checks that cultures are matched to languages by prefix, and that a list of picture entries
 * yields the index of its first match.
 */
#include "content/language/CultureMatch.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using eLanguage = CultureMatch::eLanguage;

TEST(CultureMatchTest, ALanguageMatchesCulturesThatBeginWithItsName) {
    EXPECT_TRUE(CultureMatch::IsLanguageOf(eLanguage::zh, "zh-hans"));
    EXPECT_FALSE(CultureMatch::IsLanguageOf(eLanguage::zh, "en"));
    EXPECT_TRUE(CultureMatch::IsLanguageOf(eLanguage::jp, "jp"));
    // The culture must contain the whole language name; being the beginning of it is not enough.
    EXPECT_FALSE(CultureMatch::IsLanguageOf(eLanguage::jp, "j"));
    // The end marker of the enum is not a language and matches nothing.
    EXPECT_FALSE(CultureMatch::IsLanguageOf(eLanguage::maxLanguages, "ma"));
}

TEST(CultureMatchTest, PictureEntriesFollowTheLanguageOrderAndTheFirstMatchWins) {
    std::vector<eLanguage> entries;
    for (std::size_t i = 0; i < 7; ++i)
        entries.push_back(CultureMatch::LanguageOfEntry(i));
    EXPECT_EQ(CultureMatch::FirstEntryFor(entries, "fr"), 6u);
    EXPECT_EQ(CultureMatch::FirstEntryFor(entries, "zh-hans"), 2u);
    EXPECT_EQ(CultureMatch::FirstEntryFor(entries, "pt"), std::nullopt);
    // Both 0 and 2 fit; the lower index is returned.
    EXPECT_EQ(CultureMatch::FirstEntryFor({eLanguage::de, eLanguage::en, eLanguage::de}, "de"), 0u);
}

} // namespace
} // namespace kestal
