/*
 * Checks who hears of a stack change, and when. Ordinary listeners are told at each change,
 * run-once listeners when the outermost ChangeRun ends. Listener counts its calls and can run a
 * hook that subscribes or unsubscribes others while the catalogue is still in the middle of
 * telling them.
 */
#include "engine/StackManagersCatalogue.h"

#include <functional>
#include <gtest/gtest.h>

namespace kestal {
namespace {

struct Listener : IStacksChangeSubscriber {
    explicit Listener(bool hearsOnce = false) : once(hearsOnce) {}
    void NotifyStacksChanged() override {
        ++told;
        if (onTold)
            onTold();
    }
    bool HearsRunsOnce() const override { return once; }
    bool once;
    int told = 0;
    // Runs inside the notification, after the count has been raised; empty means nothing extra
    // happens.
    std::function<void()> onTold;
};

TEST(StackManagersCatalogueTest, ARunOfChangesReachesRunOnceListenersOnceAtItsOutermostEnd) {
    StackManagersCatalogue catalogue;
    Listener everyChange, once(true);
    catalogue.Subscribe(&everyChange);
    catalogue.Subscribe(&once);
    {
        StackManagersCatalogue::ChangeRun run(catalogue);
        catalogue.NotifyStacksChanged();
        {
            StackManagersCatalogue::ChangeRun inner(catalogue);
            catalogue.NotifyStacksChanged();
        }
        // The inner run has ended but the outer one is still open, so this third change must also
        // wait for the run-once listener.
        catalogue.NotifyStacksChanged();
        EXPECT_EQ(everyChange.told, 3) << "a cache must hear every change as it happens";
        EXPECT_EQ(once.told, 0);
    }
    EXPECT_EQ(once.told, 1);

    catalogue.NotifyStacksChanged();
    EXPECT_EQ(once.told, 2) << "outside a run every change is heard";
    { StackManagersCatalogue::ChangeRun quiet(catalogue); }
    EXPECT_EQ(once.told, 2) << "a run without a change tells nobody";
}

TEST(StackManagersCatalogueTest, AListenerThatLeavesIsNotToldAgainWhileOrAfterOthersAre) {
    StackManagersCatalogue catalogue;
    Listener leaving, after, once(true);
    // The first one told sends the second away, as a view closing in a
    // change's wake would.
    leaving.onTold = [&] { catalogue.Unsubscribe(&after); };
    catalogue.Subscribe(&leaving);
    catalogue.Subscribe(&after);
    catalogue.Subscribe(&once);
    {
        StackManagersCatalogue::ChangeRun run(catalogue);
        catalogue.NotifyStacksChanged();
        // A change is already waiting for the end of the run; leaving before then means this
        // listener never hears of it.
        catalogue.Unsubscribe(&once);
    }
    EXPECT_EQ(leaving.told, 1);
    EXPECT_EQ(after.told, 0);
    EXPECT_EQ(once.told, 0);

    // A listener joining while others are told hears from the next change.
    Listener joining;
    leaving.onTold = [&] { catalogue.Subscribe(&joining); };
    catalogue.NotifyStacksChanged();
    EXPECT_EQ(joining.told, 0);
    // The hook runs again here and subscribes joining a second time, yet joining still counts one
    // call for this change.
    catalogue.NotifyStacksChanged();
    EXPECT_EQ(joining.told, 1);
    EXPECT_EQ(leaving.told, 3);
}

} // namespace
} // namespace kestal
