/*
 * Runs the real status bar and character panel on a canvas and checks them through what they show:
 * counts, pictures, folding, position and the typed name. The fixture registers the catalogue,
 * table, character and chronicler, then builds the bar from a private copy of a legacy. Cards laid
 * on the table reach the bar through the stacks catalogue, while taps and typing go in through the
 * driver as input events. Several tests initialise the bar again or destroy and rebuild it, so the
 * bar and panel pointers must be renewed by BuildBar after that.
 */
#include "content/compendium/Compendium.h"
#include "content/language/LanguageTable.h"
#include "content/model/Legacy.h"
#include "content/services/Registry.h"
#include "engine/Character.h"
#include "engine/Chronicler.h"
#include "engine/SituationsCatalogue.h"
#include "engine/StackManagersCatalogue.h"
#include "framework/App.h"
#include "framework/GameObject.h"
#include "framework/InputEvent.h"
#include "framework/StoredSettings.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Text.h"
#include "framework/ui/UiRect.h"
#include "situations/InterfacePieces.h"
#include "situations/statusbar/ElementOverview.h"
#include "situations/statusbar/StatusBar.h"
#include "situations/statusbar/StatusBarElementCount.h"
#include "situations/statusbar/StatusBarTemplate.h"
#include "tests/situations/InterfaceSceneTest.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakeTabletopManager.h"
#include "viewkit/ResourcesManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestal {
namespace {

using ::testing::ElementsAre;
using Pointer = test::SceneDriver::Pointer;

// The game scene's table with the interface scale the settings gave it.
class ScaledTable : public test::FakeTabletopManager {
public:
    using FakeTabletopManager::FakeTabletopManager;
    void SetScaleFactor(float scale) override { interfaceScale = scale; }
    float GetScaleFactor() const override { return interfaceScale; }
    // Tests of the placement change this through SetScaleFactor; the others run at 1.25.
    float interfaceScale = 1.25f;
};

// The status bar and the character panel of a run, over a table whose cards
// the test lays down, as the game scene sets them up.
class StatusBarSceneTest : public test::InterfaceSceneTest {
protected:
    // The order follows who needs whom: the character is made from the legacy, the chronicler from
    // the character, and BuildBar comes last because it reads the legacy, the catalogue and the
    // character.
    StatusBarSceneTest() {
        Registry().Register(catalogue);
        table = std::make_shared<ScaledTable>(Registry().Retrieve<ICompendium>(), situations);
        Registry().Register<ITabletopManager>(table);
        legacy = CopyOfFirstLegacy();
        character = std::make_shared<Character>(legacy);
        character->SetName(LanguageTable::GetOrEmpty(StatusBar::TapToName));
        character->SetProfession(legacy->Label);
        Registry().Register(character);
        chronicler = std::make_shared<Chronicler>(*character, *Registry().Retrieve<ICompendium>());
        Registry().Register(chronicler);
        BuildBar();
    }

    // A legacy of our own, so the shipped content stays as it is.
    static std::shared_ptr<Legacy> CopyOfFirstLegacy() {
        auto copy = std::make_shared<Legacy>(*Registry().Retrieve<ICompendium>()->GetAllLegacies().front());
        // An empty list makes the bar fall back on its four default elements, which it also writes
        // into this copy.
        copy->StatusBarElements.clear();
        return copy;
    }

    // Called by the constructor and again by tests that have destroyed the old bar and panel. The
    // table and character are left alone, so a rebuilt bar has to pick up the cards already lying
    // there. The closing frame lets the new objects run once before they are checked.
    void BuildBar() {
        Picture("Table", *canvas, Placement::Filling(), fw::Colour::FromBytes(46, 52, 58));
        bar = StatusBarTemplate::BuildBar(*canvas);
        panel = StatusBarTemplate::BuildPanel(*canvas);
        bar->Initialise(legacy, catalogue, Registry().Retrieve<ICompendium>());
        bar->UpdateDisplay();
        panel->UpdateCharacterDetailsView(*character);
        driver.Frame();
    }

    // Changes the stacks directly and runs no frame, so a test can see whether the bar reacts at
    // once.
    void PutOnTable(const std::string& elementId, int quantity) {
        table->TableStacks().ModifyElementQuantity(elementId, quantity, Source::Fresh(),
                                                   Context(Context::ActionSource::Debug));
    }

