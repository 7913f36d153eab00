#include "framework/App.h"
#include "framework/Log.h"
#include "framework/Scene.h"
#include "framework/Scenes.h"
#include "framework/Task.h"
#include "framework/Time.h"
#include "tests/framework/FrameRecorder.h"

namespace kestal::fw {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

class FrameSceneTest : public testing::FrameTest {};

class Beater : public Component {
public:
    explicit Beater(float period = 0.05f, float delay = 0) : _period(period), _delay(delay) {}
    int beats = 0;
    void OnCreate() override {
        Schedule(
            "Beat", _delay, [this] { ++beats; }, _period);
    }

private:
    float _period;
    float _delay;
};

TEST_F(FrameSceneTest, RepeatingTimerFiresAtMostOncePerFrame) {
    auto* beater = GameObject::Create("heart")->AddComponent<Beater>();
    // Delay 0: the first beat is in the first frame.
    Frame(0.01);
    EXPECT_EQ(beater->beats, 1);
    // Uneven frames, some far longer than the period.
    int frames = 1;
    for (double seconds : {0.2, 0.01, 0.3, 0.02, 0.04, 0.06, 0.5}) {
        int before = beater->beats;
        Frame(seconds);
        ++frames;
        EXPECT_LE(beater->beats - before, 1);
    }
    EXPECT_LE(beater->beats, frames);
    beater->Cancel("Beat");
    int stopped = beater->beats;
    Frame(0.1);
    EXPECT_EQ(beater->beats, stopped);
}

TEST_F(FrameSceneTest, TimerOnScaledTimeStopsWhileTimeIsPaused) {
    auto* beater = GameObject::Create("heart")->AddComponent<Beater>();
    Frame(0.05);
    Time::SetScale(0);
    Frame(0.1); // the beat due at 0.05 s still comes
    int before = beater->beats;
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    EXPECT_EQ(beater->beats, before);
}

struct FrameRun {
    int frames;
    double seconds;
};

struct RepeatingTimerCase {
    const char* name;
    float delay;
    float period;
    float timeScale;
    std::vector<FrameRun> runs;
    int firings;
};

std::ostream& operator<<(std::ostream& out, const RepeatingTimerCase& timerCase) {
    return out << timerCase.name;
}

class RepeatingTimerSceneTest : public testing::FrameTest,
                                public ::testing::WithParamInterface<RepeatingTimerCase> {};

// Periods and frames are binary fractions (1/16 s, 1/64 s), so the frame on
// which a timer falls due is exact, not a matter of rounding.
TEST_P(RepeatingTimerSceneTest, FiresExactlyAsOftenAsItsPeriodFramesAndTimeScaleSay) {
    const RepeatingTimerCase& timerCase = GetParam();
    Time::SetScale(timerCase.timeScale);
    auto* beater = GameObject::Create("heart")->AddComponent<Beater>(timerCase.period, timerCase.delay);
    for (const FrameRun& run : timerCase.runs)
        for (int frame = 0; frame < run.frames; ++frame)
            Frame(run.seconds);
    EXPECT_EQ(beater->beats, timerCase.firings);
}

constexpr float Sixteenth = 1.0f / 16;
constexpr double SixtyFourth = 1.0 / 64;

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatingTimerSceneTest,
    ::testing::Values(
        // Due at 0, 1/16, ... 1: the first in the first frame, then every fourth.
        RepeatingTimerCase{"FramesShorterThanThePeriod", 0, Sixteenth, 1, {{64, SixtyFourth}}, 17},
        RepeatingTimerCase{"FramesOfOnePeriod", 0, Sixteenth, 1, {{16, 1.0 / 16}}, 16},
        // Due at 1/8, 3/16 and 1/4.
        RepeatingTimerCase{"DelayBeforeTheFirstFiring", 1.0f / 8, Sixteenth, 1, {{16, SixtyFourth}}, 3},
        // Ten due times pass in six frames of 3/32 s, but one firing a frame.
        RepeatingTimerCase{"AtMostOnceAFrame", 0, Sixteenth, 1, {{6, 3.0 / 32}}, 6},
        // A frame of 1/8 s leaves it exactly one period behind: no re-anchoring,
        // it catches up on the next frame and is due again at 3/16.
        RepeatingTimerCase{"OnePeriodBehindCatchesUp", 0, Sixteenth, 1, {{1, 1.0 / 8}, {3, SixtyFourth}}, 3},
        // A frame of 1/4 s leaves it three periods behind: it fires in that
        // frame, counts again from its end, so fires on the next frame and then
        // every period (at 5/16 and 3/8), never once a frame to catch up.
        RepeatingTimerCase{
            "SlowFrameReanchorsInsteadOfBursting", 0, Sixteenth, 1, {{1, 1.0 / 4}, {8, SixtyFourth}}, 4},
        RepeatingTimerCase{"DoubleTimeScale", 0, Sixteenth, 2, {{32, SixtyFourth}}, 17},
        RepeatingTimerCase{"HalfTimeScale", 0, Sixteenth, 0.5f, {{32, SixtyFourth}}, 5},
        // Only the firing due at once; no game time passes after it.
        RepeatingTimerCase{"TimeStopped", 0, Sixteenth, 0, {{10, SixtyFourth}}, 1},
        // The heart's own beat at 60 frames a second: due at 0, 0.05, ... 1
        // (a frame past the second, so the count does not hang on rounding).
        RepeatingTimerCase{"HeartBeatAtSixtyFramesASecond", 0, 0.05f, 1, {{61, 1.0 / 60}}, 21}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Schedules a zero-delay end in its update, like a drop handler does.
class DelayedEnder : public Recorder {
public:
    using Recorder::Recorder;
    void OnUpdate() override {
        Recorder::OnUpdate();
        if (!scheduled) {
            scheduled = true;
            Schedule("End", 0, [this] {
                Note("timer");
                // Scheduled from a timer: waits for the next frame.
                Schedule("Again", 0, [this] { Note("again"); });
            });
        }
    }
    bool scheduled = false;
};

TEST_F(FrameSceneTest, ZeroDelayTimerFromUpdateFiresAfterEveryUpdateOfThatFrame) {
    GameObject::Create("a")->AddComponent<DelayedEnder>(journal);
    Recorded("b");
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"a.create", "a.enable", "b.create", "b.enable", "a.start", "b.start",
                                      "a.update", "b.update", "a.timer", "a.late", "b.late"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"a.update", "b.update", "a.again", "a.late", "b.late"}));
}

