/*
 * Checks that components written for other platforms stay out of the way here: some remove their
 * own objects, one keeps a single instance across scenes, and the console facts can be set up
 * twice without harm. Scenes are registered under a number, loaded, then stepped by Frames. The
 * last test needs no scene and checks the strength a motor curve gives.
 */
#include "framework/App.h"
#include "framework/GameObject.h"
#include "framework/Scenes.h"
#include "framework/TextUtilities.h"
#include "platform/editions/AppleSocialManager.h"
#include "platform/editions/GogGalaxyManager.h"
#include "platform/editions/MobileManager.h"
#include "platform/editions/PS4VibrationSettings.h"
#include "platform/editions/SwitchManager.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

class EditionsTest : public ::testing::Test {
protected:
    // Static state outlives a test, and TheConsoleFactsAreSetOnce relies on starting
    // uninitialized.
    ~EditionsTest() override {
        fw::App::ResetForTests();
        SwitchManager::ResetForTests();
    }
    static void Frames(int count) {
        for (int frame = 0; frame < count; ++frame)
            fw::App::RunFrame(1.0 / 60);
    }
};

TEST_F(EditionsTest, OtherEditionsComponentsLeaveTheSceneInItsFirstFrame) {
    fw::Scenes::Register(1, "Logo", [](fw::Scene&) {
        fw::GameObject::Create("Galaxy")->AddComponent<GogGalaxyManager>();
        fw::GameObject::Create("Console")->AddComponent<SwitchManager>();
        // A plain object that must survive, which proves the scene was loaded and not just left
        // empty.
        fw::GameObject::Create("Logo");
    });
    fw::Scenes::Load(1);
    Frames(2);
    EXPECT_EQ(fw::GameObject::Find("Galaxy"), nullptr);
    EXPECT_EQ(fw::GameObject::Find("Console"), nullptr);
    EXPECT_NE(fw::GameObject::Find("Logo"), nullptr);
    EXPECT_EQ(SwitchManager::Instance(), nullptr);
}

// Both scenes create the same two components. The first MobileManager persists through the second
// load, and the newcomer has to go, so one remains.
TEST_F(EditionsTest, TwoScenesWithAMobileManagerKeepTheFirst) {
    for (int number : {1, 2})
        fw::Scenes::Register(number, "Scene" + std::to_string(number), [](fw::Scene&) {
            fw::GameObject::Create("MobileManager")->AddComponent<MobileManager>();
            fw::GameObject::Create("Apple")->AddComponent<AppleSocialManager>();
        });
    fw::Scenes::Load(1);
    Frames(1);
    MobileManager* first = MobileManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Owner().IsPersistent());
    fw::Scenes::Load(2);
    Frames(2);
    EXPECT_EQ(MobileManager::Instance(), first);
    EXPECT_EQ(fw::GameObject::FindComponents<MobileManager>().size(), 1u);
    EXPECT_NE(AppleSocialManager::Instance(), nullptr);
}

TEST_F(EditionsTest, TheConsoleFactsAreSetOnce) {
    EXPECT_FALSE(SwitchManager::StaticInitialized());
    SwitchManager::Initialize();
    SwitchManager::Initialize();
    EXPECT_TRUE(SwitchManager::StaticInitialized());
    EXPECT_EQ(SwitchManager::UserId(), 1u);
    const std::string language = SwitchManager::GetCurrentGameLanguage();
    EXPECT_FALSE(language.empty());
    EXPECT_EQ(language, fw::ToLowerAscii(language));
}

TEST(PS4VibrationSettingsTest, TheMotorCurveGivesAStrengthFrom0To255) {
    PS4VibrationSettings settings;
    // Strength is the curve's value times 255, rounded: 0.5 gives 127.5 and so 128, 0.25 gives
    // 63.75 and so 64. Times before the start or past the end give 0.
    const std::pair<float, int> samples[] = {{0.5f, 128}, {1.0f, 255}, {1.5f, 0},
                                             {-0.1f, 0},  {0.0f, 0},   {0.25f, 64}};
    for (const auto& [time, strength] : samples)
        EXPECT_EQ(settings.EvaluateCurve(settings.SmallMotorCurve, time), strength) << time;
    settings.Duration = 0;
    EXPECT_EQ(settings.EvaluateCurve(settings.SmallMotorCurve, 0), 0);
    settings.Duration = 2;
    // A constant curve value of 2 would come to 510 without the clamp.
    EXPECT_EQ(settings.EvaluateCurve(fw::Curve{{0, 2}, {1, 2}}, 1), 255) << "clamped to full strength";
}

} // namespace
} // namespace kestal
