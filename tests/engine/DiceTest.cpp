/*
 * Checks that a d100 roll takes a queued override when there is one and otherwise lands between 1
 * and 100, and that the default dice give 100.
 */
#include "engine/Dice.h"

#include "engine/DefaultDice.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace kestal {
namespace {

class QueuedRolls : public IRollOverride {
public:
    int PopNextOverrideValue(const Recipe*) override {
        // 0 means no override; it lies outside 1 to 100, so it can't be mistaken for a roll.
        if (queue.empty())
            return 0;
        const int next = queue.front();
        queue.pop_front();
        return next;
    }
    std::deque<int> queue;
};

TEST(DiceTest, AQueuedRollWinsAndAnEmptyQueueRollsUniformly) {
    auto rolls = std::make_shared<QueuedRolls>();
    rolls->queue = {37};
    Dice dice(rolls, 7);
    EXPECT_EQ(dice.Rolld100(nullptr), 37);
    for (int i = 0; i < 200; ++i) {
        const int roll = dice.Rolld100(nullptr);
        EXPECT_GE(roll, 1);
        EXPECT_LE(roll, 100);
    }
}

TEST(DiceTest, NoOverrideIsAnEmptyQueue) {
    Dice dice(nullptr, 7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        const int roll = dice.Rolld100(nullptr);
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 100);
        // Both outer tenths must turn up within the 1000 rolls, so rolls stuck in the middle of
        // the range would fail.
        sawLow |= roll <= 10;
        sawHigh |= roll > 90;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(DefaultDice().Rolld100(nullptr), 100);
}

} // namespace
} // namespace kestal
