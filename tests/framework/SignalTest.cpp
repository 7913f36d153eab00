/*
 * Covers Signal and the Connection that Connect returns: call order, changes to the handler list
 * during Emit, and lifetimes. A handler stays subscribed only as long as its Connection does, so
 * the tests keep each one in a variable.
 */
#include "framework/Signal.h"

#include <gtest/gtest.h>
#include <optional>

namespace kestal::fw {
namespace {

TEST(SignalTest, HandlersRunInSubscriptionOrderUntilDisconnected) {
    Signal<int> signal;
    std::vector<std::string> calls;
    auto first = signal.Connect([&](int value) { calls.push_back("first " + std::to_string(value)); });
    // Held in an optional so that reset can destroy the Connection midway, which must unsubscribe
    // the handler.
    std::optional<Connection> second =
        signal.Connect([&](int value) { calls.push_back("second " + std::to_string(value)); });
    signal.Emit(1);
    second.reset();
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
}

TEST(SignalTest, TheListMayChangeDuringEmit) {
    Signal<> signal;
    std::vector<std::string> calls;
    Connection late;
    Connection victim;
    auto changer = signal.Connect([&] {
        calls.push_back("changer");
        // The victim is still waiting for its turn in this Emit and must be passed over, while the
        // handler added next waits for the following Emit.
        victim.Disconnect();
        late = signal.Connect([&] { calls.push_back("late"); });
    });
    victim = signal.Connect([&] { calls.push_back("victim"); });
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"changer"}));
    calls.clear();
    // Otherwise the changer would run again and replace late with a new connection.
    changer.Disconnect();
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(SignalTest, ConnectionsAreMovableAndMayOutliveTheSignal) {
    Connection kept;
    int calls = 0;
    {
        Signal<> signal;
        Connection moved = signal.Connect([&] { ++calls; });
        kept = std::move(moved);
        EXPECT_FALSE(moved.Connected());
        signal.Emit();
        EXPECT_TRUE(kept.Connected());
    }
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace kestal::fw
