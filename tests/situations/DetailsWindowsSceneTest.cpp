/*
 * Drives the token and aspect details windows in a scene with real cards, a notifier and a canvas,
 * checking what they show, when they hide and how they share the screen. A request goes to the
 * notifier, which passes it to the windows; a tap on a card takes the same way. The windows slide,
 * so tests advance the game time before they look. BuildScene wires all of this in a fixed order
 * and can be run again for another culture or screen size. Slot requests also reach the table,
 * where a fake records what was pinged.
 */
#include "content/compendium/ICompendium.h"
#include "content/language/LanguageTable.h"
#include "content/model/SlotSpecification.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "seams/ITabletopManager.h"
#include "situations/InterfacePieces.h"
#include "situations/aspects/AspectSetsDisplay.h"
#include "situations/aspects/AspectsDisplay.h"
#include "situations/details/AspectDetailsWindow.h"
#include "situations/details/DetailsWindows.h"
#include "situations/details/DetailsWindowsTemplate.h"
#include "situations/details/TokenDetailsWindow.h"
#include "situations/notifier/Notifier.h"
#include "situations/notifier/NotifierTemplate.h"
#include "situations/widgets/BackgroundAdjusterForText.h"
#include "tabletop/cards/ElementStackToken.h"
#include "tests/situations/InterfaceSceneTest.h"
#include "tests/support/CardTable.h"
#include "tests/support/FakeTabletopManager.h"
#include "viewkit/UIStyle.h"
#include "viewkit/localised/BabelfishTemplate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestal {
namespace {

using ::testing::Contains;
using ::testing::Not;
using Pointer = test::SceneDriver::Pointer;

// A slide out and back in, with a frame to spare.
constexpr double Slides = 0.5;

// Hears which slots the details window asks the table to ping.
class PingingTable : public test::FakeTabletopManager {
public:
    using FakeTabletopManager::FakeTabletopManager;
    // Ids are added and never cleared, so a later check against the same list also proves that
    // nothing more was pinged in the meantime.
    void HighlightAllStacksForSlotSpecificationOnTabletop(const SlotSpecification& slot) override {
        pinged.push_back(slot.Id);
    }
    std::vector<std::string> pinged;
};

// The table with its cards under the interface canvas, the notifier and the
// two details windows wired as the game scene wires them.
class DetailsWindowsSceneTest : public test::InterfaceSceneTest {
protected:
    DetailsWindowsSceneTest() { BuildScene("en"); }

    // Builds the scene from nothing and reassigns every pointer the tests use. References to cards
    // or windows taken before a call must not be used after it.
    void BuildScene(const std::string& culture) {
        // The old table goes first. Assigning the new one directly would build it while the old
        // one was still alive, because a unique_ptr lets go of its old object after the new one is
        // made.
        table.reset();
        UseCulture(culture);
        table = std::make_unique<test::CardTable>(ShippedContent(culture), culture);
        // The fake manager is given the situations of the new table, so the table has to exist by
        // now.
        tabletop = std::make_shared<PingingTable>(ShippedContent(culture), *table->situations);
        Registry().Register<ITabletopManager>(tabletop);
        MakeCanvas();
        DetailsWindowsTemplate::Register();
        notifier = NotifierTemplate::Build(*canvas);
        windows = DetailsWindowsTemplate::Build(*canvas);
        // The notifier gets its windows before Initialise runs, and is registered once it is
        // wired.
        notifier->detailsWindows = windows;
        notifier->Initialise();
        // The notifier is a part of its game object, which is already owned by a shared pointer.
        // This pointer shares that ownership and merely points at the notifier; one made from the
        // bare pointer would be a second owner and delete it twice.
        Registry().Register<INotifier>(std::shared_ptr<INotifier>(notifier->Owner().shared_from_this(),
                                                                  static_cast<INotifier*>(notifier)));
        driver.Frame();
    }

    TokenDetailsWindow& Token() const { return *windows->tokenDetails; }
    AspectDetailsWindow& Aspect() const { return *windows->aspectDetails; }
    // The lookup is dereferenced without a check, so the id has to be in the shipped content.
    static const Element& ElementOf(const std::string& id) {
        return *Registry().Retrieve<ICompendium>()->GetElementById(id);
    }
    // Asks about the whole chain of parents, so a part that is itself active still counts as
    // hidden while its window is.
    static bool Shown(const fw::Ref<fw::GameObject>& part) { return part->IsActiveInHierarchy(); }
    // The names of the shown aspect frames of a row.
    static std::vector<std::string> Frames(const fw::GameObject& row) {
        std::vector<std::string> names;
        for (const auto& child : row.Children()) {
            // Frames waiting to be destroyed stay among the children for a time and are left out
            // here.
            if (!child->IsPendingDestroy() && child->IsActiveSelf()) {
                names.push_back(child->Name());
            }
        }
        return names;
    }
    static float Scale(const fw::Ref<fw::Image>& icon) {
        return icon->Owner().Get<fw::UiRect>()->LocalScale().x;
    }

