/*
 * Checks RichText through its two entry points: Parse, which turns markup into a list of spans
 * that each carry text and a style, and Strip, which keeps only the text. The parse tests index
 * into the returned spans, so each first asserts the span count and stops if it is wrong. Strip
 * runs over a table of markup and expected text.
 */
#include "framework/gfx/RichText.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

TEST(RichTextTest, NestedTagsRestoreTheOuterStyle) {
    auto spans = RichText::Parse("a<b>b<i>c</i>d</b>e");
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "a");
    EXPECT_FALSE(spans[0].style.bold);
    EXPECT_TRUE(spans[1].style.bold);
    EXPECT_FALSE(spans[1].style.italic);
    EXPECT_TRUE(spans[2].style.bold && spans[2].style.italic);
    EXPECT_TRUE(spans[3].style.bold && !spans[3].style.italic);
    EXPECT_EQ(spans[4].text, "e");
    EXPECT_FALSE(spans[4].style.bold);
}

TEST(RichTextTest, ColourSizeAndLinkValues) {
    // 80 in hex is 128, the alpha byte. A size with a percent sign sets a scale, so 150% becomes
    // 1.5, while a bare 30 sets the size itself.
    auto spans = RichText::Parse("<color=#FF000080>red</color><size=150%>big</size><size=30>thirty</size>"
                                 "<link=\"note\">see</link>");
    ASSERT_EQ(spans.size(), 4u);
    ASSERT_TRUE(spans[0].style.colour.has_value());
    EXPECT_EQ(*spans[0].style.colour, Colour::FromBytes(255, 0, 0, 128));
    EXPECT_FLOAT_EQ(spans[1].style.sizeScale, 1.5f);
    EXPECT_FLOAT_EQ(spans[2].style.size, 30.0f);
    EXPECT_EQ(spans[3].style.link, "note");
}

struct StripCase {
    const char* markup;
    const char* text;
};

class RichTextStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(RichTextStripTest, LeavesOnlyTheText) {
    EXPECT_EQ(RichText::Strip(GetParam().markup), GetParam().text);
}

// A tag with an unknown name is still removed, but angle brackets that form no tag, as in "a < b
// and c > d" or "<>", stay as text.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextStripTest,
                         ::testing::ValuesIn(std::vector<StripCase>{
                             {"<mspace=1.6em>12:30</mspace>", "12:30"},
                             {"<unknown>x</unknown>", "x"},
                             {"a < b and c > d", "a < b and c > d"},
                             {"</b>stray close", "stray close"},
                             {"<b>never closed", "never closed"},
                             {"<>empty<", "<>empty<"},
                             {"", ""},
                         }));

} // namespace
} // namespace kestal::fw
