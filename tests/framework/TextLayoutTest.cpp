/*
 * Builds text layouts and checks the runs they consist of: where lines break, how auto-size picks
 * a font size, how the block sits in its box and how styles split a line. Widths depend on the
 * font, so most expectations are relative: a box is measured from other text, or a result is
 * compared with the box or with a second layout. Settings supplies the common starting point, and
 * RightEdge and Lines reduce a result to its widest extent and its text per line.
 */
#include "framework/gfx/TextLayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal::fw {
namespace {

TextSettings Settings(float size = 20.0f) {
    TextSettings settings;
    settings.fontSize = size;
    return settings;
}

// The furthest right end of all runs, or 0 when there are none.
float RightEdge(const TextLayoutResult& layout) {
    float right = 0;
    for (const TextRun& run : layout.runs) {
        right = std::max(right, run.x + run.width);
    }
    return right;
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheBoxWidth) {
    auto layout = TextLayout::Build("one two three four five six seven", Settings(), {120, 500});
    EXPECT_GT(layout.lineCount, 2);
    // The extra hundredth allows for rounding when run widths are added up.
    EXPECT_LE(RightEdge(layout), 120.01f);
    // No line starts with the space it broke at.
    for (const TextRun& run : layout.runs) {
        // A run at x 0 is the first of its line.
        if (run.x == 0.0f) {
            EXPECT_NE(run.text.front(), ' ');
        }
    }
}

TEST(TextLayoutTest, NoWrapKeepsOneLinePerParagraph) {
    TextSettings settings = Settings();
    settings.wrap = false;
    auto layout = TextLayout::Build("one two three four five six seven\nsecond", settings, {120, 500});
    // The newline still starts a new line with wrapping off; only the breaks made to fit the width
    // are gone.
    EXPECT_EQ(layout.lineCount, 2);
    // The reported size is that of the text and is not cut to the box.
    EXPECT_GT(layout.size.x, 120.0f);
}

TEST(TextLayoutTest, ChineseAndJapaneseWrapWithoutSpaces) {
    TextSettings settings = Settings();
    settings.font = FontAsset::ForCulture("zh-hans");
    auto chinese = TextLayout::Build("这是一个没有空格的很长的句子用来测试换行", settings, {100, 500});
    EXPECT_GT(chinese.lineCount, 2);
    EXPECT_LE(RightEdge(chinese), 100.01f);
    settings.font = FontAsset::ForCulture("jp");
    auto japanese = TextLayout::Build("これはスペースのない長い文です", settings, {100, 500});
    EXPECT_GT(japanese.lineCount, 1);
}

// The text of each line, in order.
std::vector<std::string> Lines(const TextLayoutResult& layout) {
    std::vector<std::string> lines;
    float lineTop = -1.0f;
    for (const TextRun& run : layout.runs) {
        // Runs come line by line and share the same y within a line, so a change of y marks a new
        // line. Testing for an empty list makes the first run open a line whatever its y is.
        if (lines.empty() || run.y != lineTop) {
            lines.emplace_back();
            lineTop = run.y;
        }
        lines.back() += run.text;
    }
    return lines;
}

// One text, the box it is set in and the lines expected from it. The box is given as a piece of
// text, so the cases do not depend on the widths of a particular font.
struct BreakCase {
    const char* name;
    const char* culture;
    const char* text;
    // The box is as wide as this text set on one line.
    const char* boxHolds;
    bool breakWords;
    std::vector<std::string> lines;
};

class TextBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextBreakTest, BreaksLinesWhereTheTextAllows) {
    TextSettings settings = Settings();
    settings.font = FontAsset::ForCulture(GetParam().culture);
    // Wrapping is off while the box is measured, so that the sample text stays on one line.
    settings.wrap = false;
    const float boxWidth = TextLayout::Build(GetParam().boxHolds, settings, {1000, 500}).size.x;
    settings.wrap = true;
    settings.breakWords = GetParam().breakWords;
    const TextLayoutResult layout = TextLayout::Build(GetParam().text, settings, {boxWidth, 500});
    EXPECT_EQ(Lines(layout), GetParam().lines);
    // Without word breaks, a word wider than the box is allowed to stick out, so the width is
    // checked only with them.
    if (GetParam().breakWords) {
        EXPECT_LE(RightEdge(layout), boxWidth + 0.01f);
    }
}

