/*
 * Builds a table scene with a notifier, message log and image burner, then steps game time by hand
 * and compares pictures, texts, sounds and rectangles with worked-out values. The fixture builds
 * the scene in English before a test starts, and the picture test builds it again for each culture
 * and screen size. Burns and messages go in through the notifier and are read back from the
 * burner's pool and the log's lines. The hover card, button strip, size driver and letter panel
 * are made on the shared canvas by the tests that need them. Expectations hold for the moment
 * reached by the last advance, so the order of calls and advances matters.
 */
#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "framework/Display.h"
#include "framework/GameObject.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "seams/ITabletopManager.h"
#include "situations/InterfacePieces.h"
#include "situations/burner/TabletopImageBurner.h"
#include "situations/notifier/Notifier.h"
#include "situations/notifier/NotifierTemplate.h"
#include "situations/widgets/ButtonWindowSizer.h"
#include "situations/widgets/CardHoverDetail.h"
#include "situations/widgets/LetterPanel.h"
#include "situations/widgets/NotificationLog.h"
#include "situations/widgets/RectTransformSizeDriver.h"
#include "situations/widgets/StackButton.h"
#include "situations/widgets/TableWidgetsTemplate.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tabletop/containers/TabletopTokenContainer.h"
#include "tests/situations/InterfaceSceneTest.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/CardTable.h"
#include "tests/support/FakeTabletopManager.h"
#include "viewkit/CanvasGroupFader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The table with its cards, the burner on its cloth and the message log on
// the interface canvas, both reached through the notifier as the rules
// reach them.
class TableWidgetsSceneTest : public test::InterfaceSceneTest {
protected:
    TableWidgetsSceneTest() { BuildScene("en"); }

    // Can be called again within a test to start over in another culture. The canvas must exist
    // before the notifier and log are built on it, and both the log and the burner must exist
    // before they are hooked to the notifier.
    void BuildScene(const std::string& culture) {
        // Destroys the old table before the culture changes. Without this, the assignment below
        // would construct the new table while the old one was still alive.
        table.reset();
        UseCulture(culture);
        table = std::make_unique<test::CardTable>(ShippedContent(culture), culture);
        MakeCanvas();
        TableWidgetsTemplate::Register();
        notifier = NotifierTemplate::Build(*canvas);
        log = TableWidgetsTemplate::BuildMessageLog(*canvas);
        // The burner hangs under the table's own background, not under the canvas. The child must
        // exist, because the result is dereferenced at once.
        burner = TableWidgetsTemplate::BuildImageBurner(*table->Table().Owner().FindChild("Background"));
        notifier->notificationLog = log;
        notifier->tabletopBurner = burner;
        driver.Frame();
    }

    // What a situation asks for as its recipe leaves a picture.
    void Burn(const std::string& sprite, ElementStackToken& under,
              ImageLayoutConfig config = ImageLayoutConfig::CenterOnToken) {
        // The burn lasts 20 seconds and is drawn at twice its size. The times and the scale
        // expected in the tests below follow from these two numbers.
        notifier->ShowImageBurn(sprite, &under, 20, 2, config);
    }
    // Pictures are numbered in pool order, and faded ones keep their place, so an index stays
    // valid after its burn has ended.
    fw::Image& Picture(std::size_t index) const { return *burner->Pool().at(index); }
    const std::vector<std::string>& Played() const { return table->sounds->played; }
    std::string LineText(std::size_t line) const { return log->textMeshes.at(line)->GetText(); }
    float LineAlpha(std::size_t line) const { return log->textMeshes.at(line)->GetColour().a; }
    bool LineShown(std::size_t line) const { return log->textMeshes.at(line)->Owner().IsActiveSelf(); }

    std::unique_ptr<test::CardTable> table;
    // These three point at pieces made by BuildScene and are set afresh on each call, so a copy
    // kept across a rebuild would refer to the former scene.
    Notifier* notifier = nullptr;
    NotificationLog* log = nullptr;
    TabletopImageBurner* burner = nullptr;
};

