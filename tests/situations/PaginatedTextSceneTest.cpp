#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "situations/InterfacePieces.h"
#include "situations/notes/PaginatedText.h"
#include "situations/notes/PaginatedTextTemplate.h"
#include "tests/situations/InterfaceSceneTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kestal {
namespace {

using Pointer = test::SceneDriver::Pointer;

// A window's notes pager on the interface canvas.
class PaginatedTextSceneTest : public test::InterfaceSceneTest {
protected:
    PaginatedTextSceneTest() {
        notes = PaginatedTextTemplate::Build(*canvas, Placement::Centred({0, 0}, {600, 300}));
        driver.Frame();
    }

    std::string Shown() const { return notes->Text()->GetText(); }
    // Which of the previous arrow, previous zone, next arrow and next zone
    // a player can use.
    std::string Controls() const {
        std::string works;
        for (const fw::Ref<fw::Button>* button :
             {&notes->prevPage, &notes->prevPageZone, &notes->nextPage, &notes->nextPageZone}) {
            works += (*button)->Interactable() ? '1' : '0';
        }
        return works;
    }
    long PageSounds() const {
        return std::ranges::count(sounds->played, std::string(PaginatedText::PageSound));
    }
    void SettleSlides() { driver.Frames(90); }

    PaginatedText* notes = nullptr;
};

TEST_F(PaginatedTextSceneTest, RepeatedAndEmptyTextsAddNoPage) {
    notes->SetText("The forge is cold.");
    notes->AddText("The forge is cold.");
    notes->AddText(".");
    notes->AddText("");
    EXPECT_EQ(notes->PageCount(), 1);

    notes->AddText("Sparks.");
    notes->AddText("Sparks.");
    SettleSlides();
    EXPECT_EQ(notes->PageCount(), 2);
    EXPECT_EQ(Shown(), "Sparks.");

    // The only page's text again keeps the notes and does not slide.
    notes->SetText("Ash.");
    SettleSlides();
    ASSERT_EQ(notes->PageCount(), 1);
    notes->SetText("Ash.");
    EXPECT_FALSE(notes->IsBusy());
    EXPECT_EQ(Shown(), "Ash.");
}

TEST_F(PaginatedTextSceneTest, TheFirstTextOfAnEmptyPagerIsShownAtOnce) {
    EXPECT_EQ(Controls(), "0000");
    notes->AddText("A description arriving late.");
    SettleSlides();
    EXPECT_EQ(Shown(), "A description arriving late.");
    EXPECT_EQ(Controls(), "0000");
}

// The zones are the big targets a thumb uses: they follow the arrows from
// the first page shown, not only after a first turn.
TEST_F(PaginatedTextSceneTest, ArrowsAndZonesWorkExactlyAwayFromTheEnds) {
    notes->SetText("one");
    notes->AddText("two");
    notes->AddText("three");
    SettleSlides();
    EXPECT_EQ(Shown(), "three");
    EXPECT_EQ(Controls(), "1100");

    driver.Tap("Notes/PreviousZone", Pointer::Finger());
    SettleSlides();
    EXPECT_EQ(Shown(), "two");
    EXPECT_EQ(Controls(), "1111");

    driver.Tap("Notes/PreviousPage", Pointer::Finger());
    SettleSlides();
    EXPECT_EQ(Shown(), "one");
    EXPECT_EQ(Controls(), "0011");

    // Disabled controls at the end turn nothing.
    driver.Tap("Notes/PreviousZone", Pointer::Finger());
    SettleSlides();
    EXPECT_EQ(Shown(), "one");

    driver.Tap("Notes/NextZone", Pointer::Finger());
    SettleSlides();
    EXPECT_EQ(Shown(), "two");
}

TEST_F(PaginatedTextSceneTest, ATurnAskedForDuringASlideIsLostButSounds) {
    notes->SetText("one");
    notes->AddText("two");
    notes->AddText("three");
    SettleSlides();
    const long before = PageSounds();
    notes->ShowPrevPage();
    driver.Frame();
    ASSERT_TRUE(notes->IsBusy());
    notes->ShowPrevPage();
    SettleSlides();
    EXPECT_EQ(Shown(), "two");
    EXPECT_EQ(PageSounds() - before, 2);
}

// A completion text arriving while the player turns back a page is where
// the slide ends, whichever half of the slide it arrives in.
TEST_F(PaginatedTextSceneTest, ATextArrivingDuringASlideIsThePageItEndsOn) {
    for (const int framesIntoSlide : {1, 12}) {
        SCOPED_TRACE(framesIntoSlide);
        notes->SetText("one");
        SettleSlides();
        notes->AddText("two");
        SettleSlides();
        notes->ShowPrevPage();
        driver.Frames(framesIntoSlide);
        ASSERT_TRUE(notes->IsBusy());
        notes->AddText("The work is done.");
        SettleSlides();
        EXPECT_EQ(notes->CurrentPage(), 2);
        EXPECT_EQ(Shown(), "The work is done.");
        EXPECT_EQ(Controls(), "1100");
    }
}

TEST_F(PaginatedTextSceneTest, TheFinalPageAndPagesByNumber) {
    notes->SetText("0");
    for (const char* page : {"1", "2", "3", "4"}) {
        notes->AddText(page);
        SettleSlides();
    }
    notes->ShowPageNum(2);
    SettleSlides();
    EXPECT_EQ(Shown(), "2");
    notes->ShowFinalPage();
    SettleSlides();
    EXPECT_EQ(Shown(), "4");
    // Out of range pages are clamped.
    notes->SetPage(-3);
    EXPECT_EQ(Shown(), "0");
    notes->SetPage(9);
    EXPECT_EQ(Shown(), "4");
}

TEST_F(PaginatedTextSceneTest, ASwitchedOffPagerTurnsAtOnceAndShowsTheLastPageWhenBack) {
    notes->SetText("one");
    notes->AddText("two");
    SettleSlides();
    notes->Owner().SetActive(false);
    notes->AddText("three");
    EXPECT_EQ(Shown(), "three");
    notes->SetPage(0);
    notes->Owner().SetActive(true);
    EXPECT_EQ(Shown(), "three");
    EXPECT_EQ(notes->GetCurrentTexts().size(), 3u);
}

} // namespace
} // namespace kestal