    std::unique_ptr<test::CardTable> table;
    std::shared_ptr<PingingTable> tabletop;
    Notifier* notifier = nullptr;
    DetailsWindows* windows = nullptr;
};

TEST_F(DetailsWindowsSceneTest, ATappedFadingCardShowsItsDetailsWithATimerThatRunsUntilTheCardIsGone) {
    // This card fades, which is what gives the window a countdown to show.
    ElementStackToken& card = table->Place("hireling_porter", 1, {0, 0});
    driver.Frame();
    driver.Tap(&card.Owner(), Pointer::Finger());
    driver.AdvanceGameTime(Slides);
    ASSERT_TRUE(Token().IsShown());
    EXPECT_EQ(Token().Title(), ElementOf("hireling_porter").Label);
    EXPECT_EQ(Token().Description(), ElementOf("hireling_porter").Description);
    EXPECT_TRUE(Shown(Token().cardInfoHolder));
    EXPECT_TRUE(Shown(Token().decayView));
    EXPECT_FALSE(Shown(Token().uniqueInfo));
    EXPECT_FALSE(Shown(Token().slotInfoHolder));
    // The card's aspects, without the card's own element.
    const std::vector<std::string> aspects =
        Frames(Token().aspectsDisplayFlat->row ? *Token().aspectsDisplayFlat->row
                                               : Token().aspectsDisplayFlat->Owner());
    EXPECT_THAT(aspects, Contains("Aspect - follower"));
    EXPECT_THAT(aspects, Not(Contains("Aspect - hireling_porter")));

    const std::string before = Token().decayCountText->GetText();
    EXPECT_EQ(before, card.GetCardDecayTime());
    // The window's text must follow the card at once: no frame passes between the decay and the
    // check.
    card.Decay(30);
    EXPECT_NE(Token().decayCountText->GetText(), before);
    EXPECT_EQ(Token().decayCountText->GetText(), card.GetCardDecayTime());

    const std::string last = Token().decayCountText->GetText();
    // Once the card is gone the countdown must stop reading it. A second later the text still
    // shows the last time it had.
    card.Retire(CardVFX::None);
    driver.AdvanceGameTime(1);
    EXPECT_EQ(Token().decayCountText->GetText(), last);
}

TEST_F(DetailsWindowsSceneTest, AWindowLeftAloneHidesAfterTenSecondsAndAFingerOnItHoldsTheCount) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {0, 0});
    notifier->ShowCardElementDetails(*card.GetElement(), card);
    // The window has been up for 4.5 seconds, of which 0.25 went on sliding in, so the idle count
    // should be near 4.25.
    driver.AdvanceGameTime(Slides + 4);
    // The quarter second it slid in for does not count.
    const float counted = Token().IdleTime();
    EXPECT_NEAR(counted, Slides + 4 - 0.25, 0.05);

    driver.Press(&Token().Owner(), Pointer::Finger());
    // Twenty seconds is twice the limit, so the window would be gone if the count ran on under the
    // finger.
    driver.AdvanceGameTime(20);
    EXPECT_TRUE(Token().IsShown());
    EXPECT_FLOAT_EQ(Token().IdleTime(), counted);
    // Lifting the finger off the window is a tap on it, which closes it.
    driver.Release(Pointer::Finger());
    driver.AdvanceGameTime(Slides);
    EXPECT_FALSE(Token().IsShown());

    notifier->ShowCardElementDetails(*card.GetElement(), card);
    // After 9.5 seconds the idle count is about 9.25, still under ten. The next 1.5 seconds carry
    // it past ten, at about 10.25 since the request, and leave 0.75 for the slide out.
    driver.AdvanceGameTime(Slides + 9);
    EXPECT_TRUE(Token().IsShown());
    driver.AdvanceGameTime(1 + Slides);
    EXPECT_FALSE(Token().IsShown());
}

TEST_F(DetailsWindowsSceneTest, AnotherCardWhileShownSlidesInItsPlaceAndCountsFromZero) {
    ElementStackToken& porter = table->Place("hireling_porter", 1, {-200, 0});
    ElementStackToken& rose = table->Place("rose_a", 1, {200, 0});
    notifier->ShowCardElementDetails(*porter.GetElement(), porter);
    // The first card's count is above five seconds by now, so an idle time under half a second
    // further down shows that it began again for the second card.
    driver.AdvanceGameTime(Slides + 5);
    notifier->ShowCardElementDetails(*rose.GetElement(), rose);
    // It slides out with the first card still on it.
    driver.Frame();
    EXPECT_EQ(Token().Title(), ElementOf("hireling_porter").Label);
    driver.AdvanceGameTime(Slides);
    EXPECT_EQ(Token().Title(), ElementOf("rose_a").Label);
    EXPECT_LT(Token().IdleTime(), 0.5f);
    EXPECT_FALSE(Shown(Token().decayView));
    EXPECT_TRUE(Shown(Token().uniqueInfo));
}