class Worker : public Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Task Work() {
        steps.push_back("begin");
        co_await Seconds(0.5f);
        steps.push_back("seconds");
        co_await RealSeconds(0.5f);
        steps.push_back("real seconds");
        co_await Until([this] { return flag; });
        steps.push_back("predicate");
        co_await Helper();
        steps.push_back("joined");
    }
    Task Helper() {
        co_await NextFrame();
        steps.push_back("helper");
    }
};

TEST_F(FrameSceneTest, HostedTaskAwaitsTimeRealTimePredicatesAndTasks) {
    auto* worker = GameObject::Create("worker")->AddComponent<Worker>();
    auto handle = worker->Run(worker->Work());
    EXPECT_EQ(worker->steps, Journal{"begin"});
    Time::SetScale(0.5f);
    for (int i = 0; i < 9; ++i)
        Frame(0.1);
    EXPECT_EQ(worker->steps, Journal{"begin"});
    Frame(0.1); // 0.5 s of game time at half speed
    EXPECT_EQ(worker->steps.back(), "seconds");
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    EXPECT_EQ(worker->steps.back(), "real seconds");
    Frame(0.1);
    EXPECT_EQ(worker->steps.size(), 3u);
    worker->flag = true;
    Frame(0.1);
    EXPECT_EQ(worker->steps.back(), "predicate");
    Frame(0.1);
    EXPECT_EQ(worker->steps, (Journal{"begin", "seconds", "real seconds", "predicate", "helper", "joined"}));
    EXPECT_TRUE(handle.Done());
}

class Looper : public Component {
public:
    int loops = 0;
    Task Loop() {
        while (true) {
            co_await NextFrame();
            ++loops;
        }
    }
};

TEST_F(FrameSceneTest, TasksStopWithTheirHostComponent) {
    auto* object = GameObject::Create("a");
    auto* looper = object->AddComponent<Looper>();
    auto handle = looper->Run(looper->Loop());
    Frame();
    Frame();
    EXPECT_EQ(looper->loops, 2);
    object->Destroy();
    Frame();
    EXPECT_TRUE(handle.Done());
}

TEST_F(FrameSceneTest, DeactivatingTheObjectStopsItsTasksAndRefusesNewOnes) {
    auto* object = GameObject::Create("a");
    auto* looper = object->AddComponent<Looper>();
    auto handle = looper->Run(looper->Loop());
    object->SetActive(false);
    EXPECT_TRUE(handle.Done());
    ScopedLogCapture log;
    EXPECT_TRUE(looper->Run(looper->Loop()).Done());
    EXPECT_TRUE(log.Contains(MessageLevel::Warning, "not active"));
}

