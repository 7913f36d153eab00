#include "content/compendium/Compendium.h"
#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/language/TimeStrings.h"
#include "content/model/CreatedVerb.h"
#include "content/model/MetaInfo.h"
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/Heart.h"
#include "engine/SituationController.h"
#include "engine/SituationCreationCommand.h"
#include "engine/TableServices.h"
#include "framework/Blueprints.h"
#include "framework/Display.h"
#include "framework/Files.h"
#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "saves/GameDataExporter.h"
#include "saves/GameDataImporter.h"
#include "saves/GameSaveManager.h"
#include "seams/ISituationFactory.h"
#include "situations/InterfacePieces.h"
#include "situations/notes/PaginatedText.h"
#include "situations/notifier/NotifierTemplate.h"
#include "situations/results/SituationResults.h"
#include "situations/results/SituationResultsPositioning.h"
#include "situations/slots/OngoingSlotManager.h"
#include "situations/slots/RecipeSlot.h"
#include "situations/slots/SlotsTemplate.h"
#include "situations/slots/StartingSlotsManager.h"
#include "situations/statusbar/StatusBarTemplate.h"
#include "situations/token/SituationToken.h"
#include "situations/token/SituationTokenTemplate.h"
#include "situations/window/SituationWindow.h"
#include "situations/window/SituationWindowPositioner.h"
#include "situations/window/SituationWindowTemplate.h"
#include "tabletop/PrefabFactory.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tabletop/effects/TokenEffectTemplates.h"
#include "tabletop/tokens/DraggableToken.h"
#include "tests/situations/InterfaceSceneTest.h"
#include "tests/support/CardTable.h"
#include "tests/support/ScriptedDice.h"
#include "viewkit/CanvasGroupFader.h"
#include "viewkit/GraphicFader.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <thread>

namespace kestal {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using Pointer = test::SceneDriver::Pointer;

// A situation of the shipped "work" verb on the table, with its window on
// the interface canvas: the real window template, and stand-ins for the
// slot bodies the window hosts.
class SituationWindowSceneTest : public test::InterfaceSceneTest {
protected:
    explicit SituationWindowSceneTest(const std::string& culture = "en")
        : table(ShippedContent(culture), culture) {
        UseCulture(culture);
        Registry().Register<ICompendium>(table.compendium);
        Registry().Register<Character>(character);
        SituationTokenTemplate::Register();
        TokenEffectTemplates::Register();
        SlotsTemplate::Register();
        SituationWindowTemplate::Register();
        // The interface over the table, as the game scene stacks them.
        MakeCanvas();
        Picture("Dim", *canvas, Placement::Filling(), fw::Colour::FromBytes(8, 10, 12, 90));
    }
    ~SituationWindowSceneTest() override {
        if (situation) {
            situation->Retire();
        }
    }

    // The situation and its window, as the situation builder makes them.
    void MakeSituation(std::shared_ptr<IVerb> verb = nullptr) {
        verb = verb ? verb : table.compendium->GetVerbById("work");
        Make(SituationCreationCommand(verb, nullptr, SituationState::Unstarted));
        driver.Frame();
    }
    std::shared_ptr<SituationController> Make(const SituationCreationCommand& command) {
        const std::shared_ptr<IVerb> verb = command.GetBasicOrCreatedVerb();
        token = PrefabFactory::CreateToken<SituationToken>(table.Table().Owner());
        token->RectTransform().SetAnchoredPosition(TokenPlace);
        token->lastTablePos = TokenPlace;
        fw::GameObject* object = fw::Blueprints::Spawn(SituationWindow::TemplateName, canvas);
        object->SetActive(false);
        window = object->Get<SituationWindow>();
        situation = std::make_shared<SituationController>(services);
        situation->Initialise(command, token->Shared(),
                              std::static_pointer_cast<SituationWindow>(window->shared_from_this()), *heart);
        return situation;
    }

    // A new card of the element in the starting slot, as a drop puts it.
    ElementStackToken& Slot(const std::string& elementId) {
        ElementStackToken& card = table.Place(elementId, 1, {0, -250});
        window->GetPrimarySlot()->AcceptStack(card.SharedStack(), Context(Context::ActionSource::PlayerDrag));
        return card;
    }
    void Open() {
        situation->OpenWindow();
        driver.Frames(40);
    }
    // Game time passing for the situations, in coarse beats.
    void Run(float seconds) {
        for (float done = 0; done < seconds; done += 5) {
            heart->AdvanceTime(std::min(5.0f, seconds - done));
        }
        driver.Frame();
    }

    std::string Countdown() const { return window->ongoing->countdownText->GetText(); }
    std::string Page() const { return window->PaginatedNotes->Text()->GetText(); }
    std::string StartLabel() const { return window->startButtonText->GetText(); }
    bool Shown(const fw::Ref<fw::GameObject>& part) const { return part->IsActiveInHierarchy(); }
    bool StartShown() const { return window->startButton->Owner().IsActiveInHierarchy(); }
    bool StartWorks() const { return window->startButton->Interactable(); }
    long Played(const std::string& sound) const { return std::ranges::count(table.sounds->played, sound); }
    float Alpha() const { return window->Owner().Get<fw::CanvasGroup>()->Alpha(); }
    // The bodies shown, as "starting", "ongoing" or "results".
    std::string Body() const {
        std::string shown;
        for (const auto& [name, body] : {std::pair{"starting", &window->startingSlots->Owner()},
                                         std::pair{"ongoing", &window->ongoing->Owner()},
                                         std::pair{"results", window->resultsBody.Get()}}) {
            if (body->IsActiveSelf()) {
                shown += shown.empty() ? name : std::string("+") + name;
            }
        }
        return shown;
    }