TEST_F(DetailsWindowsSceneTest, TheDropZoneStandInExplainsNothing) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {0, 0});
    card.Owner().SetName(DetailsWindows::DropZoneCardName);
    notifier->ShowCardElementDetails(*card.GetElement(), card);
    driver.AdvanceGameTime(Slides);
    EXPECT_FALSE(Token().IsShown());
}

TEST_F(DetailsWindowsSceneTest, AnAspectOpensUnderTheTokenDetailsFromThereAndAloneFromAStrip) {
    ElementStackToken& card = table->Place("hireling_porter", 1, {0, 0});
    notifier->ShowCardElementDetails(*card.GetElement(), card);
    // Lets the token window's idle count reach about three seconds, so that a value below one
    // after the aspect opens proves the count was restarted.
    driver.AdvanceGameTime(Slides + 3);
    notifier->ShowElementDetails(ElementOf("follower"), true);
    driver.AdvanceGameTime(Slides);
    ASSERT_TRUE(Aspect().IsShown());
    EXPECT_TRUE(Token().IsShown());
    EXPECT_LT(Token().IdleTime(), 1.0f);
    EXPECT_EQ(Aspect().Title(), ElementOf("follower").Label);
    const fw::Vec2 token = Token().Owner().Get<fw::UiRect>()->AnchoredPosition();
    const fw::Vec2 aspect = Aspect().Owner().Get<fw::UiRect>()->AnchoredPosition();
    // Positions fall as y shrinks: the aspect window sits below the token window by that window's
    // own height plus the gap.
    EXPECT_FLOAT_EQ(aspect.y, token.y - AspectDetailsWindow::GapUnderTokenDetails - Token().PanelHeight());

    // The same aspect in the same place: nothing moves.
    notifier->ShowElementDetails(ElementOf("follower"), true);
    // Checked straight after the call, before a slide could have run its course.
    EXPECT_FALSE(Aspect().IsBusy());

    // The same aspect, asked for from outside a details window, closes the token window and moves
    // to the place it takes when alone.
    notifier->ShowElementDetails(ElementOf("follower"), false);
    driver.AdvanceGameTime(Slides);
    EXPECT_TRUE(Aspect().IsShown());
    EXPECT_FALSE(Token().IsShown());
    EXPECT_EQ(Aspect().Owner().Get<fw::UiRect>()->AnchoredPosition(), Aspect().posNoTokenDetails);

    // Any other details hide the aspect.
    notifier->ShowCardElementDetails(*card.GetElement(), card);
    driver.AdvanceGameTime(Slides);
    EXPECT_FALSE(Aspect().IsShown());
}

TEST_F(DetailsWindowsSceneTest, ASlotShowsWhatItNeedsAndRefusesAndPingsTheTableUnlessGreedy) {
    SlotSpecification slot("errand");
    // With no label the title falls back to the general word for an aspect, and the description,
    // which is not set here, to the text for an empty space.
    slot.Label.clear();
    slot.Required = AspectsDictionary{{"lore", 1}};
    slot.Forbidden = AspectsDictionary{{"follower", 1}};
    slot.Consumes = true;
    notifier->ShowSlotDetails(slot, false, true);
    driver.AdvanceGameTime(Slides);
    EXPECT_EQ(Token().Title(), LanguageTable::GetOrEmpty("UI_SLOT") + LanguageTable::GetOrEmpty("UI_ASPECT"));
    EXPECT_EQ(Token().Description(), LanguageTable::GetOrEmpty("UI_EMPTYSPACE"));
    EXPECT_FALSE(Token().artwork->Owner().IsActiveSelf());
    EXPECT_TRUE(Shown(Token().consumesInfo));
    EXPECT_FALSE(Shown(Token().greedyInfo));
    EXPECT_THAT(Frames(Token().aspectsDisplayRequiredAndForbidden->Owner()),
                ::testing::ElementsAre("Required", "Aspect - lore", "Forbidden", "Aspect - follower"));
    EXPECT_THAT(tabletop->pinged, ::testing::ElementsAre("errand"));

    // Greedy wins over consumes: only its icon pulses, and nothing is pinged.
    SlotSpecification greedy("hunger");
    greedy.Label = "Hunger";
    greedy.Greedy = true;
    greedy.Consumes = true;
    notifier->ShowSlotDetails(greedy, true, true);
    // The window was already up, so it slides out and in again before the icon pulses. The extra
    // 0.2 seconds catches the icon while it is enlarged, and 0.6 seconds more is enough for the
    // pulse to end.
    driver.AdvanceGameTime(Slides + 0.2);
    EXPECT_EQ(Token().Title(), LanguageTable::GetOrEmpty("UI_SLOT") + "Hunger");
    EXPECT_TRUE(Token().IsPulsing());
    EXPECT_GT(Scale(Token().greedyIcon), 1.3f);
    EXPECT_FLOAT_EQ(Scale(Token().consumesIcon), 1.0f);
    driver.AdvanceGameTime(0.6);
    EXPECT_FALSE(Token().IsPulsing());
    EXPECT_FLOAT_EQ(Scale(Token().greedyIcon), 1.0f);
    EXPECT_EQ(Token().greedyIcon->GetColour(), UIStyle::slotDefault);
    // The list still holds just the first slot, so the greedy one added nothing.
    EXPECT_THAT(tabletop->pinged, ::testing::ElementsAre("errand"));
}

