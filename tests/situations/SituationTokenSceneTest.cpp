#include "content/language/TimeStrings.h"
#include "framework/GameObject.h"
#include "framework/anim/Particles.h"
#include "framework/gfx/Sprite.h"
#include "framework/ui/ComposedGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/token/SituationToken.h"
#include "situations/token/SituationTokenDumpButton.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/situations/SituationsOnTable.h"
#include "tests/support/CompendiumBuilder.h"
#include "tests/support/SceneDriver.h"
#include "viewkit/ResourcesManager.h"
#include "viewkit/UIStyle.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestal {
namespace {

using Pointer = test::SceneDriver::Pointer;

std::shared_ptr<Compendium> TokenContent() {
    test::CompendiumBuilder content;
    content.AddElement("ash", {{"heat", 1}});
    content.AddElement("coin");
    content.AddElement("dropzone");
    auto fire = std::make_shared<SlotSpecification>("fire");
    fire->Required = {{"heat", 1}};
    content.AddVerb("work").SetPrimarySlotSpecification(fire);
    content.AddVerb("study");

    Recipe& toil = content.AddRecipe("toil", "work");
    toil.Warmup = 30;
    toil.SignalEndingFlavour = EndingFlavour::Grand;
    toil.SlotSpecifications.push_back(std::make_shared<SlotSpecification>("helper"));
    Recipe& blink = content.AddRecipe("blink", "work");
    blink.Effects = {{"coin", "1"}};
    auto hungry = std::make_shared<SlotSpecification>("hunger");
    hungry->Greedy = true;
    Recipe& crave = content.AddRecipe("crave", "study");
    crave.Warmup = 20;
    crave.SlotSpecifications = {hungry, std::make_shared<SlotSpecification>("more")};
    // A recipe whose verb the content lacks: its situation is transient.
    Recipe& errand = content.AddRecipe("errand", "errand");
    errand.Warmup = 2;
    errand.Effects = {{"coin", "3"}};
    content.AddLegacy("start");
    return content.Build();
}

// A stand-in window that collects as the real one does: the results go to
// the table, the situation resets when the last one leaves and again for
// the collect itself.
class CollectingWindow : public test::FakeSituationDetails {
public:
    using FakeSituationDetails::FakeSituationDetails;
    void Initialise(std::shared_ptr<IVerb> verb, SituationController& controller, Heart& heart) override {
        FakeSituationDetails::Initialise(std::move(verb), controller, heart);
        _controller = controller.weak_from_this();
    }
    void DumpAllResultingCardsToDesktop() override {
        FakeSituationDetails::DumpAllResultingCardsToDesktop();
        for (int reset = 0; reset < 2; ++reset)
            if (auto controller = _controller.lock())
                controller->ResetSituation();
    }

private:
    std::weak_ptr<SituationController> _controller;
};

class SituationTokenSceneTest : public ::testing::Test {
protected:
    SituationToken& Running(const std::string& verbId, const std::string& recipeId) {
        SituationToken& token = *table.Add(verbId, {0, 0}, SituationState::FreshlyStarted, recipeId).token;
        table.Advance(0);
        return token;
    }
    // The beat that finds no time left executes the recipe; the next one
    // completes the situation.
    void RunOut(float seconds) {
        table.Advance(seconds);
        table.Advance(0);
        table.Advance(0);
    }
    fw::GameObject* Part(const SituationToken& token, const std::string& path) const {
        return driver.Find(token.Owner().Name() + "/" + path);
    }
    bool Shows(const SituationToken& token, const std::string& path) const {
        const fw::GameObject* part = Part(token, path);
        return part && part->IsActiveInHierarchy();
    }
    std::vector<fw::GameObject*> VanishEffects() const {
        std::vector<fw::GameObject*> effects;
        for (const auto& child : table.table.Table().Owner().Children())
            if (child->Name() == "SituationTokenVanish" && !child->IsPendingDestroy())
                effects.push_back(child.get());
        return effects;
    }

