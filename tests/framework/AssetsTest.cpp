/*
 * Checks how resources are read by a path relative to the asset root and without an extension. The
 * fixture points the root at a folder in the source tree and resets it afterwards, since the root
 * is static. A missing resource gives an empty result and no log line, whereas a path that could
 * leave the root is refused with a warning.
 */
#include "framework/Assets.h"

#include "framework/Log.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Built from the source folder given at compile time, so the tests do not depend on the
        // working directory.
        Assets::SetRoot(std::filesystem::path(KESTAL_SOURCE_DIR) / "tests/framework/fixtures/resources");
    }
    void TearDown() override { Assets::ResetForTests(); }
};

TEST_F(AssetsTest, ReadsTextByPathWithoutExtension) {
    EXPECT_EQ(Assets::Text("top"), R"({"version":1})");
    EXPECT_EQ(Assets::Text("texts/c_third"), "plain");
    EXPECT_TRUE(Assets::Exists("texts/A_first"));
    // The picture is there as a .png, but only text resources count here.
    EXPECT_FALSE(Assets::Exists("texts/picture"));
}

TEST_F(AssetsTest, MissingResourceIsEmptyAndSilent) {
    ScopedLogCapture log;
    EXPECT_FALSE(Assets::Text("texts/absent"));
    EXPECT_TRUE(Assets::ListTexts("no/such/folder").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AssetsTest, ListsTextFilesDirectlyInTheFolderInOrdinalOrder) {
    // The trailing slash is accepted, and the picture in the same folder is not listed.
    auto texts = Assets::ListTexts("texts/");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].name, "A_first");
    EXPECT_EQ(texts[1].name, "b_second");
    EXPECT_EQ(texts[1].text, R"({"b":1})");
    EXPECT_EQ(texts[2].name, "c_third");
}

TEST_F(AssetsTest, FindsOtherFilesByExtension) {
    // No .jpg exists, so the search goes on to the next extension in the list.
    EXPECT_EQ(Assets::FindFile("texts/picture", {".jpg", ".png"}), Assets::Root() / "texts/picture.png");
    EXPECT_FALSE(Assets::FindFile("texts/picture", {".wav"}));
}

class AssetsRefusalTest : public AssetsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(AssetsRefusalTest, RefusesPathsThatLeaveTheRoot) {
    ScopedLogCapture log;
    EXPECT_FALSE(Assets::Text(GetParam()));
    EXPECT_FALSE(Assets::FindFile(GetParam(), {".json", ""}));
    EXPECT_TRUE(Assets::ListTexts(GetParam()).empty());
    EXPECT_TRUE(log.Contains(MessageLevel::Warning, "Refused resource path"));
}

// The rows cover parent steps at the start and further in, an absolute path, a backslash and an
// embedded null. The length 5 keeps the null and the x after it; built from the literal alone, the
// string would end at "top", which is a real resource.
INSTANTIATE_TEST_SUITE_P(Paths, AssetsRefusalTest,
                         ::testing::Values("../framework/fixtures/resources/top", "texts/../../x", "..",
                                           "/etc/passwd", "texts\\b_second", std::string("top\0x", 5)));

} // namespace
} // namespace kestal::fw
