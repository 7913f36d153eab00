/*
 * Tests the shared helpers of the platform code: the self-creating singleton, the per-frame
 * updater, the object and template pools, the resource cache and the hierarchy functions. Several
 * of them keep static state, so the base fixture resets the frame services and clears the template
 * pools and the cache after each test. Destroyed objects and components are checked after a frame
 * has run, and the captured log serves as evidence of when something was created or a pool ran
 * empty.
 */
#include "framework/App.h"
#include "framework/Assets.h"
#include "framework/Blueprints.h"
#include "framework/Files.h"
#include "framework/GameObject.h"
#include "framework/Scenes.h"
#include "framework/World.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/UiRect.h"
#include "platform/support/common/Pool.h"
#include "platform/support/common/ResourcesCaching.h"
#include "platform/support/common/Singleton.h"
#include "platform/support/common/TemplateInstancePools.h"
#include "platform/support/common/Updater.h"
#include "platform/support/common/UtilsExtensions.h"
#include "tests/support/CapturedLog.h"

#include <atomic>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kestal {
namespace {

class Watchtower : public Singleton<Watchtower> {};

class SupportCommonTest : public ::testing::Test {
protected:
    ~SupportCommonTest() override {
        fw::App::ResetForTests();
        TemplateInstancePools::Clear();
        ResourcesCaching::Clear();
    }
    static void Frames(int count) {
        for (int frame = 0; frame < count; ++frame)
            fw::App::RunFrame(1.0 / 60);
    }

    test::CapturedLog log;
};

TEST_F(SupportCommonTest, AskingForTheInstanceMakesAPersistentOneOnce) {
    Watchtower* instance = Watchtower::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->Owner().IsPersistent());
    EXPECT_EQ(Watchtower::Instance(), instance);
    // The whole log is compared, so this also shows that the second call created and logged
    // nothing.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[Watchtower]Create instance.", "[Watchtower]Binding instance."}));

    fw::GameObject* stray = fw::GameObject::Create("Stray");
    stray->AddComponent<Watchtower>();
    EXPECT_TRUE(log.HasWarning("[Watchtower]Instance is already set, destroying this one."));
    Frames(1);
    // Only the surplus component goes; the object that carried it is still there to be asked.
    EXPECT_EQ(stray->Get<Watchtower>(), nullptr);
    EXPECT_EQ(Watchtower::Instance(), instance);

    instance->Owner().Destroy();
    Frames(1);
    EXPECT_TRUE(log.HasInfo("[Watchtower]Unbinding instance."));
    ASSERT_NE(Watchtower::Instance(), nullptr);
    const std::vector<std::string> lines = log.Texts();
    // One creation from the start of the test and one from the call after the first instance was
    // destroyed.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Watchtower]Create instance."), 2)
        << "a new one is made";
}

TEST_F(SupportCommonTest, UpdaterCallsEachHandlerInOrderAndAnOwnerOnce) {
    std::vector<std::string> calls;
    Updater* updater = Updater::Instance();
    const auto plain = updater->Add([&] { calls.push_back("plain"); });
    // Only the address counts, as the key under which the handler is kept.
    int owner = 0;
    updater->AddUnique(&owner, [&] { calls.push_back("first"); });
    updater->Add([&] { calls.push_back("later"); });
    // The owner's earlier handler is replaced, and the new one takes its place at the end: "first"
    // is gone and "again" runs after "later".
    updater->AddUnique(&owner, [&] { calls.push_back("again"); });
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "later", "again"}));

    calls.clear();
    // A plain handler is removed by the handle that Add returned, an owner's handler by the
    // owner's address.
    updater->Remove(plain);
    updater->RemoveUnique(&owner);
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"later"});
}

TEST_F(SupportCommonTest, APoolGivesWhatItMadeThenNewOnesWithAWarning) {
    // Three objects are made in advance, so three calls pass without a warning and the fourth
    // gives one.
    Pool<std::vector<int>> pool(3);
    for (int i = 0; i < 3; ++i)
        pool.Get();
    EXPECT_EQ(log.Warnings(), 0);
    pool.Get();
    EXPECT_TRUE(log.HasWarning("Pool of vector is empty, creating from scratch"));
    pool.Store(std::vector<int>{7});
    EXPECT_EQ(pool.Get(), std::vector<int>{7});
}

class TemplatePoolsTest : public SupportCommonTest {
protected:
    TemplatePoolsTest() {
        // The rect is needed by the test below, which reads position and rotation from it.
        fw::Blueprints::Register("Token", [](fw::GameObject& object) { object.AddComponent<fw::UiRect>(); });
    }
};

TEST_F(TemplatePoolsTest, StoredInstancesAreSwitchedOnAgainInsteadOfBuilt) {
    fw::GameObject* parent = fw::GameObject::Create("Table");
    // The pool is still empty here, yet no warning is logged, as the count of 0 further down
    // shows. The call without the flag does warn.
    fw::GameObject* token = TemplateInstancePools::Get("Token", true);
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(token->IsActiveSelf());
    token->SetParent(parent);
    // Storing also takes the token off its parent and switches it off, so it doesn't go on living
    // under the table.
    TemplateInstancePools::Store("Token", *token);
    EXPECT_EQ(token->Parent(), nullptr);
    EXPECT_FALSE(token->IsActiveSelf());

    // This form places the instance as well, which matters for a reused one that still has its old
    // position.
    fw::GameObject* again = TemplateInstancePools::Get("Token", {40, 30, 0}, 90);
    EXPECT_EQ(again, token);
    EXPECT_EQ(log.Warnings(), 0);
    EXPECT_FLOAT_EQ(again->Get<fw::UiRect>()->WorldPosition().x, 40);
    EXPECT_FLOAT_EQ(again->Get<fw::UiRect>()->RotationZ(), 90);

    EXPECT_NE(TemplateInstancePools::Get("Token"), token);
    EXPECT_TRUE(log.HasWarning("Pool of Token is empty, creating from scratch"));
    EXPECT_EQ(TemplateInstancePools::Get("Unknown", true), nullptr);
}

