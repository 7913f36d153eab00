#include "content/json/JsonValue.h"

#include <gtest/gtest.h>
#include <string>

namespace kestal {
namespace {

// Maps switch from scanning their keys to a hash index as they grow; every
// operation must answer the same on both sides of that switch.
class JsonMapAtSize : public testing::TestWithParam<int> {};

TEST_P(JsonMapAtSize, KeepsOrderAndFindsEveryKeyThroughEdits) {
    const int size = GetParam();
    JsonMap map;
    for (int i = 0; i < size; ++i)
        map.Set("key" + std::to_string(i), JsonValue(std::to_string(i)));
    map.Set("key0", JsonValue("replaced"));
    EXPECT_EQ(*map.Find("key0")->AsString(), "replaced");
    EXPECT_EQ(map.begin()->first, "key0");

    ASSERT_TRUE(map.Erase("key1"));
    EXPECT_FALSE(map.Contains("key1"));
    EXPECT_FALSE(map.Erase("key1"));
    const JsonMap copy = map;
    map.Set("key1", JsonValue("again"));
    EXPECT_EQ((map.end() - 1)->first, "key1");

    for (const JsonMap* each : {static_cast<const JsonMap*>(&map), &copy}) {
        int position = 0;
        for (const auto& [key, value] : *each) {
            EXPECT_EQ(each->Find(key), &value);
            ++position;
        }
        EXPECT_EQ(position, static_cast<int>(each->size()));
    }
    EXPECT_EQ(copy.size(), static_cast<std::size_t>(size - 1));
    EXPECT_EQ(copy.Find("key1"), nullptr);
    for (int i = 2; i < size; ++i)
        EXPECT_EQ(*copy.Find("key" + std::to_string(i))->AsString(), std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(AroundTheIndexThreshold, JsonMapAtSize, testing::Values(2, 16, 17, 18, 40));

} // namespace
} // namespace kestal