TEST_F(TableWidgetsSceneTest, ABurnLiesUnderTheTokenAtItsScaleAndFadesByTheCurveUntilItsTimeIsUp) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {150, -80});
    Burn("lampburn", card);
    EXPECT_THAT(Played(), ElementsAre(TabletopImageBurner::BurnSound));
    ASSERT_EQ(burner->Pool().size(), 1u);
    const fw::UiRect& rect = *Picture(0).Owner().Get<fw::UiRect>();
    EXPECT_EQ(rect.Pivot(), (fw::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 2);
    EXPECT_NEAR(rect.WorldPosition().x, card.RectTransform().WorldPosition().x, 1e-3);
    EXPECT_NEAR(rect.WorldPosition().y, card.RectTransform().WorldPosition().y, 1e-3);
    EXPECT_EQ(rect.Size(), Picture(0).GetSprite()->Size());

    // 10 of the 20 seconds is the middle of the curve, hence Evaluate(0.5). The tolerance leaves
    // room for the size of the frame steps.
    driver.AdvanceGameTime(10);
    EXPECT_NEAR(Picture(0).GetColour().a, burner->burnAlphaCurve.Evaluate(0.5f), 0.02);
    EXPECT_TRUE(Picture(0).Owner().IsActiveSelf());
    // 20.5 seconds in total, just past the end. The picture is switched off but stays in the pool.
    driver.AdvanceGameTime(10.5);
    EXPECT_FALSE(Picture(0).Owner().IsActiveSelf());
    EXPECT_EQ(burner->ActiveCount(), 0u);
}

TEST_F(TableWidgetsSceneTest, BurnsAtOnceTakeAPictureEachAndAFadedPictureServesTheNextBurn) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {0, 0});
    Burn("lampburn", card);
    Burn("litwindow", card);
    EXPECT_EQ(burner->Pool().size(), 2u);
    // Both burns last 20 seconds, so after 21 both pictures are free. The third burn then takes
    // the first one, and the pool stays at two.
    driver.AdvanceGameTime(21);
    Burn("litwindow", card);
    EXPECT_EQ(burner->Pool().size(), 2u);
    EXPECT_TRUE(Picture(0).Owner().IsActiveSelf());
    EXPECT_FALSE(Picture(1).Owner().IsActiveSelf());
}

TEST_F(TableWidgetsSceneTest, ABurnByTheLowerLeftCornerPutsThatCornerOnTheToken) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {-120, 60});
    Burn("lampburn", card, ImageLayoutConfig::LowerLeftCorner);
    // Corner 0 is the lower left one. It is read from the world corners, so the doubled scale is
    // already counted in.
    const fw::Vec3 lowerLeft = Picture(0).Owner().Get<fw::UiRect>()->WorldCorners()[0];
    EXPECT_NEAR(lowerLeft.x, card.RectTransform().WorldPosition().x, 1e-3);
    EXPECT_NEAR(lowerLeft.y, card.RectTransform().WorldPosition().y, 1e-3);
}

TEST_F(TableWidgetsSceneTest, AMissingBurnPictureIsLoggedAndMakesNoSound) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {0, 0});
    // Capturing has to begin before the burn, or the warning would be missed.
    test::CapturedLog captured;
    Burn("no_such_burn", card);
    EXPECT_TRUE(captured.HasWarning("Can't find a sprite at burnImages/no_such_burn!"));
    EXPECT_THAT(Played(), IsEmpty());
    EXPECT_TRUE(burner->Pool().empty());
}

TEST_F(TableWidgetsSceneTest, AFourthMessageTakesTheLineClosestToLeaving) {
    for (const char* message : {"first", "second", "third"}) {
        notifier->PushTextToLog(message);
        driver.AdvanceGameTime(0.5);
    }
    notifier->PushTextToLog("fourth");
    EXPECT_EQ(LineText(0), "fourth");
    EXPECT_EQ(LineText(1), "second");
    // The newest line is the last of the list.
    const fw::GameObject& lines = *log->textMeshes[0]->Owner().Parent();
    EXPECT_EQ(lines.Child(lines.ChildCount() - 1), &log->textMeshes[0]->Owner());
}

TEST_F(TableWidgetsSceneTest, ALineShowsFullyForTwoAndAHalfSecondsThenFadesAndTheLogWithIt) {
    notifier->PushTextToLog("A dockside tough has left your service.");
    driver.AdvanceGameTime(2.4);
    EXPECT_FLOAT_EQ(LineAlpha(0), 1);
    // 2.75 seconds in total: 0.25 into a fade of half a second, so about half the alpha is left.
    // The log itself must not fade while a line is still visible.
    driver.AdvanceGameTime(0.35);
    EXPECT_NEAR(LineAlpha(0), 0.5, 0.05);
    EXPECT_FALSE(log->IsFadingOut());
    // At 3.05 seconds the line is past its 2.5 of showing and 0.5 of fading. With no line left,
    // the log starts its own fade, which is over half a second later.
    driver.AdvanceGameTime(0.3);
    EXPECT_FALSE(LineShown(0));
    EXPECT_TRUE(log->IsFadingOut());
    driver.AdvanceGameTime(0.5);
    EXPECT_FLOAT_EQ(log->fader->Owner().Get<fw::CanvasGroup>()->Alpha(), 0);
}