TEST_F(TemplatePoolsTest, ClearForgetsThePoolsButLeavesTheInstances) {
    TemplateInstancePools::Store("Token", 2);
    // This is a copy of the list, so it can still be walked after Clear has emptied the pools.
    std::vector<fw::Ref<fw::GameObject>> stored = TemplateInstancePools::GetTemplatePool("Token");
    ASSERT_EQ(stored.size(), 2u);
    TemplateInstancePools::Clear();
    Frames(1);
    for (const auto& instance : stored) {
        ASSERT_TRUE(instance);
        EXPECT_FALSE(instance->IsActiveSelf());
    }
    EXPECT_TRUE(TemplateInstancePools::GetTemplatePool("Token").empty());
}

TEST_F(TemplatePoolsTest, AStoredInstanceDestroyedMeanwhileDropsOut) {
    TemplateInstancePools::Store("Token", 1);
    fw::GameObject* doomed = TemplateInstancePools::GetTemplatePool("Token").back().Get();
    doomed->Destroy();
    // The destruction is complete after this frame, and the pool is left with an entry whose
    // object is gone. The next call has to pass over it and still return an instance.
    Frames(1);
    fw::GameObject* fresh = TemplateInstancePools::GetInactive("Token", true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsActiveSelf());
}

class ResourcesCachingTest : public SupportCommonTest {
protected:
    ResourcesCachingTest() {
        // Process id and counter give each test a root of its own, so files of one test can't be
        // found by another.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("kestal-cache-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "texts");
        fw::Assets::SetRoot(root);
    }
    ~ResourcesCachingTest() override {
        fw::Assets::ResetForTests();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
};

TEST_F(ResourcesCachingTest, APathIsLoadedOnceEvenWhenNothingIsThere) {
    EXPECT_EQ(ResourcesCaching::Load<fw::TextAsset>("texts/late"), nullptr);
    ASSERT_TRUE(fw::WriteFileAtomically(root / "texts/late.txt", "arrived"));
    EXPECT_EQ(ResourcesCaching::Load<fw::TextAsset>("texts/late"), nullptr) << "the miss is cached";
    // Clearing forgets misses too, so the file written in the meantime is found by the next load.
    ResourcesCaching::Clear();
    const auto text = ResourcesCaching::Load<fw::TextAsset>("texts/late");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name, "late");
    EXPECT_EQ(text->text, "arrived");
    // The same pointer as before shows that the asset came from the cache and was not loaded
    // again.
    EXPECT_EQ(ResourcesCaching::Load<fw::TextAsset>("texts/late"), text);
    EXPECT_EQ(ResourcesCaching::LoadAll<fw::TextAsset>("texts").size(), 1u);
}

TEST_F(ResourcesCachingTest, APathAskedForAsAnotherKindThrows) {
    // There is no such file, but the miss is cached together with the kind asked for. The request
    // for a sprite then finds an entry of the wrong type.
    ResourcesCaching::Load<fw::TextAsset>("texts/thing");
    EXPECT_THROW(ResourcesCaching::Load<fw::Sprite>("texts/thing"), std::bad_any_cast);
}

TEST_F(SupportCommonTest, HierarchyHelpersMeasureFromTheRoot) {
    fw::GameObject* root = fw::GameObject::Create("Table");
    fw::GameObject* window = fw::GameObject::Create("Window", root);
    fw::GameObject* slot = fw::GameObject::Create("Slot", window);
    auto* slotRect = slot->AddComponent<fw::UiRect>();
    auto* rootRect = root->AddComponent<fw::UiRect>();
    auto* windowRect = window->AddComponent<fw::UiRect>();

    EXPECT_EQ(UtilsExtensions::GetHierarchyDepth(*root), 0);
    EXPECT_EQ(UtilsExtensions::GetHierarchyDepth(slotRect), 2);
    // A null object counts as depth 0, the same as a root.
    EXPECT_EQ(UtilsExtensions::GetHierarchyDepth(static_cast<const fw::Object*>(nullptr)), 0);
    EXPECT_EQ(UtilsExtensions::GetSceneObject(windowRect), window);
    EXPECT_EQ(UtilsExtensions::GetPathUnderscore(*slot), "Table_Window_Slot");

    auto* secondRoot = fw::GameObject::Create("Other")->AddComponent<fw::UiRect>();
    // The deepest come first: slot 2, window 1, then the two roots at 0. The roots keep the order
    // in which they were passed in.
    EXPECT_EQ(UtilsExtensions::SortByHierarchyDepth(
                  std::vector<fw::UiRect*>{rootRect, windowRect, secondRoot, slotRect}),
              (std::vector<fw::UiRect*>{slotRect, windowRect, rootRect, secondRoot}));
}

} // namespace
} // namespace kestal
