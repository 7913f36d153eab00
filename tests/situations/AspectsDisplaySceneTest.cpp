/*
 * Builds the aspect rows on a panel and drives them with a simulated finger, checking which frames
 * are shown, how wide they are and what a tap asks for. The fixture carries three rows: a paged
 * strip, a row of prefixed sets and a flat row marked as lying in a details window. Tests give a
 * row its aspects, let a frame pass and then read the row's children by name. Requests for details
 * go through the registered notifier to a recorder, which keeps them in order.
 */
#include "content/language/LanguageTable.h"
#include "content/services/Registry.h"
#include "framework/GameObject.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/aspects/AspectSetsDisplay.h"
#include "situations/aspects/AspectsDisplay.h"
#include "situations/aspects/AspectsDisplayTemplate.h"
#include "situations/aspects/ElementFrame.h"
#include "tests/situations/InterfaceSceneTest.h"
#include "tests/support/FakeNotifier.h"
#include "viewkit/UIStyle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Pointer = test::SceneDriver::Pointer;

// Hears which details the frames ask for.
class DetailsRecorder : public test::FakeNotifier {
public:
    // Keeps the element's id and marks a request from a details window, so one list shows both
    // what was asked for and from where.
    void ShowElementDetails(const Element& element, bool fromDetailsWindow) override {
        details.push_back(element.Id + (fromDetailsWindow ? " from details" : ""));
    }
    std::vector<std::string> details;
};

// A window's panel with the aspect rows a situation window and a details
// window carry, on the interface canvas.
class AspectsDisplaySceneTest : public test::InterfaceSceneTest {
protected:
    // The recorder exists by now, because member initialisers run before this body. It is
    // registered before the panel is built, so it is in place for whatever the rows ask of the
    // registry.
    AspectsDisplaySceneTest() {
        Registry().Register<INotifier>(notifier);
        BuildPanel();
    }

    // Reassigns the panel and row pointers, so it can be called again after a new canvas is made.
    // Everything hangs on the current canvas, which must exist first.
    void BuildPanel() {
        Picture("Table", *canvas, Placement::Filling(), fw::Colour::FromBytes(46, 52, 58));
        panel = &Picture("Panel", *canvas, Placement::Centred({0, 0}, {600, 420}),
                         fw::Colour::FromBytes(22, 27, 34), 14)
                     ->Owner();
        strip = AspectsDisplayTemplate::BuildStrip(
            *panel, Placement::At({0, 1}, {20, -30}, {AspectsDisplayTemplate::StripWidth, 64}));
        sets = AspectsDisplayTemplate::BuildSetsRow(*panel, Placement::At({0, 1}, {20, -130}, {560, 64}));
        // A set's index picks its prefix: set 0 is shown after Required and set 1 after Forbidden.
        sets->setPrefixes = {AspectsDisplayTemplate::RequiredPrefix, AspectsDisplayTemplate::ForbiddenPrefix};
        flat = AspectsDisplayTemplate::BuildRow(*panel, Placement::At({0, 1}, {20, -230}, {560, 64}));
        flat->isWithinDetailsWindow = true;
        driver.Frame();
    }

    // The names of the row's shown children, in order.
    static std::vector<std::string> Shown(const fw::GameObject& row) {
        std::vector<std::string> names;
        for (const auto& child : row.Children()) {
            // A child waiting to be destroyed is still in the list, so without this check the
            // frames of the previous page could be counted with the new ones.
            if (!child->IsPendingDestroy() && child->IsActiveSelf()) {
                names.push_back(child->Name());
            }
        }
        return names;
    }
    std::vector<std::string> StripFrames() const { return Shown(*strip->row); }
    bool Works(const fw::Ref<fw::Button>& button) const { return button->Interactable(); }
    float WidthOf(const std::string& name) const { return driver.Find(name)->Get<fw::UiRect>()->Size().x; }

    std::shared_ptr<DetailsRecorder> notifier = std::make_shared<DetailsRecorder>();
    fw::GameObject* panel = nullptr;
    AspectsDisplay* strip = nullptr;
    AspectSetsDisplay* sets = nullptr;
    AspectsDisplay* flat = nullptr;
};