// A hyphen in the text allows a break after it, but not when it leads the word, as in -50. With
// breakWords a hyphen is added at the split: a box as wide as "mmm-" turns "mmmmm-mm" into "mmm-",
// "mm-" and "mm", where the second hyphen is the word's own. A split leaves at least two
// characters for the next line, so five letters in a box for "mmmm-" give three and two. Where not
// even one letter and a hyphen fit, letters stand alone without hyphens.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBreakTest,
    ::testing::ValuesIn(std::vector<BreakCase>{
        {"AfterAHyphen", "en", "lamp-bearer", "lamp-", false, {"lamp-", "bearer"}},
        {"AfterACyrillicHyphen", "ru", "Фонарщик-носильщик", "Фонарщик-", false, {"Фонарщик-", "носильщик"}},
        {"AfterAHyphenThenASpace",
         "en",
         "sea-worn old lamp",
         "sea-worn old",
         false,
         {"sea-worn old", "lamp"}},
        {"AHyphenatedWordThatFitsStaysWhole", "en", "lamp-bearer", "lamp-bearer", false, {"lamp-bearer"}},
        {"NotAfterALeadingHyphen", "en", "-50", "-5", false, {"-50"}},
        {"NotAfterANonBreakingHyphen", "en", "lamp\u2011bearer", "lamp\u2011", false, {"lamp\u2011bearer"}},
        {"BetweenChineseCharacters", "zh-hans", "灯塔看守人", "灯塔看", false, {"灯塔看", "守人"}},
        {"AWideWordRunsOutWithoutWordBreaks", "en", "mmmmmm", "mmm", false, {"mmmmmm"}},
        {"InsideAWideWordWithAHyphen", "en", "mmmmmm", "mmm-", true, {"mmm-", "mmm"}},
        {"InsideAWideCyrillicWordAfterOthers", "ru", "в шшшшшш", "шшш-", true, {"в", "шшш-", "шшш"}},
        {"InsideAWordAndAfterItsHyphen", "en", "mmmmm-mm", "mmm-", true, {"mmm-", "mm-", "mm"}},
        {"AHyphenOnlyWhereItFits", "en", "mmm", "m", true, {"m", "m", "m"}},
        {"LeavesTwoCharactersAfterABreak", "en", "mmmmm", "mmmm-", true, {"mmm-", "mm"}},
    }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Auto-size first shrinks the text; only when it fits at no size is a word
// broken, at the smallest size.
TEST(TextLayoutTest, AutoSizeBreaksInsideAWordOnlyAtTheSmallestSize) {
    // The width of the longer half at size 20, which the three boxes below are fractions of.
    const float halfWord = TextLayout::Build("Фонарщик-", Settings(20), {1000, 500}).size.x;
    TextSettings settings = Settings();
    settings.autoSize = true;
    settings.minSize = 10;
    settings.maxSize = 20;
    settings.breakWords = true;
    const TextLayoutResult hyphenated = TextLayout::Build("Фонарщик-носильщик", settings, {halfWord, 500});
    EXPECT_FLOAT_EQ(hyphenated.fontSize, 20.0f);
    EXPECT_EQ(hyphenated.lineCount, 2);
    // At 0.8 of the width the halves fit at about size 16, so the text shrinks and still breaks
    // only at its own hyphen.
    const TextLayoutResult shrunk = TextLayout::Build("Фонарщик-носильщик", settings, {halfWord * 0.8f, 500});
    EXPECT_LT(shrunk.fontSize, 20.0f);
    EXPECT_GT(shrunk.fontSize, 10.0f);
    EXPECT_EQ(shrunk.lineCount, 2);
    // A third of the width would need a size of about 7, below the minimum of 10, so the words are
    // split at size 10.
    const TextLayoutResult broken = TextLayout::Build("Фонарщик-носильщик", settings, {halfWord / 3, 500});
    EXPECT_FLOAT_EQ(broken.fontSize, 10.0f);
    EXPECT_GT(broken.lineCount, 2);
    EXPECT_LE(RightEdge(broken), halfWord / 3 + 0.01f);
}

// An alignment and the share of the free space expected before the block. A block 60 wide in the
// box of 300 leaves 240 free, so a fraction of 0.5 puts it at x 120.
struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float expectedLeftFraction; // of the free width
    float expectedTopFraction;  // of the free height
};

class TextAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheBlockInTheBox) {
    TextSettings settings = Settings();
    settings.horizontal = GetParam().horizontal;
    settings.vertical = GetParam().vertical;
    const Vec2 box{300, 200};
    auto layout = TextLayout::Build("Kestal", settings, box);
    // With a single run, the position of the run is the position of the block.
    ASSERT_EQ(layout.runs.size(), 1u);
    EXPECT_NEAR(layout.runs[0].x, (box.x - layout.size.x) * GetParam().expectedLeftFraction, 0.5f);
    EXPECT_NEAR(layout.runs[0].y, (box.y - layout.size.y) * GetParam().expectedTopFraction, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::ValuesIn(std::vector<AlignCase>{
                             {HorizontalAlign::Left, VerticalAlign::Top, 0.0f, 0.0f},
                             {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
                             {HorizontalAlign::Right, VerticalAlign::Bottom, 1.0f, 1.0f},
                         }));

TEST(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    TextSettings settings = Settings();
    settings.autoSize = true;
    settings.minSize = 8;
    settings.maxSize = 60;
    auto layout = TextLayout::Build("A heading that must fit", settings, {200, 40});
    EXPECT_LT(layout.fontSize, 60.0f);
    EXPECT_GE(layout.fontSize, 8.0f);
    EXPECT_LE(layout.size.y, 40.01f);
    // One size larger would not fit.
    settings.autoSize = false;
    settings.fontSize = layout.fontSize + 1;
    auto larger = TextLayout::Build("A heading that must fit", settings, {200, 40});
    // The larger text may fail in either direction, since it can wrap into more lines or hold a
    // word wider than the box.
    EXPECT_TRUE(larger.size.y > 40.0f || larger.size.x > 200.0f);
}

TEST(TextLayoutTest, AutoSizeFallsBackToTheSmallestSize) {
    TextSettings settings = Settings();
    settings.autoSize = true;
    settings.minSize = 12;
    settings.maxSize = 40;
    auto layout = TextLayout::Build("far too much text for a tiny box", settings, {10, 5});
    // Nothing fits in a box 5 high, so the minimum is used and the text overflows; auto-size never
    // goes below it.
    EXPECT_FLOAT_EQ(layout.fontSize, 12.0f);
}

TEST(TextLayoutTest, StyledSpansBecomeSeparateRunsOnOneLine) {
    auto layout =
        TextLayout::Build("plain <b>bold</b> <color=#00FF00>green</color>", Settings(), {1000, 100});
    EXPECT_EQ(layout.lineCount, 1);
    // At least three, because the space between the two tags may form a run of its own.
    ASSERT_GE(layout.runs.size(), 3u);
    EXPECT_TRUE(layout.runs[1].bold);
    for (std::size_t i = 1; i < layout.runs.size(); ++i) {
        // Each run starts where the one before it ends, with no gap or overlap at a change of
        // style.
        EXPECT_NEAR(layout.runs[i].x, layout.runs[i - 1].x + layout.runs[i - 1].width, 0.01f);
    }
}

TEST(TextLayoutTest, PlainTextShowsTagsWhenRichTextIsOff) {
    TextSettings settings = Settings();
    settings.richText = false;
    auto layout = TextLayout::Build("<b>x</b>", settings, {1000, 100});
    ASSERT_EQ(layout.runs.size(), 1u);
    EXPECT_EQ(layout.runs[0].text, "<b>x</b>");
}

TEST(TextLayoutTest, SharperRasterKeepsTheSameLayoutSize) {
    TextSettings settings = Settings();
    auto normal = TextLayout::Build("Scaled text", settings, {1000, 100});
    settings.pixelScale = 2.0f;
    auto sharp = TextLayout::Build("Scaled text", settings, {1000, 100});
    // The scale doubles the pixel size the glyphs are drawn at, while the layout keeps its units
    // and may differ by 5% at most.
    EXPECT_EQ(sharp.runs[0].pixelSize, 2 * normal.runs[0].pixelSize);
    EXPECT_NEAR(sharp.size.x, normal.size.x, normal.size.x * 0.05f);
}

} // namespace
} // namespace kestal::fw