    // Skips the entries that are switched off and keeps the bar's order, so one comparison checks
    // both which elements appear and where.
    std::vector<std::string> ShownElements() const {
        std::vector<std::string> shown;
        for (const auto& entry : bar->elementCounts) {
            if (entry->Owner().IsActiveSelf()) {
                shown.push_back(entry->ElementId);
            }
        }
        return shown;
    }
    // The index is not checked, so it must lie below the number of entries; with the default
    // elements 0 is health and 3 is funds.
    const StatusBarElementCount& Entry(int index) const {
        return *bar->elementCounts[static_cast<std::size_t>(index)];
    }
    static const std::string& Count(const StatusBarElementCount& entry) {
        return entry.ElementCount->GetText();
    }
    // The bracketed count, such as "(2)", or an empty text when there is nothing exhausted to
    // show.
    static const std::string& Exhausted(const StatusBarElementCount& entry) {
        return entry.FatiguedElementCount->GetText();
    }
    // Folding squeezes an entry's width: the scale is 0 when folded and 1 when unfolded.
    float EntryWidthScale(int index) const { return Entry(index).Owner().Get<fw::UiRect>()->LocalScale().x; }

    // The whole text arrives as one event, and the frame delivers it. A field must have been
    // tapped first, or the text has nowhere to go.
    void Type(const std::string& text) {
        fw::InputEvent typed = fw::InputEvent::Of(fw::InputEventType::TextInput);
        typed.text = text;
        fw::App::PushEvent(typed);
        driver.Frame();
    }