// Six aspects of value 1 are one more than a page holds, which gives pages of five and one.
const AspectsDictionary SixPrinciples{{"onyx", 1}, {"russet", 1}, {"coral", 1},
                                      {"jade", 1}, {"cobalt", 1}, {"amber", 1}};

TEST_F(AspectsDisplaySceneTest, TheStripPagesSixAspectsAndBothNextControlsWorkFromTheStart) {
    strip->DisplayAspects(&SixPrinciples);
    driver.Frame();
    EXPECT_THAT(StripFrames(), ElementsAre("Aspect - onyx", "Aspect - russet", "Aspect - coral",
                                           "Aspect - jade", "Aspect - cobalt"));
    EXPECT_TRUE(Works(strip->nextAspects));
    EXPECT_TRUE(Works(strip->nextAspectsZone));
    // On the first page there is nothing to go back to, so the arrow and its zone are both off; on
    // the last page the same holds for the next controls.
    EXPECT_FALSE(Works(strip->prevAspects));
    EXPECT_FALSE(Works(strip->prevAspectsZone));

    // The zone between the last frame and the arrow turns the page as the
    // arrow does (the frames over it ask for their details instead).
    driver.Tap(test::SceneDriver::Spot("NextZone").Offset({40, 0}), Pointer::Finger());
    driver.Frame();
    EXPECT_THAT(StripFrames(), ElementsAre("Aspect - amber"));
    EXPECT_TRUE(Works(strip->prevAspects));
    EXPECT_TRUE(Works(strip->prevAspectsZone));
    EXPECT_FALSE(Works(strip->nextAspects));
    EXPECT_FALSE(Works(strip->nextAspectsZone));

    driver.Tap("PreviousAspects", Pointer::Finger());
    driver.Frame();
    EXPECT_EQ(strip->CurrentPage(), 0);
    EXPECT_EQ(StripFrames().size(), 5u);
}

TEST_F(AspectsDisplaySceneTest, FramesAreAsWideAsTheirNumberAndHiddenAspectsGetNone) {
    // The strain aspect is hidden, so four entries give three frames. The widths follow the number
    // shown: 90 for two digits, 70 for one digit and 50 for a value of 1, which shows no number.
    const AspectsDictionary aspects{{"lore", 12}, {"strain", 3}, {"cobalt", 4}, {"onyx", 1}};
    strip->DisplayAspects(&aspects);
    driver.Frame();
    EXPECT_THAT(StripFrames(), ElementsAre("Aspect - lore", "Aspect - cobalt", "Aspect - onyx"));
    EXPECT_FLOAT_EQ(WidthOf("Aspect - lore"), 90);
    EXPECT_FLOAT_EQ(WidthOf("Aspect - cobalt"), 70);
    EXPECT_FLOAT_EQ(WidthOf("Aspect - onyx"), 50);
    EXPECT_TRUE(driver.Find("Aspect - lore/Quantity")->IsActiveSelf());
    EXPECT_EQ(driver.Find("Aspect - lore/Quantity")->Get<fw::Text>()->GetText(), "12");
    EXPECT_FALSE(driver.Find("Aspect - onyx/Quantity")->IsActiveSelf());
    EXPECT_EQ(strip->PageCount(), 1);
}

TEST_F(AspectsDisplaySceneTest, AnEmptyDictionaryHidesTheDisplayOnlyWhenItHidesIfEmpty) {
    strip->DisplayAspects(&SixPrinciples);
    const AspectsDictionary none;
    // The strip does not hide when empty, so it must stay active while the six aspects shown
    // before are cleared and both next controls go off.
    strip->DisplayAspects(&none);
    driver.Frame();
    EXPECT_TRUE(strip->Owner().IsActiveSelf());
    EXPECT_THAT(StripFrames(), IsEmpty());
    EXPECT_FALSE(Works(strip->nextAspects));
    EXPECT_FALSE(Works(strip->nextAspectsZone));

    flat->hideIfEmpty = true;
    // A null dictionary counts as an empty one. The display is checked without a frame in between,
    // so it has to hide within the call.
    flat->DisplayAspects(nullptr);
    EXPECT_FALSE(flat->Owner().IsActiveSelf());
}

