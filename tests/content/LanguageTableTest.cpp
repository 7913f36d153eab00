/*
 * Loads small string tables and checks what a lookup gives back for one culture's column, along
 * with the warnings logged on the way. The cell splitter underneath is tested separately with
 * single lines. The last group shows the loaded texts in use, where slot refusals combine them
 * with element labels from a compendium. The table is static, so each test puts its file in place
 * and then loads a culture before it looks anything up, except where the unloaded state is the
 * point.
 */
#include "content/language/LanguageTable.h"

#include "content/compendium/Compendium.h"
#include "content/compendium/ICompendium.h"
#include "framework/Log.h"
#include "tests/content/ServiceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using testing::ServiceTest;

class LanguageTableTest : public ServiceTest {};

// A table never loaded answers "ERROR" and logs a warning, while a loaded table without the id
// answers nullopt. The two cases must stay distinguishable.
TEST_F(LanguageTableTest, BeforeAnyLoadEveryTextIsAnError) {
    fw::ScopedLogCapture log;
    EXPECT_EQ(LanguageTable::Get("UI_OR"), "ERROR");
    EXPECT_TRUE(log.Contains(fw::MessageLevel::Warning,
                             "locTriplets is null!? Is something holding strings.csv open?"));
    EXPECT_EQ(LanguageTable::TargetCulture(), "en");
}

TEST_F(LanguageTableTest, ServesTheChosenCulturesColumn) {
    UseFixtureStringTable();
    LanguageTable::LoadCulture("ru");
    EXPECT_EQ(LanguageTable::TargetCulture(), "ru");
    EXPECT_EQ(LanguageTable::Get("UI_EMPTYSPACE"), "Пустое место");
    EXPECT_EQ(LanguageTable::Get("UI_OR"), " или "); // the first of a duplicated id
    EXPECT_EQ(LanguageTable::Get("UI_NOWHERE"), std::nullopt);
    // Loading again replaces the column in use; no texts of the previous culture are needed for
    // the lookup that follows.
    LanguageTable::LoadCulture("zh-hans");
    EXPECT_EQ(LanguageTable::Get("UI_FULLSTOP"), "。");
}

TEST_F(LanguageTableTest, CellsKeepQuotedCommasAndTurnBackslashNIntoALineBreak) {
    UseFixtureStringTable();
    LanguageTable::LoadCulture("en");
    EXPECT_EQ(LanguageTable::Get("UI_COMMA"), "Wait, then go");
    EXPECT_EQ(LanguageTable::Get("UI_TWOLINES"), "First\nSecond");
    EXPECT_EQ(LanguageTable::Get("UI_SHORT"), "Short"); // no carriage return left at the line end
}

// Two kinds of gap are kept apart. A cell that is present but blank gives an empty text and a
// warning with id and line, while a line that ends before the culture's column adds no entry and
// no warning.
TEST_F(LanguageTableTest, ABlankCellIsWarnedAboutAndAShortLineSkippedSilently) {
    UseFixtureStringTable();
    fw::ScopedLogCapture log;
    LanguageTable::LoadCulture("ru");
    EXPECT_EQ(LanguageTable::Get("UI_BLANKRU"), "");
    EXPECT_TRUE(
        log.Contains(fw::MessageLevel::Warning, "Missing 'ru' localisation for 'UI_BLANKRU' on line 12"));
    EXPECT_EQ(LanguageTable::Get("UI_SHORT"), std::nullopt);
    EXPECT_FALSE(log.Contains(fw::MessageLevel::Warning, "UI_SHORT"));
}

// The open quote is read as plain text, so its comma splits the cell and
// the columns after it move: worth a warning, as a blank cell is.
TEST_F(LanguageTableTest, AnUnclosedQuoteIsWarnedAboutAndReadAsPlainText) {
    UseStringTable("id,en,ru\nUI_OPEN,\"Wait, then go,Жди\nUI_FINE,\"Closed, quote\",Ок\n");
    fw::ScopedLogCapture log;
    LanguageTable::LoadCulture("ru");
    EXPECT_EQ(LanguageTable::Get("UI_OPEN"), " then go");
    EXPECT_EQ(LanguageTable::Get("UI_FINE"), "Ок");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(fw::MessageLevel::Warning, "Unclosed quote in a cell of 'UI_OPEN' on line 2"));
}