    std::shared_ptr<StackManagersCatalogue> catalogue = std::make_shared<StackManagersCatalogue>();
    SituationsCatalogue situations;
    std::shared_ptr<ScaledTable> table;
    std::shared_ptr<Legacy> legacy;
    std::shared_ptr<Character> character;
    std::shared_ptr<Chronicler> chronicler;
    // Plain pointers to components on the canvas. They dangle once their owners are destroyed,
    // until BuildBar sets them again.
    ElementOverview* bar = nullptr;
    StatusBar* panel = nullptr;
};

TEST_F(StatusBarSceneTest, ALegacyWithoutStatusElementsShowsTheFourDefaultsInOrder) {
    EXPECT_THAT(ShownElements(), ElementsAre("health", "passion", "reason", "funds"));
    // The defaults are written back into the legacy, which is why the fixture works on a copy and
    // not on the shared content.
    EXPECT_THAT(legacy->StatusBarElements, ElementsAre("health", "passion", "reason", "funds"));
    EXPECT_EQ(ElementOverview::Instance(), bar);
}

TEST_F(StatusBarSceneTest, MoreThanFourElementsShowTheFirstFourAndSaySo) {
    // Made before the bar is initialised again, since the message is logged during that call.
    test::CapturedLog log;
    legacy->StatusBarElements = {"funds", "reason", "passion", "health", "fatigue", "evidence"};
    bar->Initialise(legacy, catalogue, Registry().Retrieve<ICompendium>());
    EXPECT_THAT(ShownElements(), ElementsAre("funds", "reason", "passion", "health"));
    EXPECT_TRUE(
        log.HasInfo("Too many status bar elements specified - not all will appear (6 elements specified)"));
}

// An id the content has no element for still reads: the folder's
// placeholder picture and its count, where an empty icon drew a white
// square with no number.
TEST_F(StatusBarSceneTest, AnElementTheContentLacksShowsThePlaceholderAndItsCount) {
    legacy->StatusBarElements = {"nosuchelement", "health"};
    bar->Initialise(legacy, catalogue, Registry().Retrieve<ICompendium>());
    bar->UpdateDisplay();
    EXPECT_THAT(ShownElements(), ElementsAre("nosuchelement", "health"));
    const StatusBarElementCount& missing = Entry(0);
    // The entry keeps its id but has no element behind it, so picture, label and count must all
    // cope with null.
    EXPECT_EQ(missing.Element, nullptr);
    ASSERT_TRUE(missing.ElementImage->Owner().IsActiveSelf());
    EXPECT_EQ(
        missing.ElementImage->GetSprite(),
        ResourcesManager::GetSprite("statusbaricons/", ResourcesManager::PLACEHOLDER_IMAGE_NAME, false));
    // Without this check the one above would also pass if every entry had fallen back to the
    // placeholder.
    EXPECT_NE(Entry(1).ElementImage->GetSprite(), missing.ElementImage->GetSprite());
    EXPECT_FALSE(missing.ElementLabel->Owner().IsActiveSelf());
    EXPECT_EQ(Count(missing), "0");
    EXPECT_EQ(missing.ElementCount->GetColour(), StatusBarElementCount::NoneLeftColour);
}

TEST_F(StatusBarSceneTest, CountsFollowTheTableAtOnceWithARedZero) {
    EXPECT_EQ(Count(Entry(0)), "0");
    EXPECT_EQ(Entry(0).ElementCount->GetColour(), StatusBarElementCount::NoneLeftColour);
    EXPECT_EQ(Exhausted(Entry(0)), "");

    PutOnTable("health", 3);
    // No frame has passed: the bar heard of the change itself.
    EXPECT_EQ(Count(Entry(0)), "3");
    EXPECT_EQ(Entry(0).ElementCount->GetColour(), StatusBarElementCount::CountColour);
    // The amount is a change and so is negative: 3 - 3 leaves 0.
    table->TableStacks().ReduceElement("health", -3, Context(Context::ActionSource::Debug));
    EXPECT_EQ(Count(Entry(0)), "0");
}

// The entry is the index in the default order, and shown is the exact text expected for two
// exhausted cards.
struct ExhaustedCase {
    const char* element;
    const char* exhaustedForm;
    int entry;
    const char* shown;
};

class StatusBarExhaustedTest : public StatusBarSceneTest,
                               public ::testing::WithParamInterface<ExhaustedCase> {};

// One plain card and two exhausted ones must read "1" and "(2)", not 3: the two forms are counted
// apart. In the funds case the two fatigue cards still lie on the table but must not show beside
// funds.
TEST_P(StatusBarExhaustedTest, TheExhaustedFormIsCountedInBrackets) {
    const ExhaustedCase& c = GetParam();
    PutOnTable(c.element, 1);
    PutOnTable(c.exhaustedForm, 2);
    EXPECT_EQ(Count(Entry(c.entry)), "1");
    EXPECT_EQ(Exhausted(Entry(c.entry)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Elements, StatusBarExhaustedTest,
                         ::testing::Values(ExhaustedCase{"health", "fatigue", 0, "(2)"},
                                           ExhaustedCase{"passion", "passionexhausted", 1, "(2)"},
                                           ExhaustedCase{"reason", "concentration", 2, "(2)"},
                                           // Funds have no exhausted form.
                                           ExhaustedCase{"funds", "fatigue", 3, ""}),
                         [](const auto& testInfo) { return std::string(testInfo.param.element); });

TEST_F(StatusBarSceneTest, FoldingIsRememberedAndABarMadeAfterARestartStartsFolded) {
    driver.Tap("FoldControl", Pointer::Finger());
    driver.Frame();
    EXPECT_FALSE(bar->IsUnfolded());
    EXPECT_EQ(fw::StoredSettings::GetInt(ElementOverview::HiddenSetting), 1);
    EXPECT_FLOAT_EQ(EntryWidthScale(0), 0);

    // The setting outlives the run; the game scene folds the new bar by it.
    fw::StoredSettings::Save();
    // The save comes before the reset, so the value read further down is the stored one and not
    // one left in memory by the tap.
    fw::StoredSettings::ResetForTests();
    // Destroyed at once and not at the end of a frame: while the old bar is still the instance, a
    // new one would count as a second bar and be removed.
    bar->Owner().DestroyNow();
    panel->Owner().DestroyNow();
    EXPECT_EQ(ElementOverview::Instance(), nullptr);
    BuildBar();
    // The call is a toggle and a new bar starts unfolded, so it is made just when the setting says
    // folded.
    if (fw::StoredSettings::GetInt(ElementOverview::HiddenSetting) == 1) {
        bar->ShowHideElementOverview();
    }
    driver.Frame();
    EXPECT_FALSE(bar->IsUnfolded());
    // The last entry is checked here, where the first was checked before, so the fold has to reach
    // along the whole bar.
    EXPECT_FLOAT_EQ(EntryWidthScale(3), 0);

    driver.Tap("FoldControl", Pointer::Finger());
    driver.Frame();
    EXPECT_TRUE(bar->IsUnfolded());
    EXPECT_EQ(fw::StoredSettings::GetInt(ElementOverview::HiddenSetting), 0);
    EXPECT_FLOAT_EQ(EntryWidthScale(3), 1);
}

TEST_F(StatusBarSceneTest, TheBarsRightEdgeFollowsTheScreenEveryFrame) {
    fw::UiRect& rect = *bar->Owner().Get<fw::UiRect>();
    table->SetScaleFactor(1.0f);
    // No new bar is built after the scale changes; a frame alone must move it. On the starting
    // screen a scale of 1 gives -685.
    driver.Frame();
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, -685.0f);
    driver.Resize({1024, 768});
    // 1024 / 768 is about 1.33, the narrowest shape, whose offset at scale 1 is -248.
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, -248.0f);
    // Between columns the bar stays where it was.
    table->SetScaleFactor(1.1f);
    // A scale of 1.1 has no placement, so the bar must keep -248 even though the screen's shape
    // changes too.
    driver.Resize(test::SceneDriver::Phone20x9);
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, -248.0f);
}

