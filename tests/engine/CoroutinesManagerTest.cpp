/*
 * Checks that one coroutine manager survives as the persistent instance and that tasks started
 * through it run on the persistent host. The instance is static state, so the fixture clears it
 * after each test.
 */
#include "engine/CoroutinesManager.h"

#include "framework/GameObject.h"
#include "framework/TaskHost.h"
#include "framework/Time.h"
#include "tests/support/StaticServices.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

class CoroutinesManagerTest : public ::testing::Test {
protected:
    ~CoroutinesManagerTest() override { test::ResetStaticServices(); }
};

TEST_F(CoroutinesManagerTest, OnlyTheFirstManagerLivesAndIsPersistent) {
    auto* first = fw::GameObject::Create(CoroutinesManager::OBJECT_NAME);
    auto* manager = first->AddComponent<CoroutinesManager>();
    auto* second = fw::GameObject::Create(CoroutinesManager::OBJECT_NAME);
    second->AddComponent<CoroutinesManager>();

    EXPECT_EQ(CoroutinesManager::Instance(), manager);
    EXPECT_TRUE(first->IsPersistent());
    // The surplus object is only marked for destruction at this point, so it can still be queried.
    EXPECT_TRUE(second->IsPendingDestroy());
}

fw::Task CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await fw::NextFrame();
    }
}

TEST_F(CoroutinesManagerTest, PersistentTasksRunOnThePersistentHost) {
    int frames = 0;
    auto handle = CoroutinesManager::StartPersistentTask(CountFrames(frames));
    for (int frame = 0; frame < 2; ++frame) {
        fw::Time::Advance(1.0 / 60);
        fw::PersistentTaskHost().Resume();
    }
    // The task runs up to its first wait as soon as it is started, which counts 1, and the two
    // resumes add 2.
    EXPECT_EQ(frames, 3);
    // The loop never ends by itself and holds a reference to the local counter, so it must be
    // stopped before the test returns.
    handle.Stop();
    EXPECT_TRUE(handle.Done());
}

} // namespace
} // namespace kestal
