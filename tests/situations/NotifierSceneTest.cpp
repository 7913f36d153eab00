/*
 * Tests toasts and the save-error windows from the player's side: what shows, where it stands, how
 * long it stays and what removes it. Each scene test starts with a notifier built on the interface
 * canvas and registered as the INotifier service. RefuseDrop or a direct call shows a window, and
 * the driver then advances game time so that the slides can run. Toasts are created per message
 * and destroyed once they have left, while the save windows exist from the start and are switched
 * on and off.
 */
#include "content/compendium/ICompendium.h"
#include "content/language/LanguageManager.h"
#include "content/language/LanguageTable.h"
#include "content/model/SlotSpecification.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/gfx/FontAsset.h"
#include "framework/ui/Button.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Text.h"
#include "situations/InterfacePieces.h"
#include "situations/notifier/NotificationWindow.h"
#include "situations/notifier/Notifier.h"
#include "situations/notifier/NotifierTemplate.h"
#include "tests/situations/InterfaceSceneTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using Pointer = test::SceneDriver::Pointer;

// A toast's slides, with a frame to spare.
constexpr double SlideIn = 0.3;
// Added to SlideIn where a toast has to finish sliding in before it can slide out.
constexpr double SlideOut = 0.25;

struct LifetimeCase {
    const char* title;
    const char* description;
    int seconds;
};

class ToastLifetimeTest : public ::testing::TestWithParam<LifetimeCase> {};

