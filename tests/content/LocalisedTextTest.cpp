/*
 * Checks how texts are filled from the string table: templates with ids in braces, plain labels,
 * and the culture that decides the font. Each test loads its own tiny table first, since the
 * functions read whichever culture is currently loaded.
 */
#include "content/language/LocalisedText.h"

#include "tests/content/ServiceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

struct TemplateCase {
    const char* name;
    const char* text;
    const char* filled;
};

// The parameter interface is added by itself because the service fixture is already a test class;
// TestWithParam would bring in a second Test base.
class LocalisedTextTemplateTest : public testing::ServiceTest,
                                  public ::testing::WithParamInterface<TemplateCase> {
protected:
    LocalisedTextTemplateTest() {
        // UI_B is left out on purpose, so that one row can ask for an id the table does not have.
        UseStringTable("id,en\nUI_A,Alpha\nUI_9_b,Nine\n");
        LanguageTable::LoadCulture("en");
    }
};

TEST_P(LocalisedTextTemplateTest, FillsEveryPlaceholderAndCopiesTheRest) {
    EXPECT_EQ(LocalisedText::FillTemplate(GetParam().text), GetParam().filled);
}

// A placeholder is a pair of braces around letters, digits and underscores; other braces are
// copied as they stand. In "{{UI_A}}" the inner pair is filled and the outer pair remains, giving
// "{Alpha}". A well-formed placeholder whose id is missing disappears, so "{UI_A} and {UI_B}!"
// becomes "Alpha and !". Percent signs have no special meaning.
INSTANTIATE_TEST_SUITE_P(Cases, LocalisedTextTemplateTest,
                         ::testing::ValuesIn(std::vector<TemplateCase>{
                             {"AMissingIdGivesNothing", "{UI_A} and {UI_B}!", "Alpha and !"},
                             {"DigitsAndUnderscores", "[{UI_9_b}]", "[Nine]"},
                             {"NoPlaceholders", "plain text", "plain text"},
                             {"Empty", "", ""},
                             {"EmptyBraces", "{}", "{}"},
                             {"ASpaceIsNoWord", "{UI A}", "{UI A}"},
                             {"Unclosed", "{UI_A", "{UI_A"},
                             {"DoubledBraces", "{{UI_A}}", "{Alpha}"},
                             {"BackToBack", "{UI_A}{UI_A}", "AlphaAlpha"},
                             {"TextIsNotReadAsAFormat", "100% {UI_A} %s", "100% Alpha %s"},
                             {"Unicode", "«{UI_A}»", "«Alpha»"},
                         }),
                         [](const auto& testInfo) { return testInfo.param.name; });

class LocalisedTextTest : public testing::ServiceTest {};

TEST_F(LocalisedTextTest, LabelsReadTheirIdsAndTheSettingsNotesHaveAPhoneWording) {
    UseStringTable("id,en\nUI_A,Alpha\nUI_OPTIONSNOTES,Desk notes\nUI_OPTIONSNOTES_MOBILE,Phone notes\n");
    LanguageTable::LoadCulture("en");
    EXPECT_EQ(LocalisedText::LabelText("UI_A"), "Alpha");
    // Both wordings are in the table, and the plain id yields the one stored under the _MOBILE id.
    EXPECT_EQ(LocalisedText::LabelText("UI_OPTIONSNOTES"), "Phone notes");
    // A label with an unknown id becomes blank text instead of showing the id.
    EXPECT_EQ(LocalisedText::LabelText("UI_NONE"), "");
}

// With nothing forced, the loaded culture decides, here "ru". A forced culture wins even though
// this table has no "jp" column, because it selects a font and not texts.
TEST_F(LocalisedTextTest, TheFontCultureIsTheForcedOneWhenThereIsOne) {
    UseStringTable("id,en,ru\n");
    LanguageTable::LoadCulture("ru");
    EXPECT_EQ(LocalisedText::FontCulture(""), "ru");
    EXPECT_EQ(LocalisedText::FontCulture("jp"), "jp");
}

} // namespace
} // namespace kestal