TEST_F(StatusBarSceneTest, ASecondBarGoesAndTheFirstStaysTheOne) {
    ElementOverview* second = StatusBarTemplate::BuildBar(*canvas);
    // The frame gives the second bar its chance to go; after it the search by name must find the
    // first one.
    driver.Frame();
    EXPECT_EQ(ElementOverview::Instance(), bar);
    EXPECT_EQ(driver.Find("ElementOverview"), &bar->Owner());
    (void)second;
}

TEST_F(StatusBarSceneTest, TypingANameGivesItToTheCharacterAndTheChronicleWithShortcutsOff) {
    driver.Tap("CharacterName", Pointer::Finger());
    // Shortcuts are held off while a field has the focus, so it must be focused from the tap until
    // Return and no longer.
    EXPECT_TRUE(fw::InputField::AnyFocused());
    // The invitation to tap makes way for the name.
    EXPECT_EQ(panel->CharacterName->GetText(), "");
    Type("Ann");
    driver.PressKey("Return");
    driver.ReleaseKey("Return");
    EXPECT_FALSE(fw::InputField::AnyFocused());
    EXPECT_EQ(panel->CharacterName->GetText(), "Ann");
    EXPECT_EQ(character->Name(), "Ann");
    // The name has to reach three places: the panel's text, the character, and the record kept for
    // a later legacy.
    EXPECT_EQ(character->GetFutureLegacyEventRecord(LegacyEventRecordId::LastCharacterName), "Ann");
}

// Erasing the name to type another and then giving up gives the whole old
// name back, not what was left of it half-way.
TEST_F(StatusBarSceneTest, AnEditThatEndsBlankShowsTheNameAgain) {
    character->SetName("Ann");
    // Changing the character does not by itself refill the field in this test, so the panel is
    // updated to start the edit from "Ann".
    panel->UpdateCharacterDetailsView(*character);
    // The record is taken before the edit and compared with itself afterwards, so the test holds
    // whatever it contained at the start.
    const auto recorded = character->GetFutureLegacyEventRecord(LegacyEventRecordId::LastCharacterName);
    driver.Tap("CharacterName", Pointer::Finger());
    // One press for each letter of "Ann", which empties the field.
    for (int i = 0; i < 3; ++i) {
        driver.PressKey("Backspace");
        driver.ReleaseKey("Backspace");
    }
    // Two spaces make the text blank without being empty, so a check for an empty string alone
    // would let them through as a name.
    Type("  ");
    // Stops here if the field is not blank, because the checks below would then prove nothing
    // about blank names.
    ASSERT_EQ(panel->CharacterName->GetText(), "  ");
    driver.PressKey("Return");
    EXPECT_EQ(panel->CharacterName->GetText(), "Ann");
    EXPECT_EQ(character->Name(), "Ann");
    EXPECT_EQ(character->GetFutureLegacyEventRecord(LegacyEventRecordId::LastCharacterName), recorded);
}

// Five screens in three cultures give 15 pictures, and one more shows the folded bar.
TEST_F(StatusBarSceneTest, PicturesOfTheBarOnEveryScreenShapeInThreeCultures) {
    const std::vector<test::SceneDriver::ScreenSize> screens = {
        {1024, 768}, test::SceneDriver::Wide16x9, {1560, 720}, test::SceneDriver::Phone20x9, {1680, 720}};
    // The cards are laid once and stay through every rebuild. With no reason cards, the pictures
    // show a red zero beside plain counts, bracketed counts and the two digits of 14.
    PutOnTable("health", 3);
    PutOnTable("fatigue", 1);
    PutOnTable("passion", 2);
    PutOnTable("passionexhausted", 2);
    PutOnTable("funds", 14);
    for (const char* culture : {"en", "ru", "jp"}) {
        UseCulture(culture);
        for (const test::SceneDriver::ScreenSize& screen : screens) {
            driver.Resize(screen);
            // The old bar goes before the new canvas is made, so that the bar built next is the
            // single instance.
            bar->Owner().DestroyNow();
            panel->Owner().DestroyNow();
            MakeCanvas();
            // Copied again after the culture is chosen, so the profession below takes its label
            // from the content registered now.
            legacy = CopyOfFirstLegacy();
            character->SetName(LanguageTable::GetOrEmpty(StatusBar::TapToName));
            character->SetProfession(legacy->Label);
            BuildBar();
            // The fold control settles as the bar first unfolds.
            driver.AdvanceGameTime(0.3);
            driver.SavePicture(std::string("statusbar-") + culture);
        }
    }
    // Folds the bar built last, so this picture is in the last culture and on the widest screen,
    // after time for the fold to finish.
    driver.Tap("FoldControl", Pointer::Finger());
    driver.AdvanceGameTime(0.3);
    driver.SavePicture("statusbar-folded");
}

} // namespace
} // namespace kestal