// The two lengths are added and the division by seven drops the remainder: "Hi" and "you" give 5 /
// 7 = 0, "Seven" and "ch" give 7 / 7 = 1. The Chinese pair has 11 + 5 = 16 units and gives 2,
// where its 48 bytes would give 6. In the last case four characters are 8 units and give 1, where
// counting characters would give 0.
TEST_P(ToastLifetimeTest, IsTheTextsUtf16LengthOverSeven) {
    EXPECT_EQ(Notifier::ToastLifetime(GetParam().title, GetParam().description), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Texts, ToastLifetimeTest,
                         ::testing::Values(LifetimeCase{"", "", 0}, LifetimeCase{"Hi", "you", 0},
                                           LifetimeCase{"Seven", "ch", 1},
                                           // 69 characters give 9 seconds.
                                           LifetimeCase{"That card does not belong there.",
                                                        "Needs Lore or Edge, or a Knife.......", 9},
                                           // A Chinese character is one unit, however many bytes it takes.
                                           LifetimeCase{"这张卡牌不该放在那里。", "需要知识。", 2},
                                           // A character beyond U+FFFF is a pair of units.
                                           LifetimeCase{"\U0001F56F\U0001F56F\U0001F56F", "\U0001F56F", 1}));

// The notifier of the table as the game scene sets it up, registered as the
// service the cards and slots call.
class NotifierSceneTest : public test::InterfaceSceneTest {
protected:
    NotifierSceneTest() { BuildNotifier(); }

    // May be called again, as the picture test does after replacing the canvas. On the first call
    // notifier is still null from its member initialiser, so there is nothing to destroy.
    void BuildNotifier() {
        if (notifier != nullptr) {
            notifier->Owner().DestroyNow();
        }
        notifier = NotifierTemplate::Build(*canvas);
        // The lambda captures this and reads mapOpen at each call, so a test can open the map
        // after the notifier is built.
        notifier->isInVoderu = [this] { return mapOpen; };
        notifier->Initialise();
        // This pointer shares ownership of the notifier's game object but points at its INotifier
        // part. A shared_ptr made from the bare component pointer would count separately and
        // delete something it does not own.
        Registry().Register<INotifier>(std::shared_ptr<INotifier>(notifier->Owner().shared_from_this(),
                                                                  static_cast<INotifier*>(notifier)));
        driver.Frame();
    }

    // What a slot does when a card that lacks what it needs is dropped on it.
    void RefuseDrop() {
        // The slot needs lore and the card has only health, so the match fails and in English the
        // problem reads "Needs Lore."
        SlotSpecification slot("knowledge");
        slot.Required = AspectsDictionary{{"lore", 1}};
        const std::string problem = slot.GetSlotMatchForAspects(AspectsDictionary{{"health", 1}})
                                        .GetProblemDescription(*Registry().Retrieve<ICompendium>());
        // Goes through the registry, so the registration is tested too. The false at the end means
        // that a toast with the same text is not to stand twice.
        Registry().Retrieve<INotifier>()->ShowNotificationWindow(*LanguageTable::Get("UI_CANTPUT"), problem,
                                                                 false);
    }

    // The toasts shown now, oldest first.
    std::vector<NotificationWindow*> Toasts() const {
        std::vector<NotificationWindow*> shown;
        for (const auto& child : notifier->notificationHolder->Children()) {
            // A toast marked for destruction can still be among the holder's children, and
            // counting it would make one that has left seem to be showing.
            if (!child->IsPendingDestroy()) {
                shown.push_back(child->Get<NotificationWindow>());
            }
        }
        return shown;
    }

    Notifier* notifier = nullptr;
    bool mapOpen = false;
};

TEST_F(NotifierSceneTest, ARefusedDropShowsOneToastTitledThatTheCardDoesNotBelong) {
    RefuseDrop();
    driver.AdvanceGameTime(SlideIn);
    ASSERT_THAT(Toasts(), SizeIs(1));
    EXPECT_EQ(Toasts()[0]->Title(), "That card does not belong there.");
    EXPECT_EQ(Toasts()[0]->Description(), "Needs Lore.");
    EXPECT_TRUE(Toasts()[0]->Owner().IsActiveInHierarchy());
}

TEST_F(NotifierSceneTest, TheSameRefusalWhileItShowsStillLeavesOne) {
    RefuseDrop();
    driver.AdvanceGameTime(SlideIn);
    // Kept only to compare addresses later. The toast it points to may be gone by then, so it must
    // not be dereferenced.
    NotificationWindow* first = Toasts()[0];
    RefuseDrop();
    driver.AdvanceGameTime(SlideOut);
    ASSERT_THAT(Toasts(), SizeIs(1));
    // The survivor is the new toast: a repeated refusal replaces the one showing instead of being
    // dropped, which also starts its lifetime afresh.
    EXPECT_NE(Toasts()[0], first);
}

TEST_F(NotifierSceneTest, TheSameRefusalWhileTheFirstStillSlidesInLeavesOne) {
    RefuseDrop();
    // Well short of the slide's end, so the second refusal meets a toast that is still moving. The
    // longer wait below leaves time for that slide to end and for a slide out after it.
    driver.AdvanceGameTime(0.05);
    RefuseDrop();
    driver.AdvanceGameTime(SlideIn + SlideOut);
    EXPECT_THAT(Toasts(), SizeIs(1));
}

TEST_F(NotifierSceneTest, ToastsAllowedTwiceBothStay) {
    notifier->ShowNotificationWindow("Loaded", "Your game is back on the table.", true);
    notifier->ShowNotificationWindow("Loaded", "Your game is back on the table.", true);
    // Long enough for a duplicate to have slid in and out again, so finding two means that neither
    // was told to leave.
    driver.AdvanceGameTime(SlideIn + SlideOut);
    EXPECT_THAT(Toasts(), SizeIs(2));
}

// However many toasts are up, they stand in the strip of one, which the
// situation windows keep clear of: the newest in front at the corner, each
// older one a step to its left, in sight behind it.
TEST_F(NotifierSceneTest, ToastsPileUpInTheStripOfOne) {
    RefuseDrop();
    notifier->ShowNotificationWindow("Loaded", "Your game is back on the table.", false);
    notifier->ShowNotificationWindow("Saved", "Your game is kept.", false);
    driver.AdvanceGameTime(SlideIn);
    const std::vector<NotificationWindow*> toasts = Toasts();
    ASSERT_THAT(toasts, SizeIs(3));
    // Turns the template's canvas units into screen pixels. The half pixel allowed in the
    // comparisons below absorbs rounding.
    const float units = canvas->Get<fw::Canvas>()->ScaleFactor();
    const auto height = static_cast<float>(driver.Screen().height);
    const auto width = static_cast<float>(driver.Screen().width);
    std::vector<fw::Rect> frames;
    for (NotificationWindow* toast : toasts) {
        frames.push_back(*driver.ScreenRect(toast->Owner()));
        EXPECT_GE(frames.back().y, height - NotifierTemplate::StripHeight * units - 0.5f) << "in the strip";
    }
    EXPECT_NEAR(frames.back().x + frames.back().width, width + NotifierTemplate::HolderOffset.x * units,
                0.5f);
    // Toasts come oldest first, so each next frame should lie one PileStep further right. Writing
    // the bound as older + 1 avoids subtracting from an unsigned size.
    for (std::size_t older = 0; older + 1 < frames.size(); ++older) {
        EXPECT_NEAR(frames[older + 1].x - frames[older].x, NotifierTemplate::PileStep * units, 0.5f);
    }
    // The middle of the newest toast, where the object found tells which toast is in front.
    const fw::Vec2 corner{frames.back().x + frames.back().width / 2,
                          frames.back().y + frames.back().height / 2};
    const fw::GameObject* front = driver.ObjectAt(corner);
    ASSERT_NE(front, nullptr);
    // The hit may land on a text or picture inside the toast or on the toast itself, so both
    // count.
    EXPECT_TRUE(front->IsChildOf(toasts.back()->Owner()) || front == &toasts.back()->Owner())
        << "newest in front";
}

TEST_F(NotifierSceneTest, AToastLeavesOnceItsLifetimeIsOver) {
    RefuseDrop();
    const int lifetime = Notifier::ToastLifetime(Toasts()[0]->Title(), Toasts()[0]->Description());
    // "That card does not belong there." has 32 units and "Needs Lore." has 11, and 43 / 7 gives
    // 6. Pinning the number makes a changed text fail here and not in the timing below.
    ASSERT_EQ(lifetime, 6);
    // The lifetime counts from the moment the toast is shown, slide in included: it is still there
    // at 5.95 seconds and gone by 6.25, once the slide out is over.
    driver.AdvanceGameTime(lifetime - 0.05);
    EXPECT_THAT(Toasts(), SizeIs(1));
    driver.AdvanceGameTime(0.05 + SlideOut);
    EXPECT_THAT(Toasts(), SizeIs(0));
}

// A toast too short to last as long as its slide in still leaves when the
// slide ends, so no toast ever stays over the table for good.
TEST_F(NotifierSceneTest, AToastWhoseLifetimeEndsWhileItSlidesInLeavesWhenTheSlideEnds) {
    // Five units give a lifetime of 0 seconds, so it is over before the slide in is.
    notifier->ShowNotificationWindow("Hi", "you", false);
    driver.AdvanceGameTime(0.1);
    ASSERT_THAT(Toasts(), SizeIs(1));
    driver.AdvanceGameTime(SlideIn + SlideOut);
    EXPECT_THAT(Toasts(), SizeIs(0));
}

TEST_F(NotifierSceneTest, ATapHidesAToastEarly) {
    RefuseDrop();
    driver.AdvanceGameTime(SlideIn);
    // Only about 0.55 seconds pass in this test, far below the lifetime of 6, so it is the tap
    // that removes the toast.
    driver.Tap(&Toasts()[0]->Owner(), Pointer::Finger());
    driver.AdvanceGameTime(SlideOut);
    EXPECT_THAT(Toasts(), SizeIs(0));
}

TEST_F(NotifierSceneTest, AChineseToastIsSetInTheCulturesFont) {
    // The notifier was built under English, so the toast has to take its font from the culture
    // current when it is shown.
    UseCulture("zh-hans");
    RefuseDrop();
    driver.AdvanceGameTime(SlideIn);
    const auto chinese = LanguageManager::Instance()->GetFont(notifier->fontStyle, "zh-hans");
    // Without this check a missing font would compare equal to a text that has no font either.
    ASSERT_NE(chinese, nullptr);
    for (const char* part : {"Slide/Title", "Slide/Description"}) {
        const fw::GameObject* text = driver.Find("NotificationWindow/" + std::string(part));
        ASSERT_NE(text, nullptr) << part;
        EXPECT_EQ(text->Get<fw::Text>()->Settings().font, chinese) << part;
    }
    EXPECT_EQ(Toasts()[0]->Title(), "这张卡牌不该放在那里。");
}

TEST_F(NotifierSceneTest, ASaveErrorShowsItsWindowAndHidingKeepsItForTheNextTime) {
    ASSERT_FALSE(notifier->saveErrorWindow->Owner().IsActiveSelf());
    notifier->ShowSaveError(true);
    driver.AdvanceGameTime(SlideIn);
    // This reference is used to the end of the test, which works only because hiding switches the
    // window off and does not destroy it. The assertions on saveErrorWindow below stop the test
    // before the reference is used if that ever changes.
    NotificationWindow& error = *notifier->saveErrorWindow;
    EXPECT_TRUE(error.Owner().IsActiveInHierarchy());
    EXPECT_EQ(error.Title(), *LanguageTable::Get(Notifier::SaveErrorTitle));
    EXPECT_FALSE(notifier->saveDeniedWindow->Owner().IsActiveSelf());

    notifier->ShowSaveError(false);
    driver.AdvanceGameTime(SlideOut);
    ASSERT_TRUE(notifier->saveErrorWindow);
    EXPECT_FALSE(error.Owner().IsActiveSelf());

    // A tap dismisses it as it does a toast, and it is still there to show again.
    notifier->ShowSaveError(true);
    driver.AdvanceGameTime(SlideIn);
    driver.Tap(&error.Owner(), Pointer::Finger());
    driver.AdvanceGameTime(SlideOut);
    ASSERT_TRUE(notifier->saveErrorWindow);
    EXPECT_FALSE(error.Owner().IsActiveSelf());
    notifier->ShowSaveError(true);
    driver.AdvanceGameTime(SlideIn);
    EXPECT_TRUE(error.Owner().IsActiveInHierarchy());
}

TEST_F(NotifierSceneTest, ASaveErrorOnTheMapOfDoorsShowsTheSaveDeniedWindowInstead) {
    // Set after Initialise, so the notifier has to ask isInVoderu when the error is shown and not
    // remember an earlier answer.
    mapOpen = true;
    notifier->ShowSaveError(true);
    driver.AdvanceGameTime(SlideIn);
    EXPECT_TRUE(notifier->saveDeniedWindow->Owner().IsActiveInHierarchy());
    EXPECT_EQ(notifier->saveDeniedWindow->Title(), *LanguageTable::Get(Notifier::SaveDeniedTitle));
    EXPECT_FALSE(notifier->saveErrorWindow->Owner().IsActiveSelf());
}

TEST_F(NotifierSceneTest, TheKeptSaveErrorWindowsButtonSpeaksTheCultureChosenLater) {
    // The window is still switched off here, so the search has to include inactive children, which
    // is what true asks for.
    const fw::Text& label = *notifier->continueBtnSaveError->Owner().GetInChildren<fw::Text>(true);
    UseCulture("zh-hans");
    notifier->ShowSaveError(true);
    EXPECT_EQ(label.GetText(), *LanguageTable::Get("UI_MENU_CONTINUE"));
    EXPECT_EQ(label.Settings().font,
              LanguageManager::Instance()->GetFont(LanguageManager::eFontStyle::Button, "zh-hans"));
    // No frame passes and the window is not shown again, so the change of culture itself has to
    // reach the visible label.
    UseCulture("ru");
    EXPECT_EQ(label.GetText(), *LanguageTable::Get("UI_MENU_CONTINUE"));
}

TEST_F(NotifierSceneTest, PicturesOfToastsAndTheSaveErrorWindowInThreeCultures) {
    for (const char* culture : {"en", "ru", "jp"}) {
        UseCulture(culture);
        for (test::SceneDriver::ScreenSize screen : test::SceneDriver::PhoneScreens()) {
            // The order matters: the canvas takes its scale from the screen size when made, so the
            // resize comes first. The background is added before the notifier so that it lies
            // behind the toasts, and the notifier is rebuilt because its old canvas is gone.
            driver.Resize(screen);
            MakeCanvas();
            Picture("Table", *canvas, Placement::Filling(), fw::Colour::FromBytes(46, 52, 58));
            BuildNotifier();
            RefuseDrop();
            // The three toasts carry different texts, so none replaces another and the picture
            // shows a full pile.
            notifier->ShowNotificationWindow(*LanguageTable::Get("UI_LOADFAILEDTITLE"),
                                             *LanguageTable::Get("UI_LOADFAILEDDESC"), false);
            notifier->ShowNotificationWindow(*LanguageTable::Get("UI_SAVEDENIED_TITLE"),
                                             *LanguageTable::Get("UI_SAVEDENIED_DESC"), false);
            driver.AdvanceGameTime(SlideIn);
            driver.SavePicture(std::string("notifier-toasts-") + culture);
            notifier->ShowSaveError(true);
            driver.AdvanceGameTime(SlideIn);
            driver.SavePicture(std::string("notifier-save-error-") + culture);
        }
    }
}

} // namespace
} // namespace kestal
