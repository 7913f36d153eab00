#include "framework/Guid.h"

#include "framework/Random.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace kestal::fw {
namespace {

class GuidTest : public ::testing::Test {
protected:
    void TearDown() override { Random::ResetForTests(); }
};

TEST_F(GuidTest, HasTheGroupedHexFormOfARandomGuid) {
    // Version digit 4; the first digit of the fourth group carries the
    // variant bits 10, so it is one of 8, 9, a, b.
    static const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NewGuid();
        ASSERT_TRUE(std::regex_match(guid, form)) << guid;
    }
}

TEST_F(GuidTest, EveryCallGivesANewOne) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(NewGuid());
    EXPECT_EQ(seen.size(), 1000u);
}

TEST_F(GuidTest, SeedingRandomRepeatsTheSequence) {
    Random::Seed(42);
    const std::string first = NewGuid();
    const std::string second = NewGuid();
    Random::Seed(42);
    EXPECT_EQ(NewGuid(), first);
    EXPECT_EQ(NewGuid(), second);
    EXPECT_NE(first, second);
}

} // namespace
} // namespace kestal::fw
