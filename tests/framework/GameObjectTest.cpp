/*
 * Drives game objects and components through whole frames and checks the order of their callbacks,
 * when destruction takes effect and what lookups find meanwhile. Recorder components add
 * "<object>.<callback>" to the fixture's journal, and TakeJournal() empties it, so each comparison
 * covers only what happened since the last one. Outside a build scope, creating and activating
 * call back at once, while start, update, late update and an ordinary Destroy() wait for the
 * frame.
 */
#include "framework/GameObject.h"

#include "framework/Blueprints.h"
#include "framework/Log.h"
#include "framework/World.h"
#include "tests/framework/FrameRecorder.h"

namespace kestal::fw {
namespace {

using testing::FrameTest;
using testing::Recorder;
using Journal = std::vector<std::string>;

class GameObjectTest : public FrameTest {};

// Empty types to search for. SpecialCard derives from Card, so a search for Card can find either.
class Card : public Component {};
class SpecialCard : public Card {};
class Badge : public Component {};

// Create and enable are already in the journal before any frame has run; start comes once, just
// ahead of the first update.
TEST_F(GameObjectTest, LifecycleRunsInFrameOrder) {
    Recorded("a");
    EXPECT_EQ(TakeJournal(), (Journal{"a.create", "a.enable"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"a.start", "a.update", "a.late"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"a.update", "a.late"}));
}

// Requests the end of its own object from inside a callback. Destroy() only marks the object, so
// the component still exists when OnUpdate returns.
class DestroysInUpdate : public Recorder {
public:
    using Recorder::Recorder;
    void OnUpdate() override {
        Recorder::OnUpdate();
        Owner().Destroy();
    }
};

TEST_F(GameObjectTest, DestroyWaitsForTheEndOfTheFrameAndEmptiesRefs) {
    auto* object = GameObject::Create("a");
    object->AddComponent<DestroysInUpdate>(journal);
    Ref<GameObject> ref = object;
    Ref<DestroysInUpdate> componentRef = object->Get<DestroysInUpdate>();
    Frame();
    // Once destroyed, the object gets no further frame callbacks.
    EXPECT_EQ(TakeJournal(),
              (Journal{"a.create", "a.enable", "a.start", "a.update", "a.disable", "a.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
}

class DestroysAnotherOnDestroy : public Component {
public:
    // Set by the test after AddComponent, which is early enough because it is read only in
    // OnDestroy.
    Ref<GameObject> other;
    void OnDestroy() override { other->Destroy(); }
};

TEST_F(GameObjectTest, DestroyRequestedDuringTheDestroyPassHappensInThatPass) {
    auto* first = GameObject::Create("first");
    auto* second = Recorded("second");
    first->AddComponent<DestroysAnotherOnDestroy>()->other = second;
    Ref<GameObject> secondRef = second;
    // Uses up the start of "second", so the journal compared below holds only the frame of the
    // destruction.
    Frame();
    TakeJournal();
    // The end of the next frame destroys "first", whose OnDestroy then marks "second". By then
    // "second" has had its update and late update, so these come before its disable and destroy; a
    // pass that left it for another frame would leave secondRef filled.
    first->Destroy();
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TakeJournal(), (Journal{"second.update", "second.late", "second.disable", "second.destroy"}));
}

TEST_F(GameObjectTest, PendingDestroyIsHiddenFromLookupsButNotFromRefs) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Card>();
    child->Destroy();
    EXPECT_EQ(parent->GetInChildren<Card>(), nullptr);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    // Even a Ref made after the request is filled: it empties when the object really goes, not
    // when it is marked.
    Ref<GameObject> ref = child;
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(GameObjectTest, DestroyNowRunsCallbacksAtOnce) {
    auto* object = Recorded("a");
    Ref<GameObject> ref = object;
    // No frame has run, so disable follows enable with no start between them.
    object->DestroyNow();
    EXPECT_FALSE(ref);
    EXPECT_EQ(TakeJournal(), (Journal{"a.create", "a.enable", "a.disable", "a.destroy"}));
}

TEST_F(GameObjectTest, InactiveObjectsAreCreatedWhenFirstActivated) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is active itself, but its inactive parent holds back create and enable until the
    // parent is activated.
    Recorded("child", parent);
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"child.create", "child.enable"}));
    parent->SetActive(false);
    EXPECT_EQ(TakeJournal(), (Journal{"child.disable"}));
}

TEST_F(GameObjectTest, StartRunsOnceEvenWhenEnabledTwice) {
    auto* object = Recorded("a");
    auto* recorder = object->Get<Recorder>();
    // Switched off and on before the first frame, then again after it: both rounds give disable
    // and enable, but start appears only once, in the first frame.
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    Frame();
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"a.create", "a.enable", "a.disable", "a.enable", "a.start", "a.update",
                                      "a.late", "a.disable", "a.enable", "a.update", "a.late"}));
}