TEST_F(AspectsDisplaySceneTest, HoveringAFrameTintsItAndATapAsksForItsDetails) {
    const AspectsDictionary aspects{{"lore", 2}};
    strip->DisplayAspects(&aspects);
    flat->DisplayAspects(&aspects);
    driver.Frame();
    // Both rows hold a frame named Aspect - lore, so it is looked up within its own row and not in
    // the whole scene.
    fw::GameObject* frame = strip->row->FindChild("Aspect - lore");
    const fw::Image& icon = *frame->FindChild("Icon")->Get<fw::Image>();
    driver.Press(frame, Pointer::Finger());
    EXPECT_EQ(icon.Tint(), UIStyle::aspectHover);
    EXPECT_THAT(sounds->played, ElementsAre("TokenHover"));
    // Pressing and releasing on the same frame is a tap, which is where the first lore in the
    // recorded details comes from.
    driver.Release(Pointer::Finger());
    EXPECT_EQ(icon.Tint(), fw::Colour::White());

    // A frame in a details window says so, so the aspect opens under it.
    driver.Tap(flat->Owner().FindChild("Aspect - lore"), Pointer::Finger());
    EXPECT_THAT(notifier->details, ElementsAre("lore", "lore from details"));
}

TEST_F(AspectsDisplaySceneTest, SetsShowEachAfterItsPrefixAndSkipEmptyOnes) {
    // Set 1 is added before set 0, yet Required comes first: the order on screen follows the index
    // and not the order of the calls.
    sets->AddAspectSet(1, AspectsDictionary{{"onyx", 1}});
    sets->AddAspectSet(0, AspectsDictionary{{"lore", 1}, {"cobalt", 2}});
    driver.Frame();
    EXPECT_THAT(Shown(sets->Owner()),
                ElementsAre("Required", "Aspect - lore", "Aspect - cobalt", "Forbidden", "Aspect - onyx"));
    EXPECT_EQ(sets->Owner().FindChild("Required")->Get<fw::Text>()->GetText(),
              LanguageTable::GetOrEmpty("UI_ASPECTSREQUIRED"));

    // Adding under an index already in use replaces that set. An empty set takes its prefix away
    // with it, leaving just Forbidden and its aspect.
    sets->AddAspectSet(0, AspectsDictionary{});
    driver.Frame();
    EXPECT_THAT(Shown(sets->Owner()), ElementsAre("Forbidden", "Aspect - onyx"));

    // With set 0 already empty, emptying set 1 leaves nothing to show, so the whole display hides
    // at once. Turning the flag off and clearing must bring it back, active but without children.
    sets->hideIfEmpty = true;
    sets->AddAspectSet(1, AspectsDictionary{});
    EXPECT_FALSE(sets->Owner().IsActiveSelf());
    sets->hideIfEmpty = false;
    sets->Clear();
    driver.Frame();
    EXPECT_TRUE(sets->Owner().IsActiveSelf());
    EXPECT_THAT(Shown(sets->Owner()), IsEmpty());
}

TEST_F(AspectsDisplaySceneTest, PicturesOfTheRowsInThreeCultures) {
    const AspectsDictionary strip1{{"lore", 12}, {"cobalt", 4}, {"onyx", 1}, {"jade", 2}, {"amber", 1}};
    const AspectsDictionary required{{"lore", 1}, {"cobalt", 2}};
    const AspectsDictionary forbidden{{"onyx", 1}};
    const AspectsDictionary card{{"person", 1}, {"russet", 3}, {"influence", 1}, {"coral", 11}};
    for (const char* culture : {"en", "ru", "jp"}) {
        UseCulture(culture);
        for (test::SceneDriver::ScreenSize screen : test::SceneDriver::PhoneScreens()) {
            driver.Resize(screen);
            // The canvas is made anew for each screen size, and the panel after it, since the row
            // pointers would otherwise still name the rows built before.
            MakeCanvas();
            BuildPanel();
            strip->DisplayAspects(&strip1);
            sets->AddAspectSet(0, required);
            sets->AddAspectSet(1, forbidden);
            flat->DisplayAspects(&card);
            // The arrows' tints settle.
            driver.AdvanceGameTime(0.2);
            driver.SavePicture(std::string("aspects-") + culture);
        }
    }
}

} // namespace
} // namespace kestal
