/*
 * Feeds a PinchRecognizer lists of fingers, each a position and its movement since the last
 * update, and counts the calls its listeners get. One listener function hears updates of a running
 * pinch, the other hears its end. The recogniser is built with 8 as its threshold.
 */
#include "framework/input/PinchRecognizer.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

using Finger = PinchRecognizer::Finger;

TEST(PinchRecognizerTest, RecognisesSpreadingFingersAndCompletesOnLift) {
    PinchRecognizer pinch(8.0f);
    int active = 0;
    int done = 0;
    pinch.Subscribe([&](const PinchRecognizer&) { ++active; }, [&](const PinchRecognizer&) { ++done; });
    // Two resting fingers 100 apart set the starting distance without starting a pinch.
    pinch.Update({{{100, 100}, {0, 0}}, {{200, 100}, {0, 0}}});
    EXPECT_FALSE(pinch.IsActive());
    // The distance grows from 100 to 110. That is 10, past the threshold of 8, and gives a scale
    // of 110 / 100 = 1.1.
    pinch.Update({{{95, 100}, {-5, 0}}, {{205, 100}, {5, 0}}});
    EXPECT_TRUE(pinch.IsActive());
    EXPECT_NEAR(pinch.DistanceDelta(), 10.0f, 1e-4f);
    EXPECT_NEAR(pinch.Scale(), 1.1f, 1e-4f);
    pinch.Update({{{95, 100}, {0, 0}}, {{205, 100}, {0, 0}}});
    // The running pinch reports the update without movement too, hence two calls.
    EXPECT_EQ(active, 2);
    pinch.Update({{{95, 100}, {0, 0}}});
    EXPECT_FALSE(pinch.IsActive());
    EXPECT_EQ(done, 1);
    pinch.Update({});
    EXPECT_EQ(done, 1);
}

TEST(PinchRecognizerTest, TwoFingersMovingTogetherAreNoPinch) {
    PinchRecognizer pinch(8.0f);
    int active = 0;
    pinch.Subscribe([&](const PinchRecognizer&) { ++active; }, nullptr);
    for (int i = 0; i < 10; ++i) {
        // Both fingers move by 10, so the distance stays 100 however far they travel.
        pinch.Update({{{100.0f + i * 10, 100}, {10, 0}}, {{200.0f + i * 10, 100}, {10, 0}}});
    }
    EXPECT_EQ(active, 0);
    // A third finger ends the gesture.
    pinch.Update({{{0, 0}, {}}, {{1, 1}, {}}, {{2, 2}, {}}});
    EXPECT_FALSE(pinch.IsActive());
}

TEST(PinchRecognizerTest, AnUnsubscribedListenerHearsNoMore) {
    PinchRecognizer pinch(8.0f);
    int kept = 0;
    int gone = 0;
    pinch.Subscribe([&](const PinchRecognizer&) { ++kept; }, nullptr);
    const int leaving = pinch.Subscribe([&](const PinchRecognizer&) { ++gone; }, nullptr);
    pinch.Update({{{100, 100}, {0, 0}}, {{200, 100}, {0, 0}}});
    pinch.Update({{{90, 100}, {-10, 0}}, {{210, 100}, {10, 0}}});
    // Both listeners heard the pinch start as the distance went from 100 to 120; the step to 140
    // reaches only the one that stayed.
    pinch.Unsubscribe(leaving);
    pinch.Update({{{80, 100}, {-10, 0}}, {{220, 100}, {10, 0}}});
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(gone, 1);
}

} // namespace
} // namespace kestal::fw