    test::SceneDriver driver;
    test::SituationsOnTable table{TokenContent()};
};

TEST_F(SituationTokenSceneTest, ATapOpensAndClosesTheWindowByTheControllersFlag) {
    auto& work = table.Add("work", {0, 0});
    driver.Frame();
    EXPECT_EQ(driver.Verb("work"), &work.token->Owner());

    driver.Tap(&work.token->Owner(), Pointer::Finger());
    EXPECT_TRUE(work.controller->IsOpen);
    EXPECT_TRUE(work.window->isShown);
    driver.Tap(&work.token->Owner(), Pointer::Finger());
    EXPECT_FALSE(work.controller->IsOpen);
    EXPECT_FALSE(work.window->isShown);
    // The window may still be fading out: the flag, not the window, decides.
    work.window->isShown = true;
    driver.Tap(&work.token->Owner(), Pointer::LeftMouse());
    EXPECT_TRUE(work.controller->IsOpen);
}

TEST_F(SituationTokenSceneTest, OpeningOneWindowClosesTheOthers) {
    auto& work = table.Add("work", {-200, 0});
    auto& study = table.Add("study", {200, 0});
    driver.Frame();
    driver.Tap(&work.token->Owner(), Pointer::Finger());
    driver.Tap(&study.token->Owner(), Pointer::Finger());
    EXPECT_FALSE(work.controller->IsOpen);
    EXPECT_TRUE(study.controller->IsOpen);
}

// The verb bar picks a token: its selection ring fades in and out, and a
// pick opens a closed window and leaves an open one open.
TEST_F(SituationTokenSceneTest, TheVerbBarsPickOpensTheWindowAndLightsTheToken) {
    auto& work = table.Add("work", {0, 0});
    SituationToken& token = *work.token;
    token.ShowSwitchSelectedGlow(true, false);
    driver.Frames(20);
    EXPECT_TRUE(Shows(token, "SelectedGlow"));
    token.ShowSwitchSelectedGlow(false, true);
    EXPECT_FALSE(Shows(token, "SelectedGlow"));

    token.ActiveSituationToken();
    EXPECT_TRUE(work.controller->IsOpen);
    EXPECT_TRUE(work.window->isShown);
    // An open window is not shown again.
    work.window->isShown = false;
    token.ActiveSituationToken();
    EXPECT_TRUE(work.controller->IsOpen);
    EXPECT_FALSE(work.window->isShown);
}

// A card flying into the ongoing slot lands on the small circle, wherever
// the token lies on the table.
TEST_F(SituationTokenSceneTest, ACardForTheOngoingSlotLandsOnItsCircle) {
    SituationToken& token = *table.Add("study", {240, -120}).token;
    const fw::Vec3 circle = token.ongoingSlotImage->Rectangle()->AnchoredPosition3D();
    EXPECT_EQ(token.GetOngoingSlotPosition(), (fw::Vec3{240 + circle.x, -120 + circle.y, circle.z}));
}

// Tokens sort by their verbs' ids, as the verb bar lists them.
TEST_F(SituationTokenSceneTest, TokensSortByTheirVerbs) {
    SituationToken& work = *table.Add("work", {0, 0}).token;
    SituationToken& study = *table.Add("study", {300, 0}).token;
    EXPECT_GT(work.CompareTo(study), 0);
    EXPECT_LT(study.CompareTo(work), 0);
    EXPECT_EQ(work.CompareTo(work), 0);
}

// A running recipe's countdown on the token: the ring fills from a sliver,
// the time reads as the string table writes it, and ring and time take
// the colour of the ending the recipe leads to, pulsing in the last seconds.
TEST_F(SituationTokenSceneTest, TheCountdownFollowsTheClockInTheEndingsColour) {
    SituationToken& token = Running("work", "toil");
    EXPECT_TRUE(Shows(token, "Countdown"));
    EXPECT_NEAR(token.countdownBar->FillAmount(), SituationToken::RingSliver, 1e-4f);

    struct Moment {
        float elapsed;
        float ring;
    };
    float elapsed = 0;
    for (const Moment moment :
         {Moment{15, 0.5f}, Moment{20, 0.055f + 0.89f * 2 / 3}, Moment{25.5f, 0.055f + 0.89f * 0.85f}}) {
        table.Advance(moment.elapsed - elapsed);
        elapsed = moment.elapsed;
        const float left = 30 - moment.elapsed;
        SCOPED_TRACE(left);
        EXPECT_NEAR(token.countdownBar->FillAmount(), moment.ring, 1e-3f);
        EXPECT_EQ(token.countdownText->GetText(), TimeStrings::MakeTimeString(left));
        const fw::Colour expected = UIStyle::GetColorForCountdownBar(EndingFlavour::Grand, left);
        EXPECT_EQ(token.countdownBar->GetColour(), expected);
        EXPECT_EQ(token.countdownText->GetColour(), expected);
    }
    EXPECT_EQ(UIStyle::GetColorForCountdownBar(EndingFlavour::Grand, 10), UIStyle::warmWhite);
    EXPECT_NE(token.countdownText->GetColour(), UIStyle::warmWhite);
}

TEST_F(SituationTokenSceneTest, TheRingSpansFromASliverToAFullRingWithoutNaN) {
    SituationToken& token = *table.Add("study", {0, 0}).token;
    struct Case {
        float duration, remaining, ring;
    };
    for (const Case& shown :
         {Case{30, 30, 0.055f}, Case{30, 15, 0.5f}, Case{30, 45, 0.055f},
          Case{30, 0.01f, 0.055f + 0.89f * (1 - 0.01f / 30)}, Case{0, 3, 0.945f}, Case{-1, 3, 0.945f}}) {
        SCOPED_TRACE(testing::Message() << shown.duration << " " << shown.remaining);
        token.DisplayTimeRemaining(shown.duration, shown.remaining, EndingFlavour::None);
        EXPECT_TRUE(Shows(token, "Countdown"));
        EXPECT_FALSE(std::isnan(token.countdownBar->FillAmount()));
        EXPECT_NEAR(token.countdownBar->FillAmount(), shown.ring, 1e-4f);
    }
    token.DisplayTimeRemaining(30, 0, EndingFlavour::None);
    EXPECT_FALSE(Shows(token, "Countdown"));
}

TEST_F(SituationTokenSceneTest, ARecipeWithNoWarmupCompletesInItsFirstStepWithoutANaNRing) {
    auto& work = table.Add("work", {0, 0}, SituationState::FreshlyStarted, "blink");
    table.Advance(0);
    table.Advance(0);
    EXPECT_EQ(work.controller->SituationClock().State(), SituationState::Complete);
    EXPECT_FALSE(Shows(*work.token, "Countdown"));
    EXPECT_FALSE(std::isnan(work.token->countdownBar->FillAmount()));
    EXPECT_TRUE(Shows(*work.token, "CompletionBadge"));
}

// The countdown's motes start as it shows and stop as it hides, once each.
TEST_F(SituationTokenSceneTest, TheMotesRunWhileTheCountdownShows) {
    SituationToken& token = *table.Add("study", {0, 0}).token;
    fw::Particles& motes = *token.particles.front();
    EXPECT_FALSE(motes.IsEmitting());
    token.DisplayTimeRemaining(10, 9, EndingFlavour::None);
    EXPECT_TRUE(motes.IsEmitting());
    token.DisplayTimeRemaining(10, 8, EndingFlavour::None);
    EXPECT_TRUE(motes.IsEmitting());
    token.DisplayTimeRemaining(10, 0, EndingFlavour::None);
    EXPECT_FALSE(motes.IsEmitting());
}

TEST_F(SituationTokenSceneTest, TheMiniSlotShowsTheCardInTheOngoingSlot) {
    auto& work = table.Add("work", {0, 0}, SituationState::FreshlyStarted, "toil");
    table.Advance(0);
    SituationToken& token = *work.token;
    ASSERT_TRUE(Shows(token, "OngoingSlot"));
    EXPECT_FALSE(Shows(token, "OngoingSlot/Greedy"));
    EXPECT_EQ(token.ongoingSlotArtImage->GetColour(), fw::Colour::Black());

    ElementStackToken& ash = table.table.Place("ash", 1, {300, 0});
    work.window->GetOngoingSlots().front()->AcceptStack(ash.SharedStack(),
                                                        Context(Context::ActionSource::PlayerDrag));
    work.controller->OngoingSlotsOrStorageUpdated();
    EXPECT_EQ(token.ongoingSlotArtImage->GetSprite(), ResourcesManager::GetSpriteForElement(ash.Icon()));
    EXPECT_EQ(token.ongoingSlotArtImage->GetColour(), fw::Colour::White());

    // The recipe's end takes the circle away.
    RunOut(31);
    EXPECT_FALSE(Shows(token, "OngoingSlot"));
}

// A recipe naming two ongoing slots shows its first (greedy here) and runs on.
TEST_F(SituationTokenSceneTest, TwoOngoingSlotsShowTheFirst) {
    SituationToken& token = *table.Add("study", {0, 0}).token;
    token.DisplayMiniSlot(table.table.compendium->GetRecipeById("crave")->SlotSpecifications);
    EXPECT_TRUE(Shows(token, "OngoingSlot"));
    EXPECT_TRUE(Shows(token, "OngoingSlot/Greedy"));
    token.DisplayMiniSlot({});
    EXPECT_FALSE(Shows(token, "OngoingSlot"));
}

// The appear effect and its sound wait until the token has completed once.
TEST_F(SituationTokenSceneTest, TheOngoingSlotAppearsQuietlyOnTheFirstRecipe) {
    SituationToken& token = *table.Add("study", {0, 0}).token;
    const std::vector<std::shared_ptr<SlotSpecification>> slots{
        std::make_shared<SlotSpecification>("helper")};
    token.DisplayMiniSlot(slots);
    EXPECT_FALSE(token.ongoingSlotAppearFX->IsEmitting());
    EXPECT_THAT(table.table.sounds->played,
                ::testing::Not(::testing::Contains("SituationTokenShowOngoingSlot")));
    token.DisplayComplete();
    token.DisplayMiniSlot(slots);
    EXPECT_TRUE(token.ongoingSlotAppearFX->IsEmitting());
    EXPECT_THAT(table.table.sounds->played, ::testing::Contains("SituationTokenShowOngoingSlot"));
}

TEST_F(SituationTokenSceneTest, TheResultsBadgeCountsTheResults) {
    auto& errand = table.Add("errand", {0, 0}, SituationState::FreshlyStarted, "errand");
    table.Advance(0);
    RunOut(3);
    SituationToken& token = *errand.token;
    ASSERT_EQ(errand.controller->SituationClock().State(), SituationState::Complete);
    EXPECT_TRUE(Shows(token, "CompletionBadge"));
    EXPECT_EQ(token.completionText->GetText(), "3");
    EXPECT_TRUE(Shows(token, "CompletionBadge/Count"));
    EXPECT_TRUE(Shows(token, "DumpButton"));

    struct Case {
        int count;
        bool badge, number, dump;
    };
    for (const Case& shown :
         {Case{0, true, false, true}, Case{-1, false, false, false}, Case{7, true, true, true}}) {
        SCOPED_TRACE(shown.count);
        token.SetCompletionCount(shown.count);
        EXPECT_EQ(Shows(token, "CompletionBadge"), shown.badge);
        EXPECT_EQ(Shows(token, "CompletionBadge/Count"), shown.number);
        EXPECT_EQ(Shows(token, "DumpButton"), shown.dump);
    }
    // A lasting verb has no dump button: its window collects.
    SituationToken& study = *table.Add("study", {300, 0}).token;
    study.SetCompletionCount(2);
    EXPECT_TRUE(Shows(study, "CompletionBadge"));
    EXPECT_FALSE(Shows(study, "DumpButton"));
}

TEST_F(SituationTokenSceneTest, ATransientVerbsDumpButtonCollectsAndRetiresItOnce) {
    auto window = std::make_shared<CollectingWindow>(table.table.compendium,
                                                     &table.table.Table().GetElementStacksManager());
    auto& errand = table.Add("errand", {0, 0}, SituationState::FreshlyStarted, "errand", window);
    table.Advance(0);
    RunOut(3);
    driver.Frame();
    ASSERT_TRUE(Shows(*errand.token, "DumpButton"));

    driver.Tap(Part(*errand.token, "DumpButton"), Pointer::Finger());
    EXPECT_TRUE(errand.controller->IsRetired());
    EXPECT_EQ(window->retireCalls, 1);
    EXPECT_FALSE(errand.controller->IsOpen);
    EXPECT_THAT(VanishEffects(), ::testing::SizeIs(1));
    int coins = 0;
    for (const auto& stack : table.table.Table().GetElementStacksManager().GetStacks())
        if (stack->EntityId() == "coin")
            coins += stack->Quantity();
    EXPECT_EQ(coins, 3);
    driver.Frame();
    EXPECT_EQ(driver.Verb("errand"), nullptr);
}

TEST_F(SituationTokenSceneTest, RetiringLeavesAVanishWhereTheTokenWas) {
    auto& study = table.Add("study", {240, -120});
    driver.Frame();
    const fw::Vec3 where = study.token->RectTransform().WorldPosition();
    study.controller->Retire();
    ASSERT_THAT(VanishEffects(), ::testing::SizeIs(1));
    EXPECT_EQ(VanishEffects().front()->Get<fw::UiRect>()->WorldPosition(), where);
    EXPECT_FALSE(study.token->Retire());
    driver.Frames(60);
    EXPECT_THAT(VanishEffects(), ::testing::IsEmpty());
    EXPECT_EQ(driver.Verb("study"), nullptr);
}

// A card dragged over a closed token lights it when its situation would
// take the card; let go there, one card goes into the primary slot and the
// window opens, and a card the slot refuses goes back where it lay.
TEST_F(SituationTokenSceneTest, ACardDroppedOnAClosedTokenGoesIntoItsSlot) {
    auto& work = table.Add("work", {250, 0});
    struct Case {
        std::string element;
        bool taken;
    };
    for (const Case& drop : {Case{"coin", false}, Case{"ash", true}}) {
        SCOPED_TRACE(drop.element);
        ElementStackToken& card = table.table.Place(drop.element, 2, {-250, 0});
        driver.Frame();
        driver.DragAndHold(&card.Owner(), &work.token->Owner(), Pointer::Finger());
        driver.Frames(20);
        EXPECT_EQ(Shows(*work.token, "Glow"), drop.taken);
        driver.Release(Pointer::Finger());
        driver.Frames(20);
        EXPECT_FALSE(Shows(*work.token, "Glow"));
        EXPECT_EQ(work.controller->IsOpen, drop.taken);
        EXPECT_EQ(work.controller->GetStartingStacks().size(), drop.taken ? 1u : 0u);
        ASSERT_THAT(table.table.CardsOnTable(drop.element), ::testing::SizeIs(1));
        EXPECT_EQ(table.table.CardsOnTable(drop.element).front()->Quantity(), drop.taken ? 1 : 2);
    }
}

// A verb token let go where nobody takes it goes back where it was picked
// up; dropped on another verb token, it lies there and that one moves aside.
TEST_F(SituationTokenSceneTest, ADraggedVerbTokenNobodyKeepsGoesBack) {
    auto& work = table.Add("work", {-200, 100});
    auto& study = table.Add("study", {200, -100});
    driver.Frame();
    driver.DragAndHold(&work.token->Owner(),
                       driver.ScreenPoint(work.token->Owner())->operator+(fw::Vec2{150, 40}),
                       Pointer::Finger());
    EXPECT_EQ(DraggableToken::itemBeingDragged.Get(), work.token);
    driver.Cancel(Pointer::Finger());
    driver.Frame();
    EXPECT_FALSE(DraggableToken::itemBeingDragged);
    EXPECT_EQ(work.token->Owner().Parent(), &table.table.Table().Owner());
    EXPECT_EQ(work.token->RectTransform().AnchoredPosition(), (fw::Vec2{-200, 100}));
    EXPECT_FALSE(work.controller->IsOpen);

    driver.Drag(&work.token->Owner(), &study.token->Owner(), Pointer::Finger());
    driver.AdvanceGameTime(0.3);
    EXPECT_NE(work.token->RectTransform().AnchoredPosition(), (fw::Vec2{-200, 100}));
    EXPECT_NE(study.token->RectTransform().AnchoredPosition(), (fw::Vec2{200, -100}));

    // Let go on the bare table, it stays there.
    driver.Drag(&work.token->Owner(), driver.ScreenPoint(work.token->Owner())->operator+(fw::Vec2{0, -120}),
                Pointer::Finger());
    driver.Frame();
    EXPECT_NE(work.token->RectTransform().AnchoredPosition(), (fw::Vec2{-200, 100}));
    EXPECT_EQ(work.token->Owner().Parent(), &table.table.Table().Owner());
}

// The still picture of body and art is composed once; a running countdown
// beside it never composes it again.
TEST_F(SituationTokenSceneTest, ARunningCountdownLeavesTheArtsPictureAlone) {
    SituationToken& token = Running("work", "toil");
    driver.Frame();
    auto* face = Part(token, "Token")->Get<fw::ComposedGroup>();
    ASSERT_NE(face, nullptr);
    const int composed = face->Compositions();
    EXPECT_GE(composed, 1);
    for (int beat = 0; beat < 10; ++beat) {
        table.Advance(0.3f);
        driver.Frame();
    }
    EXPECT_EQ(face->Compositions(), composed);
}

TEST_F(SituationTokenSceneTest, AVerbsArtShowsOnItsTokenAndARecipeMayOverrideIt) {
    SituationToken& work = *table.Add("work", {0, 0}).token;
    EXPECT_EQ(work.artwork->GetSprite(), ResourcesManager::GetSpriteForVerbLarge("work"));
    work.DisplayOverrideIcon("dream");
    EXPECT_EQ(work.artwork->GetSprite(), ResourcesManager::GetSpriteForVerbLarge("dream"));
    EXPECT_FALSE(work.CanAnimate());

    // A verb with frames plays them over 0.8 s and ends on its own art.
    const auto frame = fw::Sprite::Circle();
    work.frames = {frame, frame, frame, frame};
    ASSERT_TRUE(work.CanAnimate());
    work.StartArtAnimation();
    driver.Frames(10);
    EXPECT_EQ(work.artwork->OverrideSprite(), frame);
    driver.Frames(50);
    EXPECT_EQ(work.artwork->OverrideSprite(), nullptr);
}

// Over a tenth of a second the time's digits change but not its width, so
// a centred time does not shift from side to side.
class SituationTokenTimeSceneTest : public ::testing::TestWithParam<std::string> {
protected:
    test::SceneDriver driver;
    test::SituationsOnTable table{TokenContent(), GetParam()};
};

TEST_P(SituationTokenTimeSceneTest, TheTimeKeepsItsWidthAsItsDigitsChange) {
    SituationToken& token = *table.Add("study", {0, 0}).token;
    driver.Frame();
    std::vector<float> widths;
    for (const float left : {18.8f, 11.1f, 10.0f, 17.4f}) {
        token.DisplayTimeRemaining(30, left, EndingFlavour::None);
        widths.push_back(token.countdownText->Layout().size.x);
    }
    // The Chinese face's Latin digits are proportional: until text can be
    // set with fixed-width digits, its time may shift by a pixel.
    const float slack = GetParam() == "zh-hans" ? 1.0f : 0.0f;
    EXPECT_THAT(widths, ::testing::Each(::testing::FloatNear(widths.front(), slack + 1e-4f)));
    EXPECT_GT(widths.front(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cultures, SituationTokenTimeSceneTest, ::testing::Values("en", "ru", "zh-hans"),
                         [](const auto& testInfo) {
                             std::string culture = testInfo.param;
                             std::erase(culture, '-');
                             return culture;
                         });

} // namespace
} // namespace kestal