// Scenes whose builders make one recorded object each.
class ScenesSceneTest : public testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        for (int number = 0; number < 4; ++number) {
            std::string name = "Scene" + std::to_string(number);
            Scenes::Register(number, name, [this, name](Scene& scene) {
                scene.CreateObject(name + "Object")->AddComponent<Recorder>(journal);
            });
        }
    }
};

TEST_F(ScenesSceneTest, SingleLoadKeepsPersistentObjectsOnly) {
    Scenes::Load(0);
    Frame();
    auto* keeper = Recorded("Keeper");
    keeper->MarkPersistent();
    Ref<GameObject> sceneObject = GameObject::Find("Scene0Object");
    ASSERT_TRUE(sceneObject);
    Frame();
    TakeJournal();
    Scenes::Load(1);
    Frame();
    EXPECT_FALSE(sceneObject);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(Scenes::ActiveName(), "Scene1");
    EXPECT_EQ(TakeJournal(), (Journal{"Keeper.update", "Scene0Object.update", "Keeper.late",
                                      "Scene0Object.late", "Scene0Object.disable", "Scene0Object.destroy",
                                      "Scene1Object.create", "Scene1Object.enable"}));
}

TEST_F(ScenesSceneTest, LoadsHappenInRequestOrder) {
    Scenes::Load(0);
    Scenes::Load("Scene2", LoadMode::Additive);
    Scenes::Load("Scene3", LoadMode::Additive);
    Scenes::Load(1);
    Frame();
    // The single load of scene 1 came last and replaced the others.
    EXPECT_EQ(TakeJournal(), (Journal{"Scene0Object.create", "Scene0Object.enable", "Scene2Object.create",
                                      "Scene2Object.enable", "Scene3Object.create", "Scene3Object.enable",
                                      "Scene0Object.disable", "Scene0Object.destroy", "Scene2Object.disable",
                                      "Scene2Object.destroy", "Scene3Object.disable", "Scene3Object.destroy",
                                      "Scene1Object.create", "Scene1Object.enable"}));
    Scenes::Load("Scene3", LoadMode::Additive);
    Scenes::Load("Scene2", LoadMode::Additive);
    Frame();
    TakeJournal();
    EXPECT_TRUE(Scenes::IsLoaded("Scene3"));
    EXPECT_EQ(Scenes::ActiveName(), "Scene1");
    std::vector<std::string> order;
    for (const auto& scene : World::LoadedScenes())
        order.push_back(scene->Name());
    EXPECT_EQ(order, (Journal{"Persistent", "Scene1", "Scene3", "Scene2"}));
}

TEST_F(ScenesSceneTest, BackgroundLoadWaitsAtReadyUntilActivationIsAllowed) {
    auto load = Scenes::LoadInBackground(2);
    load->SetAllowActivation(false);
    Scenes::Load("Scene3", LoadMode::Additive); // waits behind the held load
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FLOAT_EQ(load->Progress(), SceneLoad::ReadyProgress);
    EXPECT_FALSE(load->Done());
    EXPECT_FALSE(Scenes::IsLoaded("Scene2"));
    EXPECT_FALSE(Scenes::IsLoaded("Scene3"));
    load->SetAllowActivation(true);
    Frame();
    EXPECT_TRUE(load->Done());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_TRUE(Scenes::IsLoaded("Scene2"));
    EXPECT_TRUE(Scenes::IsLoaded("Scene3"));
}

TEST_F(ScenesSceneTest, UnknownSceneIsAnErrorAndNothingElse) {
    ScopedLogCapture log;
    Scenes::Load(0);
    Frame();
    Scenes::Load("Nowhere");
    Frame();
    EXPECT_TRUE(log.Contains(MessageLevel::Error, "\"Nowhere\""));
    EXPECT_EQ(Scenes::ActiveName(), "Scene0");
    EXPECT_NE(GameObject::Find("Scene0Object"), nullptr);
}

TEST_F(ScenesSceneTest, TasksOnThePersistentHostSurviveSceneLoads) {
    Scenes::Load(0);
    Frame();
    int frames = 0;
    auto counter = [](int& count) -> Task {
        while (true) {
            co_await NextFrame();
            ++count;
        }
    };
    auto handle = PersistentTaskHost().Run(counter(frames));
    Scenes::Load(1);
    Frame();
    Frame();
    EXPECT_FALSE(handle.Done());
    EXPECT_EQ(frames, 2);
}

} // namespace
} // namespace kestal::fw