    test::CardTable table;
    std::shared_ptr<Character> character =
        std::make_shared<Character>(table.compendium->GetAllLegacies().front());
    test::ScriptedDice dice;
    TableServices services{table.compendium.get(),      character.get(),        &dice,
                           table.tabletopManager.get(), table.situations.get(), table.stackManagers.get(),
                           table.notifier.get()};
    std::shared_ptr<Heart> heart = std::make_shared<Heart>(services);
    std::shared_ptr<SituationController> situation;
    static constexpr fw::Vec2 TokenPlace{-420, 160};
    SituationToken* token = nullptr;
    SituationWindow* window = nullptr;
};

TEST_F(SituationWindowSceneTest, OpensAndClosesWithItsFadesAndSendsLeftCardsBack) {
    MakeSituation();
    EXPECT_EQ(window->Owner().Name(), "Window_work");
    EXPECT_FALSE(window->IsOpen());

    situation->OpenWindow();
    EXPECT_EQ(Played("SituationWindowShow"), 1);
    driver.Frames(29, 0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(window->Title(), table.compendium->GetVerbById("work")->Label());
    EXPECT_EQ(Page(), table.compendium->GetVerbById("work")->Description());
    EXPECT_EQ(Body(), "starting");
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(StartWorks());
    EXPECT_EQ(StartLabel(), LanguageTable::GetOrEmpty("VERB_START_MOBILE"));

    ElementStackToken& health = Slot("health");
    driver.Tap("Window_work/Close", Pointer::Finger());
    EXPECT_FALSE(situation->IsOpen);
    EXPECT_EQ(Played("SituationWindowHide"), 1);
    driver.Frames(16, 0.25);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_THAT(table.CardsOnTable("health"), Contains(&health));
    EXPECT_THAT(window->GetStartingStacks(), IsEmpty());
    // Faded out, it no longer stands between the finger and the table.
    const fw::GameObject* under = driver.ObjectAt(fw::Vec2{640, 360});
    EXPECT_TRUE(under == nullptr || !under->IsChildOf(window->Owner()));
}

// A window with no fade-in still opens.
TEST_F(SituationWindowSceneTest, AnInstantShowSwitchesTheWindowOn) {
    MakeSituation();
    window->canvasGroupFader->durationTurnOn = 0;
    situation->OpenWindow();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

// The token toggles on the situation's own flag, so a second tap during
// the fade-out opens the window again instead of closing it twice.
// The round a player makes by finger: the token opens the window, a card
// dragged from the table goes into the slot, Begin starts the recipe, time
// runs it, and Collect All puts its results on the table.
TEST_F(SituationWindowSceneTest, APlayerRunsARecipeByHandFromTheTokenToTheCollect) {
    MakeSituation();
    ElementStackToken& health = table.Place("health", 1, {-420, -150});
    driver.Frame();
    driver.Tap("Verb_work", Pointer::Finger());
    driver.Frames(40);
    ASSERT_TRUE(window->IsOpen());

    driver.Drag(&health.Owner(), &window->startingSlots->PrimarySlot()->Owner(), Pointer::Finger());
    driver.Frames(30);
    ASSERT_THAT(window->GetStartingStacks(), SizeIs(1));
    EXPECT_TRUE(StartWorks());
    driver.Tap("Window_work/StartButton", Pointer::Finger());
    driver.Frame();
    EXPECT_EQ(Body(), "ongoing");

    Run(45);
    driver.Frames(30);
    ASSERT_EQ(Body(), "results");
    const ElementStacks output = window->GetOutputStacks();
    ASSERT_THAT(output, Not(IsEmpty()));
    driver.Tap("Window_work/Results/CollectButton", Pointer::Finger());
    driver.Frames(30);
    for (const auto& stack : output) {
        EXPECT_THAT(table.CardsOnTable(stack->EntityId()), Not(IsEmpty())) << stack->EntityId();
    }
    EXPECT_EQ(Played("SituationCollectAll"), 1);
    EXPECT_EQ(Body(), "starting");
    EXPECT_TRUE(situation->IsUnstarted());
}

TEST_F(SituationWindowSceneTest, OpeningDuringTheFadeOutKeepsTheWindowOpen) {
    MakeSituation();
    Open();
    situation->CloseWindow(false);
    driver.Frames(5);
    situation->OpenWindow();
    driver.Frames(60);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // Still open while fading, so the reopening is not a second opening.
    EXPECT_EQ(Played("SituationWindowShow"), 1);
}

TEST_F(SituationWindowSceneTest, TextsAndTheStartButtonFollowWhatTheCardsWouldStart) {
    MakeSituation();
    Open();
    const std::string hint = LanguageTable::GetOrEmpty("UI_HINT");
    struct Case {
        const char* card;
        std::string title;
        std::string page;
        bool startWorks;
    };
    const auto recipe = [&](const char* id) { return table.compendium->GetRecipeById(id); };
    const auto& verb = *table.compendium->GetVerbById("work");
    for (const Case& slotted :
         {Case{"health", recipe("work_haul")->Label, recipe("work_haul")->StartDescription, true},
          Case{"fatigue", hint + " " + recipe("work_hint_fatigue")->Label,
               "<i>" + recipe("work_hint_fatigue")->StartDescription + "</i>", false},
          Case{"funds", verb.Label(), verb.Description(), false}}) {
        SCOPED_TRACE(slotted.card);
        const long available = Played("SituationAvailable");
        ElementStackToken& card = Slot(slotted.card);
        driver.Frames(60);
        EXPECT_EQ(window->Title(), slotted.title);
        EXPECT_EQ(Page(), slotted.page);
        EXPECT_EQ(StartWorks(), slotted.startWorks);
        EXPECT_EQ(StartLabel(), LanguageTable::GetOrEmpty("VERB_START_MOBILE"));
        EXPECT_EQ(Played("SituationAvailable") - available,
                  slotted.startWorks || slotted.card == std::string("fatigue"));
        card.ReturnToTabletop(Context(Context::ActionSource::PlayerDrag));
    }
    // A found recipe sets the running countdown ahead of its start.
    Slot("health");
    EXPECT_EQ(Countdown(), TimeStrings::MakeTimeString(30));
}

TEST_F(SituationWindowSceneTest, StartingStoresTheCardsAndShowsTheRunningRecipe) {
    MakeSituation();
    Open();
    ElementStackToken& health = Slot("health");
    driver.Tap("Window_work/StartButton", Pointer::Finger());
    driver.Frame();

    EXPECT_EQ(Body(), "ongoing");
    EXPECT_TRUE(StartShown());
    EXPECT_FALSE(StartWorks());
    EXPECT_EQ(StartLabel(), LanguageTable::GetOrEmpty("VERB_RUNNING"));
    ASSERT_THAT(window->GetStoredStacks(), SizeIs(1));
    EXPECT_EQ(window->GetStoredStacks().front().get(), static_cast<IElementStack*>(&health));
    EXPECT_FALSE(health.IsFront());
    EXPECT_THAT(window->GetStartingStacks(), IsEmpty());
    EXPECT_EQ(Countdown(), TimeStrings::MakeTimeString(30));

    Run(15);
    EXPECT_EQ(Countdown(), TimeStrings::MakeTimeString(15));
    EXPECT_NEAR(window->ongoing->countdownBar->FillAmount(), 0.5f, 0.01f);
    // Closing a running window leaves its stored cards where they are.
    situation->CloseWindow(true);
    EXPECT_THAT(window->GetStoredStacks(), SizeIs(1));
}

TEST_F(SituationWindowSceneTest, ACompletedRecipeShowsItsResultsAndOnlyTheCollectAction) {
    MakeSituation();
    Open();
    Slot("health");
    window->HandleStartButton();
    Run(45);
    driver.Frames(60);

    EXPECT_EQ(Body(), "results");
    EXPECT_FALSE(StartShown());
    EXPECT_EQ(window->dumpResultsButtonText->GetText(), LanguageTable::GetOrEmpty("VERB_COLLECT_MOBILE"));
    const ElementStacks output = window->GetOutputStacks();
    ASSERT_THAT(output, Not(IsEmpty()));
    for (const auto& stack : output) {
        const bool fresh = stack->StackSource()->SourceType == SourceType::Fresh;
        EXPECT_EQ(stack->IsFront(), !fresh) << stack->EntityId();
        // Face down, it glows to be turned, not in the pink of a place to drop.
        auto& card = dynamic_cast<ElementStackToken&>(*stack);
        EXPECT_EQ(card.IsGlowing(), fresh) << stack->EntityId();
        if (fresh) {
            EXPECT_EQ(card.glowImage->currentColor, SituationResultsPositioning::FaceDownGlow);
        }
    }
    EXPECT_EQ(window->GetNotes().back()->Description(),
              table.compendium->GetRecipeById("work_haul")->Description);
    EXPECT_EQ(Page(), table.compendium->GetRecipeById("work_haul")->Description);
}

TEST_F(SituationWindowSceneTest, CollectingPutsEveryResultOnTheTableOpenOrClosed) {
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        MakeSituation();
        Open();
        Slot("health");
        window->HandleStartButton();
        // Closed, the recipe still makes its cards in the window's storage.
        if (!open) {
            situation->CloseWindow(true);
        }
        Run(45);
        const ElementStacks output = window->GetOutputStacks();
        ASSERT_THAT(output, Not(IsEmpty()));
        // A result the player is still holding leaves the hand for the table.
        if (open) {
            driver.DragAndHold(&dynamic_cast<ElementStackToken&>(*output.front()).Owner(), fw::Vec2{640, 120},
                               Pointer::Finger());
            ASSERT_TRUE(DraggableToken::itemBeingDragged);
        }
        situation->DumpAllResults();
        driver.Release(Pointer::Finger());
        driver.Frame();

        EXPECT_THAT(window->GetOutputStacks(), IsEmpty());
        // (A card may join a stack of its kind already on the table.)
        for (const auto& stack : output) {
            EXPECT_THAT(table.CardsOnTable(stack->EntityId()), Not(IsEmpty())) << stack->EntityId();
        }
        EXPECT_FALSE(DraggableToken::itemBeingDragged);
        EXPECT_EQ(Played("SituationCollectAll"), open ? 1 : 2);
        EXPECT_EQ(Body(), "starting");
        EXPECT_TRUE(situation->IsUnstarted());
        situation->Retire();
        situation.reset();
    }
}

TEST_F(SituationWindowSceneTest, TakingTheLastResultByHandResetsTheOpenWindow) {
    MakeSituation();
    Open();
    Slot("health");
    window->HandleStartButton();
    Run(45);
    for (const auto& stack : window->GetOutputStacks()) {
        EXPECT_EQ(Body(), "results");
        dynamic_cast<ElementStackToken&>(*stack).ReturnToTabletop(Context(Context::ActionSource::PlayerDrag));
    }
    EXPECT_EQ(Body(), "starting");
    EXPECT_EQ(window->Title(), table.compendium->GetVerbById("work")->Label());
}

TEST_F(SituationWindowSceneTest, CollectingNothingStillResets) {
    MakeSituation();
    Open();
    window->SetComplete();
    EXPECT_EQ(window->dumpResultsButtonText->GetText(), LanguageTable::GetOrEmpty("VERB_ACCEPT_MOBILE"));
    driver.Tap("Window_work/Results/CollectButton", Pointer::Finger());
    EXPECT_EQ(Played("UIButtonClick"), 1);
    EXPECT_EQ(Body(), "starting");
}

// A transient verb's collect retires its situation: the window goes once,
// and the second reset finds a retired situation.
TEST_F(SituationWindowSceneTest, ATransientVerbsCollectRetiresItsWindowOnce) {
    MakeSituation(std::make_shared<CreatedVerb>("work", "A Second Shift", "The foreman waves you over."));
    Open();
    Slot("health");
    window->HandleStartButton();
    Run(45);
    ASSERT_EQ(Body(), "results");
    const int cards = static_cast<int>(window->GetOutputStacks().size());
    window->DumpAllResultingCardsToDesktop();
    driver.Frame();
    EXPECT_TRUE(situation->IsRetired());
    EXPECT_EQ(driver.Window("work"), nullptr);
    EXPECT_EQ(Played("SituationCollectAll"), cards > 0 ? 1 : 0);
    situation.reset();
}

TEST_F(SituationWindowSceneTest, DumpsFollowTheClock) {
    MakeSituation();
    Open();
    ElementStackToken& health = Slot("health");
    window->DumpAllOngoingCardsToDesktop();
    EXPECT_THAT(window->GetStartingStacks(), SizeIs(1));
    window->DumpAllStartingCardsToDesktop();
    EXPECT_THAT(table.CardsOnTable("health"), Contains(&health));

    Slot("health");
    window->HandleStartButton();
    window->DumpAllStartingCardsToDesktop();
    EXPECT_THAT(window->GetStoredStacks(), SizeIs(1));
}

// While a recipe runs, the player takes back what its slot holds, but not
// what a greedy slot took.
TEST_F(SituationWindowSceneTest, DumpingARunningRecipeLeavesTheGreedySlotsCard) {
    const auto& hungry = *table.compendium->GetRecipeById("tide_turn");
    ASSERT_TRUE(hungry.SlotSpecifications.front()->Greedy);
    for (const bool greedy : {true, false}) {
        SCOPED_TRACE(greedy);
        auto recipe = std::make_shared<Recipe>(hungry);
        auto slot = std::make_shared<SlotSpecification>(*hungry.SlotSpecifications.front());
        slot->Greedy = greedy;
        recipe->SlotSpecifications = {slot};
        Make(SituationCreationCommand(table.compendium->GetVerbById("work"), recipe,
                                      SituationState::FreshlyStarted));
        Open();
        ElementStackToken& funds = table.Place("funds", 1, {0, -250});
        ASSERT_THAT(window->GetOngoingSlots(), SizeIs(1));
        window->GetOngoingSlots().front()->AcceptStack(funds.SharedStack(),
                                                       Context(Context::ActionSource::PlayerDrag));
        window->DumpAllOngoingCardsToDesktop();
        EXPECT_EQ(window->GetOngoingStacks().size(), greedy ? 1u : 0u);
        EXPECT_EQ(table.CardsOnTable("funds").size(), greedy ? 0u : 1u);
        situation->Retire();
        situation.reset();
    }
}

TEST_F(SituationWindowSceneTest, OnlyTheShownBodysSlotsLightForADraggedCard) {
    MakeSituation();
    Open();
    ElementStackToken& health = table.Place("health", 1, {0, -250});
    ElementStackToken& funds = table.Place("funds", 1, {100, -250});
    situation->ShowDestinationsForStack(health, true);
    EXPECT_TRUE(window->startingSlots->PrimarySlot()->LastGlowState());
    situation->ShowDestinationsForStack(health, false);
    EXPECT_FALSE(window->startingSlots->PrimarySlot()->LastGlowState());
    situation->ShowDestinationsForStack(funds, true);
    EXPECT_FALSE(window->startingSlots->PrimarySlot()->LastGlowState());

    Slot("health");
    window->HandleStartButton();
    situation->ShowDestinationsForStack(health, true);
    EXPECT_FALSE(window->startingSlots->PrimarySlot()->LastGlowState());
}

TEST_F(SituationWindowSceneTest, OnlyTheNarrowSizeSetsTheHeight) {
    MakeSituation();
    auto& rect = *window->Owner().Get<fw::UiRect>();
    rect.SetSizeWithCurrentAnchors(fw::UiRect::Axis::Vertical, 900);
    window->SetWindowSize(true);
    EXPECT_FLOAT_EQ(rect.Size().y, 900);
    EXPECT_TRUE(window->WindowIsWide());
    window->SetWindowSize(false);
    EXPECT_FLOAT_EQ(rect.Size().y, SituationWindow::NarrowHeight);
    EXPECT_FALSE(window->WindowIsWide());
}

// Dragged partly off the screen, the window comes back inside the safe
// area when the finger lifts, so its frame and close control stay in reach.
TEST_F(SituationWindowSceneTest, AWindowDraggedOffTheScreenComesBackInside) {
    MakeSituation();
    Open();
    const auto grip = [&] {
        const fw::Rect frame = *driver.ScreenRect(window->Owner());
        return fw::Vec2{frame.x + 8, frame.y + 8};
    };
    for (const fw::Vec2 to : {fw::Vec2{-200, 900}, fw::Vec2{1500, -300}}) {
        SCOPED_TRACE(to.x);
        driver.Drag(grip(), to, Pointer::Finger());
        driver.Frame();
        const fw::Rect frame = *driver.ScreenRect(window->Owner());
        EXPECT_GE(frame.x, -0.5f);
        EXPECT_GE(frame.y, -0.5f);
        EXPECT_LE(frame.x + frame.width, static_cast<float>(driver.Screen().width) + 0.5f);
        EXPECT_LE(frame.y + frame.height, static_cast<float>(driver.Screen().height) + 0.5f);
        // The window catches the pointer again once the drag is over.
        EXPECT_TRUE(window->Owner().Get<fw::CanvasGroup>()->blocksRaycasts);
    }
}

// Opened by its token, the window stands beside it on the side with room
// for it, level with it when the token is in the band between the toasts
// and the status bar; opened at a saved place it keeps its place across
// (a window as tall as the band has no room to keep its height). Either way
// it ends inside the safe area, cut-out and smaller screen included.
TEST_F(SituationWindowSceneTest, AWindowOpensBesideItsTokenOrAtItsSavedPlaceInsideTheSafeArea) {
    MakeSituation();
    const float width = static_cast<float>(driver.Screen().width);
    const float height = static_cast<float>(driver.Screen().height);
    struct Case {
        const char* name;
        fw::Vec2 token;
        fw::SafeArea safe;
        enum { Right, Left, Anywhere } side;
        bool level;
    };
    const fw::SafeArea whole{0, 0, driver.Screen().width, driver.Screen().height};
    const fw::SafeArea cutOut{120, 0, driver.Screen().width - 120, driver.Screen().height};
    for (const Case& c : {Case{"left", {200, 360}, whole, Case::Right, true},
                          Case{"right", {width - 150, 300}, whole, Case::Left, true},
                          Case{"under a cut-out", {60, 620}, cutOut, Case::Right, false},
                          Case{"at the top", {width / 2, height - 30}, whole, Case::Anywhere, false}}) {
        SCOPED_TRACE(c.name);
        fw::Display::SetSafeArea(c.safe);
        const fw::UiRect& cloth = *token->RectTransform().ParentRect();
        token->RectTransform().SetWorldPosition(*cloth.ScreenToWorldOnPlane(c.token));
        Open();
        const fw::Rect frame = *driver.ScreenRect(window->Owner());
        const fw::Rect verb = *driver.ScreenRect(token->Owner());
        EXPECT_GE(frame.x, static_cast<float>(c.safe.x) - 0.5f);
        EXPECT_LE(frame.x + frame.width, static_cast<float>(c.safe.x + c.safe.width) + 0.5f);
        EXPECT_GE(frame.y, -0.5f);
        EXPECT_LE(frame.y + frame.height, height + 0.5f);
        if (c.side == Case::Right) {
            EXPECT_GT(frame.x, verb.x + verb.width);
        } else if (c.side == Case::Left) {
            EXPECT_LT(frame.x + frame.width, verb.x);
        }
        const float middle = verb.y + verb.height / 2;
        if (c.level) {
            EXPECT_TRUE(frame.y <= middle && middle <= frame.y + frame.height) << "level with its token";
        }
        situation->CloseWindow(true);
    }
    fw::Display::ClearSafeArea();

    // A saved place, and one a wider screen left off this one.
    const fw::Vec3 inside{width * 0.3f, height * 0.45f, 0};
    situation->OpenWindow({inside.x, inside.y, inside.z});
    driver.Frames(40);
    EXPECT_NEAR(window->Position().x, inside.x, 0.5f);
    situation->CloseWindow(true);
    situation->OpenWindow({width * 3, -height, 0});
    driver.Frames(40);
    const fw::Rect frame = *driver.ScreenRect(window->Owner());
    EXPECT_GE(frame.x, -0.5f);
    EXPECT_LE(frame.x + frame.width, width + 0.5f);
    EXPECT_GE(frame.y, -0.5f);
}

// The window's band on a phone: under the first toast (which hangs below
// the top buttons) and over the status bar, at the narrow and the wide
// interface sizes, on short and tall screens, empty, running and complete.
struct FreeBandCase {
    const char* name;
    test::SceneDriver::ScreenSize screen;
    float interfaceScale;
    bool wide;
};

class SituationWindowBandSceneTest : public SituationWindowSceneTest,
                                     public ::testing::WithParamInterface<FreeBandCase> {
protected:
    void ExpectInFreeBand(const char* state) {
        SCOPED_TRACE(state);
        const float units = canvas->Get<fw::Canvas>()->ScaleFactor();
        const float height = static_cast<float>(driver.Screen().height);
        const fw::Rect frame = *driver.ScreenRect(window->Owner());
        EXPECT_GE(frame.y, (StatusBarTemplate::BarMargin + StatusBarTemplate::BarHeight) * units - 0.5f)
            << "over the status bar";
        EXPECT_LE(frame.y + frame.height,
                  height - (NotifierTemplate::ToastSize.y - NotifierTemplate::HolderOffset.y) * units + 0.5f)
            << "under the toasts";
        EXPECT_GE(frame.x, -0.5f);
        EXPECT_LE(frame.x + frame.width, static_cast<float>(driver.Screen().width) + 0.5f);
        EXPECT_GE(window->Owner().Get<fw::UiRect>()->LocalScale().x, SituationWindowPositioner::MinimumScale);
    }
    // The case's screen and interface scale, its situation's window open.
    void OpenOnTheShape() {
        const FreeBandCase& shape = GetParam();
        driver.Resize(shape.screen);
        MakeCanvas(shape.interfaceScale);
        MakeSituation();
        window->ScaleWindow(shape.wide ? 600.0f : 450.0f, shape.wide ? 30.0f : 25.0f);
        Open();
    }
};

TEST_P(SituationWindowBandSceneTest, TheWindowStandsBetweenTheToastsAndTheStatusBar) {
    OpenOnTheShape();
    ExpectInFreeBand("empty");
    Slot("health");
    window->HandleStartButton();
    Run(15);
    driver.Frames(30);
    ExpectInFreeBand("running");
    Run(30);
    driver.Frames(30);
    ExpectInFreeBand("complete");
    ASSERT_EQ(Body(), "results");
    driver.SavePicture(std::string("situation-window-band-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SituationWindowBandSceneTest,
                         ::testing::Values(FreeBandCase{"NarrowAt16x9", {1280, 720}, 1.0f, false},
                                           FreeBandCase{"WideAt16x9", {1280, 720}, 1.25f, true},
                                           FreeBandCase{"WideAt20x9", {1600, 720}, 1.25f, true},
                                           FreeBandCase{"NarrowAt20x9", {1600, 720}, 1.0f, false},
                                           FreeBandCase{"WideAt1080p", {1920, 1080}, 1.25f, true}),
                         [](const ::testing::TestParamInfo<FreeBandCase>& shape) {
                             return std::string(shape.param.name);
                         });

// On a screen 720 pixels high, a slot is at least a 48 pixel target and the
// name on a card in it is set at 12 pixels or more, after the window shrank
// into its band.
TEST_P(SituationWindowBandSceneTest, SlotsAreFingerSizedAndTheNamesOnTheirCardsRead) {
    OpenOnTheShape();
    ElementStackToken& card = Slot("health");
    driver.Frames(30);
    const float screenScale = static_cast<float>(driver.Screen().height) / 720.0f;
    const fw::Rect slot = *driver.ScreenRect(window->startingSlots->PrimarySlot()->Owner());
    EXPECT_GE(std::min(slot.width, slot.height), 48.0f * screenScale);
    fw::Text& name = *card.text;
    const float pixelsPerUnit =
        driver.ScreenRect(name.Owner())->height / name.Owner().Get<fw::UiRect>()->Size().y;
    EXPECT_GE(name.Layout().fontSize * pixelsPerUnit, 12.0f * screenScale);
}

// A verb's slot and the three a card opens in it share one row, side by
// side inside the window.
TEST_F(SituationWindowSceneTest, FourSlotsShareOneRow) {
    MakeSituation(table.compendium->GetVerbById("vigil"));
    Open();
    Slot("basis_desire");
    driver.Frames(60);
    const RecipeSlots slots = window->GetStartingSlots();
    ASSERT_THAT(slots, SizeIs(4));
    const fw::Rect frame = *driver.ScreenRect(window->Owner());
    std::vector<fw::Rect> placed;
    for (const std::shared_ptr<IRecipeSlot>& slot : slots) {
        placed.push_back(*driver.ScreenRect(dynamic_cast<RecipeSlot&>(*slot).Owner()));
    }
    std::ranges::sort(placed, {}, &fw::Rect::x);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(placed[i].y, placed[0].y, 0.5f) << "one row";
        EXPECT_GE(placed[i].x, frame.x);
        EXPECT_LE(placed[i].x + placed[i].width, frame.x + frame.width);
        if (i > 0) {
            EXPECT_GT(placed[i].x, placed[i - 1].x + placed[i - 1].width) << "apart";
        }
    }
    // At both phone shapes and on a tablet.
    for (const test::SceneDriver::ScreenSize screen :
         {test::SceneDriver::Wide16x9, test::SceneDriver::Phone20x9,
          test::SceneDriver::ScreenSize{1024, 768}}) {
        driver.Resize(screen);
        driver.Frames(2);
        driver.SavePicture("situation-window-four-slots");
    }
}

// A window open while the screen changes is fitted to the new screen: it
// comes back inside a narrower one, shrinks under a cut-out that shortens
// its band and grows back once the cut-out is gone.
TEST_F(SituationWindowSceneTest, AnOpenWindowIsRefittedWhenTheScreenChanges) {
    driver.Resize({1600, 720});
    MakeCanvas();
    MakeSituation();
    situation->OpenWindow({1e5f, 0, 0});
    driver.Frames(40);
    const auto scale = [this] { return window->Owner().Get<fw::UiRect>()->LocalScale().y; };
    const auto inBand = [this](const char* when) {
        SCOPED_TRACE(when);
        const fw::Rect band = window->positioner->FreeBand();
        const fw::Rect frame = *driver.ScreenRect(window->Owner());
        EXPECT_GE(frame.x, band.x - 0.5f);
        EXPECT_LE(frame.x + frame.width, band.x + band.width + 0.5f);
        EXPECT_GE(frame.y, band.y - 0.5f);
        EXPECT_LE(frame.y + frame.height, band.y + band.height + 0.5f);
    };
    inBand("at the right edge");
    driver.Resize({1280, 720});
    driver.Frames(2);
    inBand("on a narrower screen");
    const float full = scale();
    fw::Display::SetSafeArea({0, 0, 1280, 680});
    driver.Frames(2);
    inBand("under a cut-out");
    EXPECT_LT(scale(), full);
    fw::Display::ClearSafeArea();
    driver.Frames(2);
    EXPECT_NEAR(scale(), full, 1e-4f) << "grown back";
}

// Open or closed, a window takes the new culture's words and faces at once:
// the verb's or recipe's title and text, the buttons, the slot's label and
// the countdown.
TEST_F(SituationWindowSceneTest, WindowsRelabelWhenTheLanguageChanges) {
    const auto switchTo = [this](const std::string& culture) {
        // The content in the new culture is in before the change is told.
        Registry().Register<ICompendium>(ShippedContent(culture));
        LanguageManager::SetLanguage(culture);
        // Past the pager's slide to the new page.
        driver.Frames(40);
    };
    const auto russian = ShippedContent("ru");
    const auto face = [](LanguageManager::eFontStyle style) { return CultureFont(style); };
    MakeSituation();
    Open();
    switchTo("ru");
    EXPECT_EQ(window->Title(), russian->GetVerbById("work")->Label());
    EXPECT_EQ(Page(), russian->GetVerbById("work")->Description());
    EXPECT_EQ(StartLabel(), LanguageTable::GetOrEmpty("VERB_START_MOBILE"));
    EXPECT_EQ(window->title->Settings().font, face(LanguageManager::eFontStyle::Heading));
    EXPECT_EQ(window->startButtonText->Settings().font, face(LanguageManager::eFontStyle::Button));

    switchTo("en");
    Slot("health");
    const std::string found = window->Title();
    switchTo("zh-hans");
    EXPECT_NE(window->Title(), found) << "the found recipe's title in the new culture";
    EXPECT_EQ(window->startingSlots->PrimarySlot()->SlotLabel->Settings().font,
              face(LanguageManager::eFontStyle::BodyText));

    switchTo("en");
    window->HandleStartButton();
    Run(15);
    situation->CloseWindow(false);
    driver.Frames(20);
    switchTo("ru");
    EXPECT_EQ(StartLabel(), LanguageTable::GetOrEmpty("VERB_RUNNING"));
    EXPECT_EQ(Countdown(), TimeStrings::MakeTimeString(situation->SituationClock().TimeRemaining()));
    EXPECT_EQ(window->ongoing->countdownText->Settings().font, face(LanguageManager::eFontStyle::BodyText));
}

// Makes the situations of a loaded game as the game scene will: a token on
// the table and a real window.
class WindowSituationFactory : public ISituationFactory {
public:
    using Maker = std::function<std::shared_ptr<SituationController>(const SituationCreationCommand&)>;
    explicit WindowSituationFactory(Maker make) : _make(std::move(make)) {}
    std::shared_ptr<SituationController> CreateSituation(const SituationCreationCommand& command,
                                                         const std::optional<std::string>&) override {
        return _make(command);
    }
    // The window's save tests never expel cards into a new situation.
    std::shared_ptr<SituationController>
    CreateSituationWithStacks(const SituationCreationCommand& command,
                              const std::vector<std::shared_ptr<IElementStack>>&) override {
        return _make(command);
    }

private:
    Maker _make;
};

class SituationWindowSaveSceneTest : public SituationWindowSceneTest {
protected:
    explicit SituationWindowSaveSceneTest(const std::string& culture = "en")
        : SituationWindowSceneTest(culture) {
        Registry().Register<MetaInfo>(std::make_shared<MetaInfo>(VersionNumber("2026.12.a.7")));
        Registry().Register<ISituationFactory>(std::make_shared<WindowSituationFactory>(
            [this](const SituationCreationCommand& command) { return Make(command); }));
    }

    GameSaveManager Saves() const {
        return GameSaveManager(std::make_shared<GameDataImporter>(table.compendium),
                               std::make_shared<GameDataExporter>(), nullptr);
    }
    void Save() {
        GameSaveManager saves = Saves();
        GameSaveManager::SaveTask task = saves.SaveActiveGameAsync(table.Table(), character, 0, false);
        for (int step = 0; step < 10000 && task.Next() && !task.Value(); ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(task.Value(), std::optional<bool>(true));
    }
    // The played table goes, and the save comes back on the empty table.
    void Reload() {
        situation->Retire();
        for (const auto& stack : table.Table().GetElementStacksManager().GetStacks()) {
            stack->Retire(CardVFX::None);
        }
        driver.Frame();
        GameSaveManager saves = Saves();
        const std::optional<SaveCopy> save = saves.ChooseSaveToLoad(0);
        ASSERT_TRUE(save);
        saves.ImportHashedSaveToState(table.Table(), *character, *save);
        driver.Frame();
    }
    // What a player sees of the situation, and what it holds.
    std::string Seen() const {
        std::string seen = std::string(SituationStateName(situation->SituationClock().State())) + " " +
                           std::to_string(situation->SituationClock().TimeRemaining()) + " " + Body() +
                           " | " + window->Title() + " |";
        for (const auto& note : window->GetNotes()) {
            seen += " " + note->Description() + " /";
        }
        for (const auto& [kind, stacks] : {std::pair{"stored", window->GetStoredStacks()},
                                           std::pair{"output", window->GetOutputStacks()}}) {
            seen += std::string(" ") + kind + ":";
            for (const auto& stack : stacks) {
                seen += " " + stack->EntityId() + (stack->IsFront() ? "" : " (face down)");
            }
        }
        return seen;
    }
};

// A result not yet turned over comes back face down and a turned one face
// up; a save from before faces were kept loads every result face up.
TEST_F(SituationWindowSaveSceneTest, ResultsKeepTheirFacesThroughASave) {
    for (const bool olderSave : {false, true}) {
        SCOPED_TRACE(olderSave ? "an older save" : "a save");
        MakeSituation();
        Open();
        Slot("health");
        window->HandleStartButton();
        Run(45);
        ASSERT_THAT(window->GetOutputStacks(), SizeIs(::testing::Ge(2u)));
        window->GetOutputStacks().front()->FlipToFaceUp(true);
        const auto faces = [this] {
            std::vector<bool> down;
            for (const auto& stack : window->GetOutputStacks()) {
                down.push_back(!stack->IsFront());
            }
            return down;
        };
        const std::vector<bool> before = faces();
        ASSERT_THAT(before, Contains(true));
        Save();
        if (olderSave) {
            const std::filesystem::path file = GameSaveManager::GetGameSaveLocation(0);
            const std::string text = fw::ReadAllText(file).value_or("");
            ASSERT_THAT(text, ::testing::HasSubstr("faceDown"));
            fw::WriteFileAtomically(file,
                                    std::regex_replace(text, std::regex(R"(,\s*"faceDown"\s*:\s*true)"), ""));
        }
        Reload();
        EXPECT_EQ(faces(), olderSave ? std::vector<bool>(before.size(), false) : before);
    }
}

TEST_F(SituationWindowSaveSceneTest, ASaveMidRecipeOrAfterItLoadsTheSameWindow) {
    for (const float played : {15.0f, 45.0f}) {
        SCOPED_TRACE(played);
        MakeSituation();
        Open();
        Slot("health");
        window->HandleStartButton();
        Run(played);
        const std::string before = Seen();
        Save();
        Reload();
        EXPECT_EQ(Seen(), before);
    }
}

} // namespace
} // namespace kestal

namespace kestal {
namespace {

// The window in each of its states, in a culture, at both phone shapes.
class SituationWindowPicturesSceneTest : public SituationWindowSaveSceneTest,
                                         public ::testing::WithParamInterface<const char*> {
protected:
    SituationWindowPicturesSceneTest() : SituationWindowSaveSceneTest(GetParam()) {}

    void Pictures(const std::string& state) {
        for (const test::SceneDriver::ScreenSize screen : test::SceneDriver::PhoneScreens()) {
            driver.Resize(screen);
            driver.Frames(2);
            driver.SavePicture("situation-window-" + state + "-" + GetParam());
        }
    }
};

TEST_P(SituationWindowPicturesSceneTest, EachStateReadsOnAPhone) {
    MakeSituation();
    Open();
    Pictures("empty");
    ElementStackToken& weary = Slot("fatigue");
    driver.Frames(60);
    Pictures("hint");
    weary.ReturnToTabletop(Context(Context::ActionSource::PlayerDrag));
    Slot("health");
    driver.Frames(60);
    Pictures("with-cards");
    window->HandleStartButton();
    Run(15);
    driver.Frames(60);
    Pictures("running");
    Run(30);
    driver.Frames(60);
    Pictures("complete");
    EXPECT_EQ(Body(), "results");

    // Saved open, and opened again where it was by the loaded game.
    Save();
    Reload();
    situation->OpenWindow(situation->RestoreWindowPosition);
    driver.Frames(60);
    Pictures("loaded");
}

// A window with cards in its slot, open while the language changes to the
// culture (from Russian for English).
TEST_P(SituationWindowPicturesSceneTest, ARelabelledWindowReadsOnAPhone) {
    const std::string culture = GetParam();
    const std::string from = culture == "en" ? "ru" : "en";
    UseCulture(from);
    MakeSituation(ShippedContent(from)->GetVerbById("work"));
    Open();
    Slot("health");
    driver.Frames(60);
    Registry().Register<ICompendium>(ShippedContent(culture));
    LanguageManager::SetLanguage(culture);
    driver.Frames(60);
    Pictures("relabelled");
}

INSTANTIATE_TEST_SUITE_P(Cultures, SituationWindowPicturesSceneTest,
                         ::testing::Values("en", "ru", "zh-hans"));

} // namespace
} // namespace kestal