// There is no fallback to English at this level: the lookup gives nothing and no warning is
// logged. Replacing an unsupported culture is left to the language manager.
TEST_F(LanguageTableTest, ACultureWithoutAColumnLeavesTheTableEmpty) {
    UseStringTable("id,en,fr\nUI_OR,or,ou\n");
    fw::ScopedLogCapture log;
    LanguageTable::LoadCulture("de");
    EXPECT_EQ(LanguageTable::Get("UI_OR"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
    // The id column is not counted, so the header leaves two cultures, indexed from zero: 0 is
    // "en" and 1 is "fr".
    EXPECT_EQ(LanguageTable::GetSupportedCultures(), 2);
    EXPECT_EQ(LanguageTable::GetCultureCode(1), "fr");
}

TEST_F(LanguageTableTest, AMissingTableIsEmptyRatherThanAnError) {
    UseStringTable("");
    std::filesystem::remove(folder / "resources/jsonFiles/content/strings.csv");
    LanguageTable::LoadCulture("en");
    // The load did run, so the answer is nullopt, not the "ERROR" of a table that was never
    // loaded.
    EXPECT_EQ(LanguageTable::Get("UI_OR"), std::nullopt);
}

// One raw line of the file and the cells it must split into, with quotes trimmed but backslash
// sequences not involved.
struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> cells;
};

class SplitCSVLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCSVLineTest, GivesTheCells) {
    EXPECT_EQ(LanguageTable::SplitCSVLine(GetParam().line), GetParam().cells);
}

// This is not full CSV quoting, and the rows fix the differences. Doubled quotes inside a cell
// stay doubled. Quotes at a cell's end are all trimmed, so "say ""hi""" gives say ""hi with
// nothing after it. Text between a closing quote and the next comma is lost. An empty line still
// gives one empty cell, and a trailing comma gives an empty last one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCSVLineTest,
    ::testing::ValuesIn(std::vector<SplitCase>{
        {"Plain", "a,b,c", {"a", "b", "c"}},
        {"QuotedComma", "id,\"one, two\",three", {"id", "one, two", "three"}},
        {"DoubledQuotesStayInside", "id,\"say \"\"hi\"\" now\",x", {"id", "say \"\"hi\"\" now", "x"}},
        {"TrailingQuotesAreAllTrimmed", "id,\"say \"\"hi\"\"\",x", {"id", "say \"\"hi", "x"}},
        {"TextAfterClosingQuoteIsDropped", "id,\"kept\"lost,x", {"id", "kept", "x"}},
        {"UnquotedCellLosesClosingQuote", "id,say \"hi\"", {"id", "say \"hi"}},
        {"UnclosedQuoteIsPlainText", "id,\"open,x", {"id", "open", "x"}},
        {"EmptyLine", "", {""}},
        {"EmptyFirstCell", ",b", {"", "b"}},
        {"TrailingComma", "a,", {"a", ""}},
        {"CarriageReturnTrimmed", "a,b\r", {"a", "b"}},
    }),
    [](const auto& testInfo) { return testInfo.param.name; });

class SlotRefusalTextTest : public ServiceTest {
protected:
    // Both sources must be filled first: the loaded culture supplies words such as "Needs" and "
    // or ", and the compendium supplies the labels for the ids.
    SlotRefusalTextTest() {
        UseFixtureStringTable();
        LanguageTable::LoadCulture("en");
        compendium.UpdateElements({{"oil", std::make_shared<Element>("oil", "Oil", "", 0, "")},
                                   {"wick", std::make_shared<Element>("wick", "Wick", "", 0, "")}});
    }
    Compendium compendium;
};

TEST_F(SlotRefusalTextTest, NamesTheProblemAspectsByLabel) {
    const SlotMatchForAspects missing({"oil", "wick"}, SlotMatchForAspectsType::RequiredAspectMissing);
    EXPECT_EQ(missing.GetProblemDescription(compendium), "Needs: Oil or Wick.");
    const SlotMatchForAspects forbidden({"wick"}, SlotMatchForAspectsType::ForbiddenAspectPresent);
    EXPECT_EQ(forbidden.GetProblemDescription(compendium), "Refuses: Wick.");
    // A match has no problem to describe, so its text is empty and not a bare prefix.
    EXPECT_EQ(SlotMatchForAspects::MatchOK().GetProblemDescription(compendium), "");
}

// An unknown id appears unchanged beside the labels, so one missing element does not cost the
// player the rest of the message.
TEST_F(SlotRefusalTextTest, AnIdWithoutElementIsShownAsTheId) {
    const SlotMatchForAspects missing({"ghost", "oil"}, SlotMatchForAspectsType::RequiredAspectMissing);
    EXPECT_EQ(missing.GetProblemDescription(compendium), "Needs: ghost or Oil.");
}

// With both aspect lists empty there is nothing for a card to lack or to be refused for.
TEST_F(SlotRefusalTextTest, ThePrimarySlotFitsAnyCardAndDescribesAnEmptySpace) {
    const auto primary = SlotSpecification::CreatePrimarySlotSpecification();
    EXPECT_EQ(primary->Id, "primary");
    EXPECT_EQ(primary->Label, "");
    EXPECT_EQ(primary->Description, "An empty space");
    EXPECT_TRUE(primary->Required.empty());
    EXPECT_TRUE(primary->Forbidden.empty());
}

} // namespace
} // namespace kestal