TEST_F(DetailsWindowsSceneTest, ADeckShowsItsBackAndItsDrawsLeftOnlyAboveZero) {
    const IDeckSpec& deck = *Registry().Retrieve<ICompendium>()->GetDeckSpecById("lanternmouth_streets");
    // With no draws left the count is hidden altogether, not shown as zero, while the deck's
    // artwork stays.
    notifier->ShowDeckDetails(deck, 0);
    driver.AdvanceGameTime(Slides);
    EXPECT_EQ(Token().Title(), deck.Label());
    EXPECT_TRUE(Token().artwork->Owner().IsActiveSelf());
    EXPECT_FALSE(Token().deckInfos->Owner().IsActiveSelf());

    notifier->ShowDeckDetails(deck, 3);
    driver.AdvanceGameTime(Slides);
    EXPECT_TRUE(Token().deckInfos->Owner().IsActiveSelf());
    EXPECT_EQ(Token().deckInfos->TextElement()->GetText(),
              LanguageTable::GetOrEmpty("UI_UPCOMINGDRAWS") + "3");
}

TEST_F(DetailsWindowsSceneTest, TheAspectBackgroundHasALineMoreThanItsTextAndAtLeastItsMinimumPlusOne) {
    BackgroundAdjusterForText& adjuster = *Aspect().adjuster;
    // The window has not been opened by a request here, so it is switched on by hand, and Adjust
    // is called after each change of the minimum.
    Aspect().Owner().SetActive(true);
    Aspect().description->SetText("one\ntwo\nthree");
    adjuster.minimumLines = 5;
    adjuster.Adjust();
    // Three lines of text would need four strips, but the minimum of 5 plus one asks for six, and
    // the larger number wins.
    EXPECT_EQ(adjuster.backgroundMidContainer->Owner().ChildCount(), 6u);

    adjuster.minimumLines = 0;
    adjuster.Adjust();
    const float lines = static_cast<float>(adjuster.backgroundMidContainer->Owner().ChildCount());
    EXPECT_GE(lines * DetailsWindowsTemplate::LineHeight, Aspect().description->RenderedHeight());
    // Three lines and one more make four, with room for one extra. No frame passes after the
    // second Adjust, so strips left over from the six before would break this limit.
    EXPECT_LE(lines, 5);
}

TEST_F(DetailsWindowsSceneTest, PicturesOfACardsAndAnAspectsDetailsInThreeCultures) {
    for (const char* culture : {"en", "ru", "zh-hans", "jp"}) {
        for (test::SceneDriver::ScreenSize screen : test::SceneDriver::PhoneScreens()) {
            driver.Resize(screen);
            // The scene is rebuilt for each size as well as each culture, because the canvas has
            // to be made after the resize.
            BuildScene(culture);
            ElementStackToken& card = table->Place("hireling_porter", 1, {-300, 0});
            table->Place("rose_a", 1, {-100, 0});
            notifier->ShowCardElementDetails(*card.GetElement(), card);
            // Asked for as if from the details window, so that the aspect opens beneath the card's
            // details and both are in one picture.
            notifier->ShowElementDetails(ElementOf("follower"), true);
            driver.AdvanceGameTime(Slides);
            driver.SavePicture(std::string("details-card-aspect-") + culture);

            SlotSpecification slot("errand");
            slot.Required = AspectsDictionary{{"lore", 1}};
            slot.Forbidden = AspectsDictionary{{"follower", 1}};
            slot.Greedy = true;
            slot.Consumes = true;
            notifier->ShowSlotDetails(slot, false, false);
            driver.AdvanceGameTime(Slides);
            driver.SavePicture(std::string("details-slot-") + culture);
        }
    }
}

} // namespace
} // namespace kestal