// Where a rectangle lies on the screen, in pixels.
fw::Rect OnScreen(const fw::UiRect& rect) {
    // Corners 0 and 2 are opposite, lower left and upper right, so the two are enough for the
    // rectangle. Converting to the screen lets pieces be compared with each other and with the
    // display size in pixels.
    const auto corners = rect.WorldCorners();
    const fw::Vec2 low = rect.WorldToScreen(corners[0]);
    const fw::Vec2 high = rect.WorldToScreen(corners[2]);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST_F(TableWidgetsSceneTest, TheHoverCardStaysWhollyOnScreenAndAboveTheStatusBar) {
    fw::UiRect* bar = Place(*Piece("StatusBar", *canvas, Placement::At({0.5f, 0}, {0, 0}, {1200, 96})),
                            Placement::At({0.5f, 0}, {0, 0}, {1200, 96}));
    CardHoverDetail* hover = TableWidgetsTemplate::BuildHoverCard(*canvas, bar);
    ASSERT_NE(hover, nullptr);
    hover->Populate("hireling_porter", 1);
    hover->Owner().SetActive(true);
    const float width = static_cast<float>(fw::Display::ScreenWidth());
    const float height = static_cast<float>(fw::Display::ScreenHeight());
    const fw::UiRect& card = *hover->Owner().Get<fw::UiRect>();

    // Two pixels from the top right corner there is no room for a card beyond the pointer, so it
    // has to be pushed back inside on both axes.
    hover->PlaceAt(width - 2, height - 2);
    fw::Rect shown = OnScreen(card);
    EXPECT_GE(shown.x, 0);
    EXPECT_LE(shown.x + shown.width, width);
    EXPECT_LE(shown.y + shown.height, height);

    // Two pixels above the bottom edge the pointer is over the status bar. The screen's y grows
    // upwards, so the card's lower edge must be at or above the bar's y plus its height.
    hover->PlaceAt(width / 2, 2);
    shown = OnScreen(card);
    EXPECT_GE(shown.y, OnScreen(*bar).y + OnScreen(*bar).height);
    // It never stands between the pointer and the table.
    EXPECT_NE(driver.ObjectAt(fw::Vec2{width / 2, shown.y + shown.height / 2}), &hover->Owner());
}

TEST_F(TableWidgetsSceneTest, TheButtonStripMovesClearOfACutOutOnTheRightAndBackWhenTurned) {
    fw::GameObject* strip = Piece("Buttons", *canvas, Placement::Filling(0, 0, 40, 0));
    fw::UiRect& rect = *strip->Get<fw::UiRect>();
    // The starting offset is read, not assumed, so the later checks measure the shift alone.
    const float origin = rect.OffsetMax().x;
    strip->AddComponent<ButtonWindowSizer>();
    driver.Frame();
    // No cut-out: the component has nothing to do and goes.
    EXPECT_EQ(strip->Get<ButtonWindowSizer>(), nullptr);

    const int width = fw::Display::ScreenWidth();
    const int height = fw::Display::ScreenHeight();
    constexpr int CutOut = 80;
    fw::Display::SetOrientation(fw::ScreenOrientation::LandscapeRight);
    fw::Display::SetSafeArea({0, 0, width - CutOut, height});
    // Added again because the first one removed itself when it found no cut-out. This one stays
    // and also handles the turn below.
    strip->AddComponent<ButtonWindowSizer>();
    driver.Frame();
    // The strip moves by a share of the cut-out, not by its full 80 pixels.
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, origin - ButtonWindowSizer::CutOutShare * CutOut);

    fw::Display::SetOrientation(fw::ScreenOrientation::LandscapeLeft);
    // The cut-out is now on the left, so the strip on the right goes back to exactly where it
    // began. A shift added up from turn to turn would fail here.
    fw::Display::SetSafeArea({CutOut, 0, width - CutOut, height});
    driver.Frame();
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, origin);
    // Orientation and safe area belong to the display, not to the fixture, and would carry over
    // into later tests. The checks above are expectations, which do not leave the test early, so
    // these calls are reached even after a failed one.
    fw::Display::ClearOrientation();
    fw::Display::ClearSafeArea();
}

