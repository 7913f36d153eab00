#include "content/compendium/Compendium.h"
#include "content/import/ContentImporter.h"
#include "framework/Assets.h"
#include "framework/GameObject.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/support/CardTable.h"
#include "tests/support/SceneDriver.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <tuple>

namespace kestal {
namespace {

using Pointer = test::SceneDriver::Pointer;
using Look = std::tuple<test::SceneDriver::ScreenSize, std::string>;

std::shared_ptr<Compendium> ShippedContent(const std::string& culture) {
    fw::Assets::SetRoot(std::string(KESTAL_SOURCE_DIR) + "/resources");
    auto compendium = std::make_shared<Compendium>();
    ContentImporter(culture).PopulateCompendium(*compendium);
    return compendium;
}

// The shipped game's cards on the table as a player sees them on a phone
// held sideways, in a Latin, a Cyrillic and a Chinese culture: single
// cards, a stack, a card running out, a unique card with a long name, one
// face down and one held up in the hand.
class CardPicturesSceneTest : public ::testing::TestWithParam<Look> {
protected:
    CardPicturesSceneTest()
        : driver({.screen = std::get<0>(GetParam())}), culture(std::get<1>(GetParam())),
          table(ShippedContent(culture), culture) {}

    test::SceneDriver driver;
    std::string culture;
    test::CardTable table;
};

TEST_P(CardPicturesSceneTest, TheTableReadsWellAtPhoneSize) {
    table.Place("health", 1, {-540, 180});
    table.Place("passion", 1, {-400, 180});
    table.Place("funds", 3, {-230, 180});
    table.Place("book_tidesong", 1, {-60, 180});
    table.Place("loc_bookstall", 1, {110, 180});
    ElementStackToken& ember = table.Place("ingredient_ember", 1, {-540, -20});
    ember.SetLifetimeRemaining(47.5f);
    for (int beat = 0; beat < 12; ++beat)
        ember.Decay(0.05f);
    table.Place("fatigue", 1, {-400, -20}).Decay(0.05f);
    table.Place("loc_archive", 1, {-230, -20}).FlipToFaceDown(true);
    table.Place("rose_c", 1, {-60, -20});
    ElementStackToken& reason = table.Place("reason", 1, {110, -20});
    driver.Frame();
    driver.DragAndHold(&reason.Owner(), driver.ScreenPoint(reason.Owner())->operator+(fw::Vec2{180, -60}),
                       Pointer::Finger());
    std::cout << "picture: " << driver.SavePicture("cards-table-" + culture) << "\n";
    driver.Release(Pointer::Finger());
}

INSTANTIATE_TEST_SUITE_P(PhonesAndCultures, CardPicturesSceneTest,
                         ::testing::Combine(::testing::ValuesIn(test::SceneDriver::PhoneScreens()),
                                            ::testing::Values("en", "ru", "zh-hans")),
                         [](const auto& testInfo) {
                             std::string culture = std::get<1>(testInfo.param);
                             std::erase(culture, '-');
                             return std::to_string(std::get<0>(testInfo.param).width) + "x" +
                                    std::to_string(std::get<0>(testInfo.param).height) + "_" + culture;
                         });

struct Phone {
    const char* name;
    test::SceneDriver::ScreenSize screen;
    float dpi;
};

// Two phones held sideways: a small HD+ one and a large full-HD+ one.
const Phone phones[] = {{"HdPlus", {1600, 720}, 269.0f}, {"FullHdPlus", {2400, 1080}, 395.0f}};

class CardSizeOnAPhoneSceneTest : public ::testing::TestWithParam<Phone> {
protected:
    CardSizeOnAPhoneSceneTest()
        : driver({.screen = GetParam().screen, .dpi = GetParam().dpi}), table(ShippedContent("en")) {}

    float Millimetres(float pixels) const { return pixels / GetParam().dpi * 25.4f; }
    float Dp(float pixels) const { return pixels / GetParam().dpi * 160.0f; }

    test::SceneDriver driver;
    test::CardTable table;
};

// At the table's default zoom a card's short side is at least about 9 mm,
// and the count badge, the only way to take a whole stack without a Shift
// key, can be touched over at least 32 dp each way.
TEST_P(CardSizeOnAPhoneSceneTest, CardsAndTheirBadgeAreBigEnoughForAFinger) {
    ElementStackToken& stack = table.Place("funds", 3, {0, 0});
    driver.Frame();
    const fw::Rect card = *driver.ScreenRect(stack.Owner());
    EXPECT_GE(Millimetres(card.width), 9.0f);
    const fw::Rect badge = *driver.ScreenRect(*stack.Owner().FindChild("Badge"));
    EXPECT_GE(Dp(badge.width), 32.0f);
    EXPECT_GE(Dp(badge.height), 32.0f);
    EXPECT_EQ(driver.ObjectAt(badge.Center() + fw::Vec2{badge.width * 0.45f, 0}),
              stack.Owner().FindChild("Badge"));
    // A drag threshold of about 8 dp: a finger's jitter stays a tap.
    EXPECT_NEAR(Dp(driver.DragThreshold()), 8.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Phones, CardSizeOnAPhoneSceneTest, ::testing::ValuesIn(phones),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace kestal
