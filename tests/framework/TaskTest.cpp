/*
 * Drives coroutine tasks by hand: the fixture advances the clock and then resumes every TaskHost,
 * as a frame would. Run starts a task at once, up to its first wait, and each later frame resumes
 * those whose wait is over. The tasks report progress by appending to a shared list of steps,
 * which the tests compare after a known number of frames. The last tests cover Generator, which no
 * host runs and which moves only when its caller asks for the next value.
 */
#include "framework/Task.h"

#include "framework/Log.h"
#include "framework/Time.h"

#include <gtest/gtest.h>

namespace kestal::fw {
namespace {

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { Time::ResetForTests(); }
    void TearDown() override {
        // The persistent host outlives the fixture, so a task left on it would keep a reference to
        // a destroyed steps list.
        ResetPersistentTaskHostForTests();
        Time::ResetForTests();
    }
    // The clock and task phases of a frame.
    void Frame(double seconds = 0.1) {
        // The clock moves first, so that timed waits are checked against the new frame's time.
        Time::Advance(seconds);
        TaskHost::ResumeAllHosts();
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    // Declared before the host so that it is destroyed after it: tasks still running when the host
    // goes may write to this list.
    std::vector<std::string> steps;
    TaskHost host;
};

// The coroutine keeps only a reference to the list, so the list must outlive the task. The same
// holds for the other tasks here.
Task Record(std::vector<std::string>& steps) {
    steps.push_back("started");
    co_await NextFrame();
    steps.push_back("next frame");
}

TEST_F(TaskTest, StartsAtOnceAndResumesNextFrame) {
    auto handle = host.Run(Record(steps));
    EXPECT_EQ(steps, std::vector<std::string>{"started"});
    TaskHost::ResumeAllHosts(); // the same frame's task phase
    EXPECT_EQ(steps.size(), 1u);
    Frame();
    EXPECT_EQ(steps.back(), "next frame");
    EXPECT_TRUE(handle.Done());
    EXPECT_EQ(host.RunningCount(), 0u);
}

Task WaitGameSeconds(std::vector<std::string>& steps, float seconds) {
    co_await Seconds(seconds);
    steps.push_back("game");
}

Task WaitRealSeconds(std::vector<std::string>& steps, float seconds) {
    co_await RealSeconds(seconds);
    steps.push_back("real");
}

TEST_F(TaskTest, GameSecondsFollowTheScaleAndRealSecondsDoNot) {
    Time::SetScale(0.5f);
    host.Run(WaitGameSeconds(steps, 0.5f));
    host.Run(WaitRealSeconds(steps, 0.5f));
    Frames(4); // 0.4 s real, 0.2 s game
    EXPECT_TRUE(steps.empty());
    Frame(); // 0.5 s real
    EXPECT_EQ(steps, std::vector<std::string>{"real"});
    Frames(4); // 0.45 s game
    EXPECT_EQ(steps.size(), 1u);
    // The tenth frame: 1.0 s real at half scale is 0.5 s game.
    Frame();
    EXPECT_EQ(steps.back(), "game");
}

Task WaitForFlag(std::vector<std::string>& steps, const bool& flag) {
    co_await Until([&flag] { return flag; });
    steps.push_back("until");
    co_await While([&flag] { return flag; });
    steps.push_back("while");
}

TEST_F(TaskTest, WaitsOnPredicates) {
    bool flag = false;
    host.Run(WaitForFlag(steps, flag));
    Frames(3);
    EXPECT_TRUE(steps.empty());
    flag = true;
    // Ends the first wait only. The second begins in the same step and holds because the flag is
    // still true.
    Frame();
    EXPECT_EQ(steps, std::vector<std::string>{"until"});
    flag = false;
    Frame();
    EXPECT_EQ(steps.back(), "while");
}

Task Child(std::vector<std::string>& steps) {
    // With frames of 0.1 s this ends on the third, at 0.3 s.
    co_await Seconds(0.25f);
    steps.push_back("child done");
}

Task Parent(std::vector<std::string>& steps, TaskHandle other) {
    // Awaiting a task runs it as part of this one, and the parent goes on in the same frame in
    // which the child ends.
    co_await Child(steps);
    steps.push_back("after child");
    co_await other;
    steps.push_back("after other");
}

TEST_F(TaskTest, JoinsChildTasksAndOtherHostsTasks) {
    TaskHost otherHost;
    auto other = otherHost.Run(WaitGameSeconds(steps, 1.0f));
    host.Run(Parent(steps, other));
    Frames(2);
    EXPECT_TRUE(steps.empty());
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"child done", "after child"}));
    // Ten frames in all, which makes the 1.0 s the other task waits for.
    Frames(7);
    EXPECT_EQ(steps.back(), "game");
    // This host was created before the other one, so it sees the end of the
    // other task in the next frame's task phase.
    Frame();
    EXPECT_EQ(steps.back(), "after other");
}

