#include "framework/gfx/TextLayout.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

TextSettings Settings(float size = 20.0f) {
    TextSettings settings;
    settings.fontSize = size;
    return settings;
}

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
    EXPECT_LE(RightEdge(layout), 120.01f);
    // No line starts with the space it broke at.
    for (const TextRun& run : layout.runs) {
        if (run.x == 0.0f) {
            EXPECT_NE(run.text.front(), ' ');
        }
    }
}

TEST(TextLayoutTest, NoWrapKeepsOneLinePerParagraph) {
    TextSettings settings = Settings();
    settings.wrap = false;
    auto layout = TextLayout::Build("one two three four five six seven\nsecond", settings, {120, 500});
    EXPECT_EQ(layout.lineCount, 2);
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
    EXPECT_TRUE(larger.size.y > 40.0f || larger.size.x > 200.0f);
}

TEST(TextLayoutTest, AutoSizeFallsBackToTheSmallestSize) {
    TextSettings settings = Settings();
    settings.autoSize = true;
    settings.minSize = 12;
    settings.maxSize = 40;
    auto layout = TextLayout::Build("far too much text for a tiny box", settings, {10, 5});
    EXPECT_FLOAT_EQ(layout.fontSize, 12.0f);
}

TEST(TextLayoutTest, StyledSpansBecomeSeparateRunsOnOneLine) {
    auto layout =
        TextLayout::Build("plain <b>bold</b> <color=#00FF00>green</color>", Settings(), {1000, 100});
    EXPECT_EQ(layout.lineCount, 1);
    ASSERT_GE(layout.runs.size(), 3u);
    EXPECT_TRUE(layout.runs[1].bold);
    for (std::size_t i = 1; i < layout.runs.size(); ++i) {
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
    EXPECT_EQ(sharp.runs[0].pixelSize, 2 * normal.runs[0].pixelSize);
    EXPECT_NEAR(sharp.size.x, normal.size.x, normal.size.x * 0.05f);
}

} // namespace
} // namespace kestal::fw
