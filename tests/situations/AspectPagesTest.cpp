/*
 * Checks how a set of aspects is split into pages for a strip of fixed width. Each case lists
 * aspects and the number of frames expected on each page. The test splits them against a small
 * compendium, then adds up every page's width itself, so a page that is too wide fails even when
 * the counts agree.
 */
#include "situations/aspects/AspectPages.h"

#include "tests/support/CompendiumBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

using ::testing::ElementsAreArray;

struct PagingCase {
    const char* name;
    std::vector<std::pair<std::string, int>> aspects;
    std::vector<int> frames; // per page
};

class AspectPagesTest : public ::testing::TestWithParam<PagingCase> {
protected:
    AspectPagesTest() {
        for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) {
            content.AddAspect(id);
        }
        // Content must be complete before Build, since the tests look aspects up in the compendium
        // built here.
        content.AddAspect("veiled").IsHidden = true;
        compendium = content.Build();
    }

    test::CompendiumBuilder content;
    std::shared_ptr<Compendium> compendium;
};

TEST_P(AspectPagesTest, SplitsTheVisibleAspectsIntoPagesThatFitTheStrip) {
    AspectsDictionary aspects;
    for (const auto& [id, value] : GetParam().aspects) {
        aspects.Set(id, value);
    }
    const std::vector<AspectsDictionary> pages = AspectPages::Split(aspects, *compendium);
    std::vector<int> frames;
    for (const AspectsDictionary& page : pages) {
        // The count is pushed before the width is checked, so the size of the list in the failure
        // message is the page's number, starting from one.
        frames.push_back(static_cast<int>(page.size()));
        int width = AspectPages::PageStartWidth;
        for (const auto& [id, value] : page) {
            width += AspectPages::WidthFor(value);
        }
        EXPECT_LE(width, AspectPages::PageWidth) << "page " << frames.size();
    }
    EXPECT_THAT(frames, ElementsAreArray(GetParam().frames));
}

// Names aspects by letter from a, each with the value 1. The fixture registers a to l, so a count
// above 12 would name unknown aspects, which take no room.
std::vector<std::pair<std::string, int>> Ones(int count) {
    std::vector<std::pair<std::string, int>> aspects;
    for (int i = 0; i < count; ++i) {
        aspects.emplace_back(std::string(1, static_cast<char>('a' + i)), 1);
    }
    return aspects;
}

// A sixth aspect of value 1 would need 76 + 6 x 60 = 436, which is over the page width, so it
// opens the second page.
INSTANTIATE_TEST_SUITE_P(
    Strips, AspectPagesTest,
    ::testing::Values(
        PagingCase{"Nothing", {}, {}},
        // 76 + 5 x 60 = 376.
        PagingCase{"FiveOfOneFitOnAPage", Ones(5), {5}},
        PagingCase{"ASixthOfOneStartsPageTwo", Ones(6), {5, 1}},
        // The aspect that opens a page counts towards it, so later pages
        // hold no more than the first.
        PagingCase{"LaterPagesFitToo", Ones(12), {5, 5, 2}},
        // A value of 12 takes 100: three fit (376), a fourth does not.
        PagingCase{"TwoDigitValuesTakeMoreRoom", {{"a", 12}, {"b", 12}, {"c", 12}, {"d", 12}}, {3, 1}},
        PagingCase{"OneDigitValues", {{"a", 5}, {"b", 5}, {"c", 5}, {"d", 5}, {"e", 5}}, {4, 1}},
        PagingCase{"MixedValues", {{"a", 1}, {"b", 5}, {"c", 12}, {"d", 1}, {"e", 5}}, {4, 1}},
        PagingCase{"HiddenAndUnknownAspectsTakeNoRoom",
                   {{"a", 1}, {"veiled", 1}, {"b", 1}, {"nosuch", 1}, {"c", 1}, {"d", 1}, {"e", 1}},
                   {5}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace kestal