TEST_F(TableWidgetsSceneTest, ASizeDriverHoldsItsTargetAtItsOwnSizePlusTheBase) {
    fw::GameObject* driverObject = Piece("Driver", *canvas, Placement::Centred({}, {40, 20}));
    fw::UiRect* target = Piece("Target", *canvas, Placement::Centred({}, {10, 10}))->Get<fw::UiRect>();
    auto* sizer = driverObject->AddComponent<RectTransformSizeDriver>();
    sizer->SetSizeTarget(target);
    // No frame has run since the target was set, so setting it must apply the size at once. Only
    // the width is driven; the height keeps its 10.
    EXPECT_EQ(target->SizeDelta(), (fw::Vec2{40 + RectTransformSizeDriver::DefaultSizeBase, 10}));
    sizer->SetAxis(RectTransformSizeDriver::Axis::Vertical);
    sizer->SetSizeBase(100);
    driverObject->Get<fw::UiRect>()->SetSizeDelta({40, 50});
    // Here the driver's own size changed, and a frame is run to carry it over: 50 high plus a base
    // of 100 gives 150.
    driver.Frame();
    EXPECT_FLOAT_EQ(target->SizeDelta().y, 150);
}

TEST_F(TableWidgetsSceneTest, TheLetterPanelShowsTheLetterOrTheCreditsAndIgnoresRequestsWhileFading) {
    fw::GameObject* panel = Piece("LetterPanel", *canvas, Placement::Filling());
    auto* letters = panel->AddComponent<LetterPanel>();
    letters->canvasGroupFader = panel->AddComponent<CanvasGroupFader>();
    fw::GameObject* letter = Piece("Letter", *panel, Placement::Filling());
    fw::GameObject* credits = Piece("Credits", *panel, Placement::Filling());
    letters->letterObjects = {letter};
    letters->creditsObjects = {credits};
    // The panel starts hidden, so that showing the credits has a fade to run.
    letters->canvasGroupFader->Hide(true);

    letters->ShowCredits();
    EXPECT_FALSE(letter->IsActiveSelf());
    EXPECT_TRUE(credits->IsActiveSelf());
    // Asked for in the middle of the fade, so it is dropped and the credits stay. It is not queued
    // either: the letter has to be asked for again once the second below has passed.
    letters->ShowLetter();
    EXPECT_TRUE(credits->IsActiveSelf());
    driver.AdvanceGameTime(1);
    letters->ShowLetter();
    EXPECT_TRUE(letter->IsActiveSelf());
    EXPECT_FALSE(credits->IsActiveSelf());
}

TEST_F(TableWidgetsSceneTest, TheStackButtonAsksTheTableToGroupItsCards) {
    // Hears the table asked to group its cards.
    class GroupingTable : public test::FakeTabletopManager {
    public:
        using FakeTabletopManager::FakeTabletopManager;
        void GroupAllStacks() override { ++groupings; }
        int groupings = 0;
    };
    auto grouping = std::make_shared<GroupingTable>(table->compendium, *table->situations);
    // The button is given no manager of its own, so the fake is put in the registry for it to
    // find. The test keeps its own shared pointer to read the count afterwards.
    Registry().Register<ITabletopManager>(grouping);
    fw::GameObject::Create("StackButton")->AddComponent<StackButton>()->StackCards();
    EXPECT_EQ(grouping->groupings, 1);
}

// Has no expectations: it saves pictures for a person to look at. A failure shows only as a crash
// or a failed check inside the helpers.
TEST_F(TableWidgetsSceneTest, PicturesOfABurnTheLogAndTheHoverCardInThreeCultures) {
    for (const char* culture : {"en", "ru", "jp"}) {
        for (test::SceneDriver::ScreenSize screen : test::SceneDriver::PhoneScreens()) {
            // The screen is resized first, so that the scene is laid out for the new size from its
            // first frame.
            driver.Resize(screen);
            BuildScene(culture);
            ElementStackToken& card = table->Place("hireling_porter", 1, {-200, 0});
            Burn("lampburn", card);
            notifier->PushTextToLog(card.GetElement()->Label);
            notifier->PushTextToLog(LanguageTable::GetOrEmpty("UI_DECAYS"));
            // The hover card, asked for right at the top right corner.
            CardHoverDetail* hover = TableWidgetsTemplate::BuildHoverCard(*canvas, nullptr);
            hover->Populate("rose_a", 1);
            hover->Owner().SetActive(true);
            hover->PlaceAt(static_cast<float>(screen.width), static_cast<float>(screen.height));
            // At 0.6 seconds the burn has run 0.6 of its 20 seconds and both messages are well
            // within their 2.5 seconds of full showing, so all of them are in the picture.
            driver.AdvanceGameTime(0.6);
            driver.SavePicture(std::string("table-widgets-") + culture);
        }
    }
}

} // namespace
} // namespace kestal