TEST_F(GameObjectTest, BuildScopeCreatesAfterEveryComponentIsAttached) {
    class NeedsBadge : public Component {
    public:
        bool sawBadge = false;
        void OnCreate() override { sawBadge = Get<Badge>() != nullptr; }
    };
    NeedsBadge* needs = nullptr;
    {
        // Without the scope, OnCreate would run inside AddComponent<NeedsBadge>(), before the
        // Badge is attached, and sawBadge would stay false. The closing brace ends the scope and
        // lets OnCreate run before the check.
        BuildScope scope;
        auto* object = GameObject::Create("token");
        needs = object->AddComponent<NeedsBadge>();
        object->AddComponent<Badge>();
    }
    EXPECT_TRUE(needs->sawBadge);
}

TEST_F(GameObjectTest, BlueprintsSpawnBuiltObjectsUnderAParent) {
    // The builder runs on each Spawn and fills an object that already has its name, the part of
    // the path after the slash, as the journal entries show.
    Blueprints::Register("FX/CardPingEffect", [&](GameObject& object) {
        object.AddComponent<Recorder>(journal);
        Recorded("Glow", &object);
    });
    auto* parent = GameObject::Create("token");
    auto* spawned = Blueprints::Spawn("FX/CardPingEffect", parent);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->Name(), "CardPingEffect");
    EXPECT_EQ(spawned->Parent(), parent);
    EXPECT_NE(spawned->FindChild("Glow"), nullptr);
    EXPECT_EQ(TakeJournal(),
              (Journal{"CardPingEffect.create", "CardPingEffect.enable", "Glow.create", "Glow.enable"}));
    EXPECT_EQ(Blueprints::Spawn("FX/Missing", parent), nullptr);
}

TEST_F(GameObjectTest, ChildrenKeepTheirOrderAndCanBeReordered) {
    auto* parent = GameObject::Create("parent");
    auto* a = GameObject::Create("a", parent);
    auto* b = GameObject::Create("b", parent);
    auto* c = GameObject::Create("c", parent);
    // From a, b, c this gives b, c, a; moving c first gives c, b, a; and index 99, past the end,
    // puts b last: c, a, b.
    a->SetLast();
    EXPECT_EQ(a->SiblingIndex(), 2);
    c->SetFirst();
    b->SetSiblingIndex(99);
    std::vector<std::string> names;
    for (const auto& child : parent->Children())
        names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));

    auto* other = GameObject::Create("other");
    b->SetParent(other);
    EXPECT_EQ(b->Parent(), other);
    EXPECT_EQ(parent->ChildCount(), 2u);
    ScopedLogCapture log;
    // "b" is already under "other", so this would close a loop. The call is refused with a warning
    // and "other" stays without a parent.
    other->SetParent(b);
    EXPECT_EQ(other->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(MessageLevel::Warning, "child of itself"));
}

TEST_F(GameObjectTest, LooksUpComponentsByTypeAndTypeName) {
    auto* root = GameObject::Create("root");
    auto* hidden = GameObject::Create("hidden", root);
    hidden->AddComponent<SpecialCard>();
    hidden->SetActive(false);
    auto* shown = GameObject::Create("shown", root);
    auto* card = shown->AddComponent<Card>();
    auto* badge = GameObject::Create("badge", shown)->AddComponent<Badge>();

    // "hidden" comes first among the children but is inactive, so the search passes over its
    // SpecialCard and finds the Card on "shown". Passing true takes in inactive objects as well,
    // hence two cards against one.
    EXPECT_EQ(root->GetInChildren<Card>(), card);
    EXPECT_EQ(root->GetAllInChildren<Card>(true).size(), 2u);
    EXPECT_EQ(root->GetAllInChildren<Card>().size(), 1u);
    EXPECT_EQ(badge->GetInParent<Card>(), card);
    // The bare class name, without its namespaces.
    EXPECT_EQ(card->TypeName(), "Card");
    EXPECT_EQ(root->GetInChildrenByTypeName("SpecialCard"), nullptr);
    EXPECT_NE(root->GetInChildrenByTypeName("SpecialCard", true), nullptr);
    EXPECT_EQ(shown->GetByTypeName("Card"), card);
    EXPECT_EQ(GameObject::FindComponent<Badge>(), badge);
}