// Lives inside a coroutine and records when the coroutine's own frame is destroyed.
struct Tracker {
    std::vector<std::string>& steps;
    ~Tracker() { steps.push_back("frame destroyed"); }
};

Task Forever(std::vector<std::string>& steps) {
    Tracker tracker{steps};
    while (true)
        co_await NextFrame();
}

TEST_F(TaskTest, TasksStopWithTheirHost) {
    TaskHandle handle;
    {
        TaskHost shortLived;
        handle = shortLived.Run(Forever(steps));
        Frames(2);
        EXPECT_FALSE(handle.Done());
    }
    // The handle may outlive both task and host, and then reports the task as done.
    EXPECT_TRUE(handle.Done());
    EXPECT_EQ(steps, std::vector<std::string>{"frame destroyed"});
}

Task StopsItsHost(std::vector<std::string>& steps, TaskHost& host) {
    co_await NextFrame();
    // Called from inside a task of that very host, so the running coroutine may not be destroyed
    // until it next suspends.
    host.StopAll();
    steps.push_back("rest of the step runs");
    co_await NextFrame();
    steps.push_back("never");
}

TEST_F(TaskTest, StoppingDuringAStepFinishesThatStepOnly) {
    auto handle = host.Run(StopsItsHost(steps, host));
    Frames(3);
    EXPECT_EQ(steps, std::vector<std::string>{"rest of the step runs"});
    EXPECT_TRUE(handle.Done());
}

Task Throws() {
    // Waits first so that the exception is thrown while the hosts are being resumed and not inside
    // Run.
    co_await NextFrame();
    throw std::runtime_error("broken content");
}

TEST_F(TaskTest, AnExceptionEndsTheTaskAndIsLogged) {
    ScopedLogCapture log;
    auto handle = host.Run(Throws());
    Frame();
    EXPECT_TRUE(handle.Done());
    EXPECT_TRUE(log.Contains(MessageLevel::Error, "broken content"));
}

TEST_F(TaskTest, PersistentHostRunsTasks) {
    auto handle = PersistentTaskHost().Run(Record(steps));
    Frame();
    EXPECT_TRUE(handle.Done());
    EXPECT_EQ(steps.back(), "next frame");
}

Generator<std::optional<bool>> Save(std::vector<std::string>& steps) {
    steps.push_back("first step");
    co_yield std::nullopt;
    co_yield true;
}

TEST_F(TaskTest, GeneratorsAreLazyAndSteppedByTheirCaller) {
    auto save = Save(steps);
    // Creating the generator runs none of its body; the first Next does.
    EXPECT_TRUE(steps.empty());
    ASSERT_TRUE(save.Next());
    EXPECT_EQ(save.Value(), std::nullopt);
    ASSERT_TRUE(save.Next());
    EXPECT_EQ(save.Value(), true);
    // The third call runs from the last yield to the end of the body, so there is no value left to
    // give.
    EXPECT_FALSE(save.Next());
    EXPECT_TRUE(save.Done());
}

Generator<int> Fails() {
    co_yield 1;
    throw std::runtime_error("disk full");
}

TEST_F(TaskTest, GeneratorErrorsReachTheCaller) {
    auto generator = Fails();
    EXPECT_TRUE(generator.Next());
    EXPECT_THROW(generator.Next(), std::runtime_error);
    // After the exception the generator counts as finished and does not throw again.
    EXPECT_FALSE(generator.Next());
}

} // namespace
} // namespace kestal::fw