TEST_F(GameObjectTest, FindsActiveObjectsByNameAndTag) {
    auto* window = GameObject::Create("SettingsWindow");
    auto* slider = GameObject::Create("MusicVolume", window);
    slider->SetTag("GameSetting");
    // The slider stays active itself; its inactive window alone hides it from searches by name and
    // by tag.
    window->SetActive(false);
    EXPECT_EQ(GameObject::Find("MusicVolume"), nullptr);
    EXPECT_TRUE(GameObject::FindAllWithTag("GameSetting").empty());
    window->SetActive(true);
    EXPECT_EQ(GameObject::Find("MusicVolume"), slider);
    EXPECT_EQ(GameObject::FindWithTag("GameSetting"), slider);
}

class Spawner : public Recorder {
public:
    using Recorder::Recorder;
    std::function<void()> onUpdate;
    void OnUpdate() override {
        Recorder::OnUpdate();
        // The action is taken out before it is called, so it runs in one update only.
        if (auto action = std::exchange(onUpdate, nullptr))
            action();
    }
};

TEST_F(GameObjectTest, ChangesDuringUpdateShowInTheFollowingPhases) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>(journal);
    auto* sleeper = Recorded("sleeper");
    // Gives the sleeper its start now; otherwise it would still be owed one when it wakes below.
    Frame();
    sleeper->SetActive(false);
    TakeJournal();
    // The sleeper comes after the spawner, yet waking it here brings no sleeper.update in this
    // frame: objects woken or made during the update phase wait for the next one.
    spawner->onUpdate = [&] {
        sleeper->SetActive(true);
        Recorded("newcomer");
    };
    Frame();
    // The newcomer starts next frame; the woken sleeper, already started,
    // takes part in this frame's late update.
    EXPECT_EQ(TakeJournal(), (Journal{"spawner.update", "sleeper.enable", "newcomer.create",
                                      "newcomer.enable", "spawner.late", "sleeper.late"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"newcomer.start", "spawner.update", "sleeper.update", "newcomer.update",
                                      "spawner.late", "sleeper.late", "newcomer.late"}));
}

TEST_F(GameObjectTest, RemovedComponentsGoAtTheEndOfTheFrame) {
    auto* object = Recorded("a");
    auto* recorder = object->Get<Recorder>();
    Frame();
    TakeJournal();
    // From here on the component is out of lookups and gets no update or late update, but its
    // disable and destroy come only with the frame.
    object->RemoveComponent(*recorder);
    EXPECT_EQ(object->Get<Recorder>(), nullptr);
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"a.disable", "a.destroy"}));
    EXPECT_TRUE(object->Components().empty());
}

// Lookups are remembered, found or not; every change of the components
// (added, removed, gone at the frame's end) and more kinds asked for than
// are remembered must still give the answer of a fresh search.
TEST_F(GameObjectTest, ALookupFollowsEveryChangeOfTheComponents) {
    class Tag1 : public Component {};
    class Tag2 : public Component {};
    class Tag3 : public Component {};
    class Tag4 : public Component {};
    auto* object = GameObject::Create("a");
    EXPECT_EQ(object->Get<Card>(), nullptr);
    auto* plain = object->AddComponent<Card>();
    EXPECT_EQ(object->Get<Card>(), plain) << "a miss is forgotten when a component comes";
    // A miss for SpecialCard must not outlive the next AddComponent, although Card already has an
    // answer of its own.
    EXPECT_EQ(object->Get<SpecialCard>(), nullptr);
    auto* special = object->AddComponent<SpecialCard>();
    EXPECT_EQ(object->Get<SpecialCard>(), special);
    EXPECT_EQ(object->Get<Card>(), plain) << "the first that fits, as before";
    // The second round asks again for kinds that were missed before, and for Card after four other
    // kinds have come between.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(object->Get<Tag1>(), nullptr);
        EXPECT_EQ(object->Get<Tag2>(), nullptr);
        EXPECT_EQ(object->Get<Tag3>(), nullptr);
        EXPECT_EQ(object->Get<Tag4>(), nullptr);
        EXPECT_EQ(object->Get<Card>(), plain) << "pushed out of the remembered ones and found again";
    }
    // "plain" is still attached until the frame ends, so the remembered answer has to be dropped
    // at the request. It must not come back after the frame either, when the component is gone.
    object->RemoveComponent(*plain);
    EXPECT_EQ(object->Get<Card>(), special) << "a component waiting to go is passed over";
    Frame();
    EXPECT_EQ(object->Get<Card>(), special);
    EXPECT_EQ(object->Get<Badge>(), nullptr);
    object->RemoveComponent(*special);
    Frame();
    EXPECT_EQ(object->Get<Card>(), nullptr);
    // Asking for the const type must also give null once both cards are gone.
    EXPECT_EQ(object->Get<const Card>(), nullptr);
}

} // namespace
} // namespace kestal::fw
